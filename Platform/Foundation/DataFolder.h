// The application's data folder: which folder it may take, and what a start does to it. The application
// touches only what it made there: its marker file, its own subfolders and files by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

// The file that says a folder is an application's data folder.
inline constexpr std::string_view kDataFolderMarker = ".vornia-data";

// Takes `folder` as the data folder: a missing folder is made (the owner's only) and marked, an empty one
// is marked, and a marked one is used as it is. None when it may be used; otherwise why not: a folder
// holding anything but no mark is refused untouched, since nothing in it can be told to be the
// application's (the application would write among, or remove, someone else's files).
std::optional<std::string> claimDataFolder(const std::string& folder);

// Run once at start, on a claimed folder: sets aside a file or a link that stands where the Documents
// folder should be, and removes the temporary files that atomic writes of processes no longer running
// left beside the stores' files, and only those of files the stores write there. It walks
// nothing and changes no mode: what the application writes is the owner's only from its creation, and
// the caches clear their own leftovers when they are trimmed. A store folder that is a link, or lies
// behind one, is not looked into.
bool prepareDataFolder(const std::string& folder);

// Whether the file at `path` is a temporary file an atomic write left behind ("<name>.tmp.<process>.<n>"
// of a process no longer running, or long ago), which may be removed.
bool isLeftoverOfEndedWrite(const std::string& path);

}  // namespace vorn::platform
