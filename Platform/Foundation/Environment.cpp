/*
 * Keeps the run's two folders and a change counter in one static object, built on first use, so
 * the getters answer with defaults even before configure runs.
 */
#include "Platform/Foundation/Environment.h"

#include <filesystem>

namespace vorn::platform {
namespace {

struct Folders {
    std::string bundle = std::filesystem::current_path().string();
    std::string data = (std::filesystem::temp_directory_path() / "vornia-data").string();
    unsigned generation = 0;
};

Folders& folders() {
    static Folders instance;
    return instance;
}

}  // namespace

void Environment::configure(std::string bundleFolder, std::string dataFolder) {
    Folders& current = folders();
    current.bundle = std::move(bundleFolder);
    current.data = std::move(dataFolder);
    ++current.generation;
}

// The reference is to the shared string itself: after a later configure it reads the new folder.
const std::string& Environment::bundleFolder() {
    return folders().bundle;
}

const std::string& Environment::dataFolder() {
    return folders().data;
}

unsigned Environment::generation() {
    return folders().generation;
}

}  // namespace vorn::platform
