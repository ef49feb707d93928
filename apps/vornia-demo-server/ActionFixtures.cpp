/*
 * Finds the fixture file for an action and turns such a file into compact JSON text. fileFor lets
 * only names that pass isActionName reach the disk, then tries the files for single parameter
 * values before the general one and returns a path. ActionFixtures::load reads a path, fills in
 * the server address and parses the result. FixtureCache::load puts a map in front of it, keyed by
 * path and shared between threads under a mutex.
 */
#include "apps/vornia-demo-server/ActionFixtures.h"

#include <nlohmann/json.hpp>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kActionSuffix = ".action";

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A parameter value that can stand in a file name as it is: no separators, no leading dot, no blanks.
bool isFileNameValue(std::string_view value) {
    // The test for a leading dot turns away "." and "..", and the loop below refuses separators:
    // "a-1.2" passes, "a/b" does not.
    if (value.empty() || value.size() > 100 || value.front() == '.') {
        return false;
    }
    for (const char c : value) {
        if (!isNameCharacter(c) && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool isFile(const std::string& path) {
    const auto& files = platform::FileManager::defaultManager();
    return files.fileExists(path) && !files.isDirectory(path);
}

}  // namespace

bool isActionName(std::string_view name) {
    if (!platform::endsWith(name, kActionSuffix) || name.size() == kActionSuffix.size()) {
        return false;
    }
    const auto stem = name.substr(0, name.size() - kActionSuffix.size());
    for (const char c : stem) {
        if (!isNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ActionFixtures::fileFor(std::string_view action,
                                                   const QueryParameters& parameters) const {
    if (!isActionName(action)) {
        return std::nullopt;
    }
    const auto choices = platform::appendingPathComponent(folder_, action);
    for (const auto parameter : kChoosingParameters) {
        const auto found = parameters.find(std::string(parameter));
        if (found == parameters.end() || !isFileNameValue(found->second)) {
            continue;
        }
        // With action "x.action" and id=7 this tries "x.action/id=7.json" in the folder; when that
        // is no file, the next parameter gets its turn.
        auto chosen =
            platform::appendingPathComponent(choices, std::string(parameter) + "=" + found->second + ".json");
        if (isFile(chosen)) {
            return chosen;
        }
    }
    auto general = choices + ".json";
    if (isFile(general)) {
        return general;
    }
    return std::nullopt;
}

LoadedFixture ActionFixtures::load(const std::string& file, std::string_view serverBase) {
    const auto text = platform::FileManager::defaultManager().readFile(file);
    if (!text) {
        return {{}, "cannot read " + file};
    }
    // Replaced in the raw text before parsing, so serverBase lands unescaped inside JSON strings
    // and must hold no quote or backslash.
    const auto expanded = platform::replaceAll(*text, kServerPlaceholder, serverBase);
    const auto value = platform::parseJson(expanded);  // held to the nesting limit of all outside JSON
    if (platform::isAbsent(value)) {
        return {{}, "not valid JSON, or nested too deep: " + file};
    }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    return {value.dump(-1, ' ', /*ensure_ascii=*/false, platform::Dictionary::error_handler_t::replace), {}};
}

LoadedFixture FixtureCache::load(const std::string& file, std::string_view serverBase) {
    std::error_code error;
    // Time and size are taken before the file is read: if it changes in between, the entry keeps
    // the older stamp and the next call loads it again.
    const auto modified = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    if (error) {
        return {{}, "cannot read " + file};
    }
    {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(file);
        if (found != entries_.end() && found->second.modified == modified && found->second.size == size &&
            found->second.serverBase == serverBase) {
            return found->second.fixture;
        }
    }
    LoadedFixture fixture = ActionFixtures::load(file, serverBase);  // parsed outside the lock
    const std::lock_guard lock(mutex_);
    // A fixture with a problem is kept too, so broken JSON is not parsed again until the file or
    // serverBase changes.
    entries_[file] = Entry{modified, size, std::string(serverBase), fixture};
    return fixture;
}

}  // namespace vorn::demo
