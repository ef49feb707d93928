// The row of a forum topic: the author's picture and name (the application's own when the topic has
// no author), the title after the pinned mark of a pinned topic, the text made plain, the date at the
// right, and the counts of readings and replies under their caption.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

// The author line of a forum record: the member's "surname", or the application's display name when
// "member" is missing, null or empty.
std::string forumAuthorName(const platform::Dictionary& record);
// Whether the record names an author ("member" a dictionary with entries).
bool hasForumAuthor(const platform::Dictionary& record);

class QuonforumLayout1ListCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 100;
    static constexpr const char* kAnonymousIcon = "icon_ios7.png";

    QuonforumLayout1ListCell();

    void setDataInfo(const platform::Dictionary& topic) override;

    VornImageView& imageIcon() const { return *imageIcon_; }
    platform::Label& titileLabel() const { return *titileLabel_; }
    platform::Label& mcontentLabel() const { return *mcontentLabel_; }
    platform::Label& countLabel() const { return *countLabel_; }
    platform::Label& topLable() const { return *topLable_; }
    platform::Label& usernamelable() const { return *usernamelable_; }
    platform::Label& datalable() const { return *datalable_; }
    platform::Label& readtimeslable() const { return *readtimeslable_; }
    platform::Label& replytimeslable() const { return *replytimeslable_; }

  private:
    std::shared_ptr<VornImageView> imageIcon_;
    std::shared_ptr<platform::Label> titileLabel_;
    std::shared_ptr<platform::Label> mcontentLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Label> topLable_;
    std::shared_ptr<platform::Label> usernamelable_;
    std::shared_ptr<platform::Label> datalable_;
    std::shared_ptr<platform::ImageView> readtimesimage_;
    std::shared_ptr<platform::Label> readtimeslable_;
    std::shared_ptr<platform::ImageView> replytimesimage_;
    std::shared_ptr<platform::Label> replytimeslable_;
    std::shared_ptr<platform::View> lineLabel1_;
    std::shared_ptr<platform::View> line2Label_;
};

}  // namespace vorn::community
