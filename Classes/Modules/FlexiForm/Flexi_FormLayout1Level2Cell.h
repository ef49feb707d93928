// A row of the sent forms: the pairs sent (markers shown as a backslash), the day sent, and the answer
// state, red while unanswered and green once the business replied.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Platform/UI/Label.h"

namespace vorn::form {

class Flexi_FormLayout1Level2Cell final : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";

    Flexi_FormLayout1Level2Cell();

    void setDataInfo(const platform::Dictionary& record) override;
    // The body as the row shows it: every marker replaced by a backslash, the blanks round it kept.
    static std::string parseFormBody(const std::string& body);

    platform::Label& formBody() const { return *formBody_; }
    platform::Label& formTime() const { return *formTime_; }
    platform::Label& formStatus() const { return *formStatus_; }

  private:
    std::shared_ptr<platform::Label> formBody_;
    std::shared_ptr<platform::Label> formTime_;
    std::shared_ptr<platform::Label> formStatus_;
};

// The green of an answered form.
platform::Color answeredGreen();

}  // namespace vorn::form
