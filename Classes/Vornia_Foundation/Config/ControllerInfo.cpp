/*
 * Collects pairs until a value is missing; the ended flag is not cleared again, so later pairs are
 * dropped too, even defaulted ones.
 */
#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"

namespace vorn {

ControllerInfoBuilder& ControllerInfoBuilder::add(std::string_view key, const Text& value) {
    if (!value) {
        ended_ = true;
    }
    if (!ended_) {
        info_[std::string(key)] = *value;
    }
    return *this;
}

ControllerInfoBuilder& ControllerInfoBuilder::addWithDefault(std::string_view key, const Text& value) {
    return add(key, Text(textOrEmpty(value)));
}

}  // namespace vorn
