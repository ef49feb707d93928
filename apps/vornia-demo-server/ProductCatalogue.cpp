/*
 * Answers four kinds of catalogue request from one product list, read from its fixture on first
 * use and kept from then on. `answer` picks a handler by the request's action, and the handlers
 * filter or search that same list. The two public methods take the mutex and the private ones rely
 * on it being held; since the mutex is not recursive, a private method must not call a public one.
 * Callers receive copies or newly built values, not references into the kept list.
 */
#include "apps/vornia-demo-server/ProductCatalogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr const char* kAttributesAction = "tabs_getProductAttribute.action";
constexpr const char* kByAttributesAction = "tabs_getProductListByAttribute.action";
constexpr const char* kShareLinkAction = "tabs_getShareLink.action";
constexpr int kPageSize = 10;
// What the application sends for an attribute left at "all".
constexpr const char* kAnyValue = "@";

// A code may be of either level, so one request field can carry a first-level or a second-level
// category.
bool inCategory(const Dictionary& product, const std::string& code) {
    return platform::stringForKey(product, "categoryCode") == code ||
           platform::stringForKey(product, "smallCategoryCode") == code;
}

std::vector<std::string> valuesOf(const Dictionary& product, const std::string& key) {
    return platform::split(platform::stringForKey(platform::valueForKey(product, "attributes"), key), ",");
}

// Whether the product matches every narrowing the list request carries.
bool listed(const Dictionary& product, const ActionRequest& request) {
    // An empty field narrows nothing, so a request without any of the four lists every product. A
    // name of blanks counts as empty too, and other names are trimmed before the search.
    const std::string big = request.value("bigCateGoryCode");
    const std::string category = request.value("categoryCode");
    const std::string branch = request.value("branchInfoId");
    const std::string name = request.value("productName");
    return (big.empty() || platform::stringForKey(product, "categoryCode") == big) &&
           (category.empty() || inCategory(product, category)) &&
           (branch.empty() || platform::stringForKey(product, "branchInfoId") == branch) &&
           (platform::isBlank(name) ||
            platform::contains(platform::stringForKey(product, "productName"), platform::trim(name)));
}

// Whether the product has each value chosen: the keys and values come comma-joined in the same order.
bool hasValues(const Dictionary& product, const ActionRequest& request) {
    const std::vector<std::string> keys = platform::split(request.value("attributekey"), ",");
    const std::vector<std::string> values = platform::split(request.value("attributeValue"), ",");
    // Pairs are matched by position, and a key or value without a partner is ignored. With keys
    // "color,size" and values "red,@", only "color" is checked, and the product must have "red"
    // among its values.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i].empty() || values[i].empty() || values[i] == kAnyValue) {
            continue;
        }
        const std::vector<std::string> has = valuesOf(product, keys[i]);
        if (std::ranges::find(has, values[i]) == has.end()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Call with the mutex held, because the first call fills `products_`. The list is not changed or
// reset afterwards, so references and pointers into it stay good as long as the catalogue lives.
const Dictionary& ProductCatalogue::products() {
    if (!products_) {
        products_ = fixtureList(setup_, std::string(kProductListAction) + ".json", "pageList");
    }
    return *products_;
}

// The pointer leads into the kept list and is null when no product has the id; the search goes
// through the products in order and stops at the first match.
const Dictionary* ProductCatalogue::find(const std::string& id) {
    const Dictionary& all = products();
    const auto found = std::ranges::find_if(
        all, [&id](const Dictionary& product) { return platform::stringForKey(product, "id") == id; });
    return found == all.end() ? nullptr : &*found;
}

// The product is copied while the lock is still held, so the caller can use or change it freely.
std::optional<Dictionary> ProductCatalogue::product(const std::string& id) {
    const std::lock_guard lock(mutex_);
    const Dictionary* found = find(id);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

// None means that the action belongs to no handler here. A known action gets a value even when
// nothing matches, such as a page made from an empty list or an empty object.
std::optional<Dictionary> ProductCatalogue::answer(const ActionRequest& request) {
    const std::lock_guard lock(mutex_);
    if (request.action == kProductListAction) {
        return list(request);
    }
    if (request.action == kAttributesAction) {
        return attributes(request);
    }
    if (request.action == kByAttributesAction) {
        return listByAttributes(request);
    }
    if (request.action == kShareLinkAction) {
        return shareLink(request);
    }
    return std::nullopt;
}

// All matches are gathered first, in fixture order, and only then cut into pages, so the paging
// counts matches and not all products.
Dictionary ProductCatalogue::list(const ActionRequest& request) {
    Dictionary found = Dictionary::array();
    for (const Dictionary& product : products()) {
        if (listed(product, request)) {
            found.push_back(product);
        }
    }
    return listPage(found, request.value("current"), kPageSize);
}

// Each key in the order the category's products first name it, with every value they have; the first
// entry names the category the list by attribute is then asked for.
Dictionary ProductCatalogue::attributes(const ActionRequest& request) {
    const std::string code = request.value("code");
    // A vector of pairs, searched linearly, keeps the order in which keys first appear; a map
    // would sort them.
    std::vector<std::pair<std::string, std::vector<std::string>>> keys;
    for (const Dictionary& product : products()) {
        // Without a code there are no attributes at all, unlike the product list, where an empty
        // category means no narrowing.
        if (code.empty() || !inCategory(product, code)) {
            continue;
        }
        for (const auto& [key, unused] : platform::valueForKey(product, "attributes").items()) {
            auto entry = std::ranges::find(keys, key, [](const auto& each) { return each.first; });
            if (entry == keys.end()) {
                // Inserting can move the vector's storage, so `entry` is taken anew from the
                // result of the insertion.
                entry = keys.insert(keys.end(), {key, {}});
            }
            // `valuesOf` returns a fresh vector, so its texts can be moved out. Values are kept
            // once, in order of first appearance: "red,blue" followed by "blue,green" gives
            // "red,blue,green".
            for (std::string& value : valuesOf(product, key)) {
                if (std::ranges::find(entry->second, value) == entry->second.end()) {
                    entry->second.push_back(std::move(value));
                }
            }
        }
    }
    Dictionary reply = Dictionary::array();
    for (const auto& [key, values] : keys) {
        reply.push_back({{"attributeKey", key}, {"attributeValue", platform::join(values, ",")}});
    }
    // The check matters because `reply[0]` on an empty array would add an entry, and the reply
    // would then name a category without any attribute.
    if (!reply.empty()) {
        reply[0]["smallCategoryCode"] = code;
    }
    return reply;
}

Dictionary ProductCatalogue::listByAttributes(const ActionRequest& request) {
    const std::string category = request.value("categoryCode");
    Dictionary found = Dictionary::array();
    for (const Dictionary& product : products()) {
        // An empty category lists nothing here. If every value is "@", `hasValues` rules nothing
        // out and the whole category is listed.
        if (!category.empty() && inCategory(product, category) && hasValues(product, request)) {
            found.push_back(product);
        }
    }
    return listPage(found, request.value("current"), kPageSize);
}

// The product's own page on the business's site; no link for a product the catalogue does not have.
Dictionary ProductCatalogue::shareLink(const ActionRequest& request) {
    const std::string id = request.value("productId");
    // The lookup only confirms that the product exists; the link itself is built from the id
    // alone.
    if (find(id) == nullptr) {
        return Dictionary::object();
    }
    return {{"shareLink", setup_.serverBase() + kProductSharePath + "?productId=" + id}};
}

}  // namespace vorn::demo
