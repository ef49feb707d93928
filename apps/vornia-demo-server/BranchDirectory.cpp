#include "apps/vornia-demo-server/BranchDirectory.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr const char* kAllBranches = "mctab_getAllBranchInfoByPage.action";
constexpr const char* kSearchBranches = "mctab_searchBranchInfo.action";
constexpr const char* kOneBranch = "tabs_getSingleBranchInfo.action";
constexpr int kPageSize = 5;

// A step of the region pickers: the places its fixture lists, each under the place of the step before.
struct RegionStep {
    const char* action;
    const char* parentKey;
};
constexpr std::array<RegionStep, 2> kRegionSteps = {
    {{"mctab_getBranchCitys.action", "provinceId"}, {"mctab_getExitBranchDistricts.action", "cityId"}}};

// The places of the list under the parent the request names (all of them when it names none).
Dictionary placesUnder(const Dictionary& places, const ActionRequest& request, const char* parentKey) {
    const std::string parent = request.value(parentKey);
    Dictionary found = Dictionary::array();
    for (const Dictionary& place : places) {
        if (parent.empty() || platform::stringForKey(place, parentKey) == parent) {
            found.push_back(place);
        }
    }
    return found;
}

// Whether the branch matches every filter the request carries.
bool matches(const Dictionary& branch, const ActionRequest& request) {
    for (const char* key : {"provinceId", "cityId", "area"}) {
        const std::string wanted = request.value(key);
        if (!wanted.empty() && platform::stringForKey(branch, key) != wanted) {
            return false;
        }
    }
    if (const std::string category = request.value("categoryId"); !category.empty()) {
        const char* key = request.value("level") == "1" ? "parentCategoryId" : "categoryId";
        if (platform::stringForKey(branch, key) != category) {
            return false;
        }
    }
    const std::string name = request.value("branchName");
    return platform::isBlank(name) ||
           platform::contains(platform::stringForKey(branch, "branchName"), platform::trim(name));
}

}  // namespace

const Dictionary& BranchDirectory::branches() {
    if (!branches_) {
        branches_ = fixtureList(setup_, std::string(kAllBranches) + ".json", "pageList");
    }
    return *branches_;
}

std::optional<Dictionary> BranchDirectory::answer(const ActionRequest& request) {
    for (const RegionStep& step : kRegionSteps) {
        if (request.action == step.action) {
            const Dictionary places = request.fixture();
            return places.is_array() ? std::optional(placesUnder(places, request, step.parentKey))
                                     : std::nullopt;  // the fixtures answer why not
        }
    }
    const std::lock_guard lock(mutex_);
    if (request.action == kOneBranch) {
        // The branch of that id; an empty record for one the business does not have.
        for (const Dictionary& branch : branches()) {
            if (platform::stringForKey(branch, "id") == request.value("tabContentId")) {
                return branch;
            }
        }
        return Dictionary::object();
    }
    if (request.action != kAllBranches && request.action != kSearchBranches) {
        return std::nullopt;
    }
    Dictionary found = Dictionary::array();
    for (const Dictionary& branch : branches()) {
        if (matches(branch, request)) {
            found.push_back(branch);
        }
    }
    return listPage(found, request.value("current"), kPageSize);
}

}  // namespace vorn::demo
