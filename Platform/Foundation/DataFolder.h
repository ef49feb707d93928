// The application's data folder: which folder it may take, and what a start does to it. The application
// touches only what it made there: its marker file, its own subfolders and files by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

// The file that says a folder is an application's data folder.
inline constexpr std::string_view kDataFolderMarker = ".vornia-data";

// The request engines' cache folders, in Library/Caches: part of the data folder's own layout, which a
// start makes real folders of its own.
inline constexpr std::string_view kHttpEngineCacheFolder = "HttpEngineCache";
inline constexpr std::string_view kJsonEngineCacheFolder = "JsonEngineCache";
inline constexpr std::string_view kPageEngineCacheFolder = "cache_dir";
// The local picture cache, in Documents: a folder of its own, holding only the pictures it keeps.
inline constexpr std::string_view kPictureCacheFolder = "CachesImage";

// The device's record of what the user decided about the location (in Library/Preferences), which the
// location system keeps beside the settings.
inline constexpr std::string_view kLocationDecisionsFile = "location-decisions.plist";
// The lines of saved orders still to be taken out of the cart (in Library/Preferences), kept beside the
// settings rather than in the database whose write failed.
inline constexpr std::string_view kOrderedCartLinesFile = "cart-lines-to-remove.plist";
// Pushes and chat messages the person was told of whose table could not take them yet (in
// Library/Preferences), kept beside the settings until the database takes them.
inline constexpr std::string_view kUnstoredRecordsFile = "unstored-records.plist";

// Takes `folder` as the data folder: a missing folder is made (the owner's only) and marked, an empty one
// is marked, and a marked one is used as it is. None when it may be used; otherwise why not: a folder
// holding anything but no mark is refused untouched, since nothing in it can be told to be the
// application's (the application would write among, or remove, someone else's files).
std::optional<std::string> claimDataFolder(const std::string& folder);

// Run once at start, on a claimed folder, before anything in it is read or written. Each folder of the
// data folder's own layout (Documents, Library, its Caches, Preferences and Keychain, the engines' cache
// folders), from the top down, is made a real folder: a link standing there is removed itself (what it
// points to left as it was), anything else that is no folder is kept aside, and an owner-only folder is
// made; below one that cannot be made so, nothing is looked at. Then it removes the temporary files that
// atomic writes of processes no longer running left in the folders the application writes (the stores',
// the picture cache's and the engines' caches), and only those of files it writes there: a kill during
// a write leaves nothing for good, however few replies a run caches before its cache is trimmed. It
// walks nothing else and changes no mode: what the application writes is the owner's only from its
// creation.
bool prepareDataFolder(const std::string& folder);

// Whether the file at `path` is a temporary file an atomic write left behind ("<name>.tmp.<process>.<n>"
// of a process no longer running, or long ago), which may be removed.
bool isLeftoverOfEndedWrite(const std::string& path);

}  // namespace vorn::platform
