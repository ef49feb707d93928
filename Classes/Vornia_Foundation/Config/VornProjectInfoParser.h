// Reads the project description of projectinfo.bundle (doc/project.info, doc/data.info and
// doc/password.info) into the configuration records, once, at start-up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"

namespace vorn {

class VornProjectInfoParser {
  public:
    // Each answers none when its file is missing or is not a JSON object (logged, but for a missing
    // password description, which is optional); `problem`, when given, is then told why
    // ("projectinfo.bundle/doc/data.info is empty").
    static std::shared_ptr<ProjectInfo> parseProjectInfo(std::string* problem = nullptr);
    static std::shared_ptr<DataInfo> parseDataInfo(std::string* problem = nullptr);
    static std::shared_ptr<PasswordInfo> parsePasswordInfo();

    // The payment credentials from an object of the description's form (the file, or the server's reply);
    // the private key is decrypted with the bundle's rsa_private_key.pem.
    static std::shared_ptr<PasswordInfo> passwordInfoFromObject(const platform::Dictionary& object);

    // YES when a tab item is hidden (reached by module name only); some visible modules are also added to
    // the special list here.
    static bool tabOnlyForBackend(const Text& tag, const Text& sysTabName,
                                  const std::shared_ptr<TabDataListItem>& tab, DataInfo& dataInfo,
                                  const std::string& layout);
    // YES when a home menu entry is left out of the menu.
    static bool tabOnlyForBackend2(const Text& tag, const Text& sysTabName, const CustomizeTabsListItem& tab,
                                   const DataInfo& dataInfo, const std::string& layout);
    // Hooks for builds that add or reorder tabs; the generic application leaves the lists as parsed.
    static void addSomeExtraTabs(DataInfo&) {}
    static void resortTabList(DataInfo&, const std::string&) {}
};

}  // namespace vorn
