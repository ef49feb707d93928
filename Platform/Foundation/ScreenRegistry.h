// Creates objects by class name. The shell creates every module screen from the name it forms from the
// module and layout; each module registers its screens explicitly at start (no static registration).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

template <typename Base>
class ClassRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    void registerClass(std::string className, Factory factory) {
        factories_[std::move(className)] = std::move(factory);
    }
    void unregisterClass(std::string_view className) {
        if (const auto found = factories_.find(className); found != factories_.end()) {
            factories_.erase(found);
        }
    }
    bool contains(std::string_view className) const { return factories_.find(className) != factories_.end(); }

    // An unknown or empty name gives none.
    std::shared_ptr<Base> create(std::string_view className) const {
        const auto found = factories_.find(className);
        return found == factories_.end() ? nullptr : found->second();
    }

    std::vector<std::string> classNames() const {
        std::vector<std::string> names;
        for (const auto& entry : factories_) {
            names.push_back(entry.first);
        }
        return names;
    }

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

class ViewController;  // Platform/UI
using ScreenRegistry = ClassRegistry<ViewController>;

}  // namespace vorn::platform
