// A fixture for the product module's screens: the home module's project (product tab 1002 "好茶",
// merchants 1007 "门店"), the local tables and the test server, and the display-only edition as a switch.
#pragma once

#include <string>

#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {

class ProductTest : public HomeScreenTest {
  protected:
    // The build setting that makes the display-only edition.
    void setDisplayOnlyEdition(bool displayOnly) {
        platform::writePropertyList(bundle_.file("Settings.plist"),
                                    {{"XVORNIAX_tmEdition", displayOnly ? "1" : "XVORNIAX_tmEdition"}});
    }

    // A page of products, `count` in all at 10 per page.
    static std::string productPage(const std::string& records, int current = 1, int count = 20) {
        return R"({"count": )" + std::to_string(count) + R"(, "pageCount": 10, "current": )" +
               std::to_string(current) + R"(, "pageList": )" + records + "}";
    }
};

}  // namespace vorn::testing
