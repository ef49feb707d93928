// The replies of the ".action" API: one JSON file per action in a fixtures folder, or one per value of a
// parameter that chooses among several replies of the same action.
//
//   <folder>/<action>.json                      the reply to every request of the action
//   <folder>/<action>/<parameter>=<value>.json  the reply when the request carries that parameter value
//
// A fixture may write the server's own address as "${SERVER}" (for example in picture addresses), so
// that its replies work on whatever port the server listens.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::demo {

using QueryParameters = std::multimap<std::string, std::string>;

// The parameters that choose a reply file, in the order they are tried; the first one the request carries
// and the folder has a file for wins.
inline constexpr std::array<std::string_view, 14> kChoosingParameters = {
    "supplyAndDemand", "memberId", "tabContentId", "photoInfoTabId", "categoryId", "customizeTabId",
    "current",         "id",       "productId",    "sectionId",      "noticeId",   "categoryCode",
    "bigCateGoryCode", "projectId"};

inline constexpr std::string_view kServerPlaceholder = "${SERVER}";

// Letters, digits and "_" followed by ".action": the only action names the server looks up, so a request
// can never name a file outside the fixtures folder.
bool isActionName(std::string_view name);

struct LoadedFixture {
    std::string json;     // compact JSON text, empty when the fixture could not be read
    std::string problem;  // why not, for the log and the error reply
};

class ActionFixtures {
  public:
    explicit ActionFixtures(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }

    // The file that answers the action with these parameters; none when the action has no fixture or its
    // name is not an action name.
    std::optional<std::string> fileFor(std::string_view action, const QueryParameters& parameters) const;

    // The fixture's JSON with the placeholder replaced by `serverBase` ("http://127.0.0.1:<port>").
    static LoadedFixture load(const std::string& file, std::string_view serverBase);

  private:
    std::string folder_;
};

// Fixtures read and parsed once, and again when their file changes (its size or modification time);
// shared by the server's worker threads.
class FixtureCache {
  public:
    LoadedFixture load(const std::string& file, std::string_view serverBase);

  private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::string serverBase;
        LoadedFixture fixture;
    };

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace vorn::demo
