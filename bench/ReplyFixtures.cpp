#include "bench/ReplyFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::bench {
namespace {

namespace fs = std::filesystem;
using Json = platform::Dictionary;

// Words a grown text goes on with: prose, which a label breaks into lines as it would a long article.
constexpr std::string_view kMoreWords = " the first leaves of spring are picked by hand at dawn";

// Replies of the start that put something over the whole screen until a person deals with it (the
// splash's pages, the version check's and the welcome's alerts): grown, they keep a tour from any screen.
constexpr std::string_view kLeftAsTheyAre[] = {"tabs_getAnimation.action", "tabs_checkAppVersion.action",
                                               "tabs_getWelcomeWords.action"};

// A reply of an action: "<action>.json", or a file of the folder "<action>" beside it.
bool isActionReply(const fs::path& file) {
    const std::string action =
        file.stem().extension() == ".action" ? file.stem().string() : file.parent_path().filename().string();
    return file.extension() == ".json" && action.ends_with(".action") &&
           std::find(std::begin(kLeftAsTheyAre), std::end(kLeftAsTheyAre), action) ==
               std::end(kLeftAsTheyAre);
}

// The server writes its own address in place of this in every reply it serves.
constexpr std::string_view kServerPlaceholder = "${SERVER}";
// The longest address it writes there: 13 bytes more than the placeholder, for each of them.
constexpr std::string_view kLongestServerAddress = "http://127.0.0.1:65535";

bool isAddress(const std::string& text) {
    return text.starts_with("http") || text.find(kServerPlaceholder) != std::string::npos;
}

// The bytes of a value as the server writes it: its JSON text with every placeholder written out.
std::size_t servedBytes(const Json& value) {
    const std::string text = value.dump();
    std::size_t placeholders = 0;
    for (auto at = text.find(kServerPlaceholder); at != std::string::npos;
         at = text.find(kServerPlaceholder, at + kServerPlaceholder.size())) {
        ++placeholders;
    }
    return text.size() + placeholders * (kLongestServerAddress.size() - kServerPlaceholder.size());
}

// The reply's size as the server writes it, kept up to date as it grows.
class GrowingReply {
  public:
    GrowingReply(Json& reply, std::size_t bound) : reply_(reply), bound_(bound), size_(servedBytes(reply)) {}

    void growLists(std::size_t length) {
        forEach(reply_, [&](Json& value) { growList(value, length); });
    }
    void growTexts(std::size_t textBytes) {
        forEach(reply_, [&](Json& value) { growText(value, textBytes); });
    }
    bool grew() const { return grew_; }

  private:
    // Lists and texts inside first, so a list repeats items whose texts are grown already.
    static void forEach(Json& value, const std::function<void(Json&)>& change) {
        if (value.is_structured()) {
            for (auto& member : value) {
                forEach(member, change);
            }
        }
        change(value);
    }

    bool fits(std::size_t more) const { return size_ + more <= bound_; }

    void growList(Json& list, std::size_t length) {
        if (!list.is_array() || list.empty()) {
            return;
        }
        const std::size_t original = list.size();
        while (list.size() < length) {
            const Json item = list[list.size() % original];
            const std::size_t itemBytes = servedBytes(item) + 1;  // with its comma
            if (!fits(itemBytes)) {
                break;
            }
            list.push_back(item);
            size_ += itemBytes;
            grew_ = true;
        }
    }

    void growText(Json& value, std::size_t textBytes) {
        if (!value.is_string()) {
            return;
        }
        std::string& text = value.get_ref<std::string&>();
        if (text.size() >= textBytes || isAddress(text) || !fits(textBytes - text.size())) {
            return;
        }
        size_ += textBytes - text.size();
        while (text.size() < textBytes) {
            text.append(kMoreWords.substr(0, std::min(kMoreWords.size(), textBytes - text.size())));
        }
        grew_ = true;
    }

    Json& reply_;
    std::size_t bound_;
    std::size_t size_;
    bool grew_ = false;
};

int growEveryReply(const std::string& fixtures, std::size_t replyBytes,
                   const std::function<void(GrowingReply&)>& grow) {
    int changed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fixtures)) {
        if (!entry.is_regular_file() || !isActionReply(entry.path())) {
            continue;
        }
        Json reply = Json::parse(std::ifstream(entry.path()), nullptr, false);
        if (reply.is_discarded()) {
            continue;
        }
        GrowingReply growing(reply, replyBytes);
        grow(growing);
        if (growing.grew()) {
            std::ofstream(entry.path(), std::ios::trunc) << reply.dump();
            ++changed;
        }
    }
    return changed;
}

}  // namespace

int growEveryList(const std::string& fixtures, std::size_t length, std::size_t replyBytes) {
    return growEveryReply(fixtures, replyBytes, [length](GrowingReply& reply) { reply.growLists(length); });
}

int growEveryText(const std::string& fixtures, std::size_t textBytes, std::size_t replyBytes) {
    return growEveryReply(fixtures, replyBytes,
                          [textBytes](GrowingReply& reply) { reply.growTexts(textBytes); });
}

}  // namespace vorn::bench
