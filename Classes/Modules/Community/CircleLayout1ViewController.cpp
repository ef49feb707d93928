#include "Classes/Modules/Community/CircleLayout1ViewController.h"

#include "Classes/Modules/Community/CirclePages.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ServerReplies.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The header: the background across it, the portrait and the nickname over it.
const platform::Rect kGalleryFrame{0, 0, 320, 140};
const platform::Rect kPortraitFrame{159, 20, 61, 61};
const platform::Rect kNicknameFrame{20, 95, 280, 22};
const platform::Size kBackgroundSize{640, 280};
const platform::Size kPortraitSize{114, 114};
constexpr int kRowTagOffset = 100;
constexpr screens::ButtonTitle kPublishTitle{"", "发表"};

std::optional<std::string> textIn(const platform::Dictionary& record, std::string_view key) {
    return textForKey(record, key);
}

bool isBlankAddress(const std::optional<std::string>& address) {
    return !address || platform::isBlank(*address);
}

// A network picture, with a fade-in only into an empty view, kept in the picture cache; the bundle's
// picture for a blank address.
void showPicture(VornScaleImageView& view, const std::optional<std::string>& address, const char* fallback,
                 platform::Size size) {
    if (isBlankAddress(address)) {
        view.setLocalImage(fallback);
    } else {
        view.setNetworkImage(*address, size, view.getImage() == nullptr, true);
    }
}

// A reply that is a record: a dictionary with something in it. Anything else counts as no answer.
bool isRecord(const platform::Dictionary& reply) {
    return screens::isFilledReply(reply);
}

}  // namespace

CircleLayout1ViewController::CircleLayout1ViewController() {
    // A pull marks a load as running, so neither a second pull nor a next page is asked meanwhile.
    setPullSetsLoading(true);
}

CircleLayout1ViewController::~CircleLayout1ViewController() = default;

std::string CircleLayout1ViewController::uploadTag() const {
    return platform::format("MainUser%@", platform::stringForKey(controllerInfo(), "TabId"));
}

void CircleLayout1ViewController::loadView() {
    PagedListScreen::loadView();
    buildHeader();
    sampleCell_ = std::make_shared<CircleLayout1Cell>();
}

void CircleLayout1ViewController::buildHeader() {
    galleryView_ = std::make_shared<platform::View>(kGalleryFrame);
    bgImageView_ = std::make_shared<VornScaleImageView>(kGalleryFrame);
    bgImageView_->setClipsToBounds(true);
    bgButton_ = std::make_shared<platform::Button>(kGalleryFrame);
    bgButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                         [this](platform::Control&) { bgButtonAction(); });
    userImageView_ = std::make_shared<VornScaleBorderImageView>(kPortraitFrame);
    nibNameLabel_ = screens::makeLabel(kNicknameFrame, 16, platform::Color::white());
    nibNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgImageView_, bgButton_, userImageView_, nibNameLabel_}) {
        galleryView_->addSubview(part);
    }
    publishButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 32, 32});
    screens::showPictureOrTitle(*publishButton_, platform::Image::named(kPublishPicture), kPublishTitle);
    publishButton_->setShowsTouchWhenHighlighted(true);
    publishButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { goToPublishDiscussion(); });
    rightButtonItem_ = std::make_shared<platform::BarButtonItem>(publishButton_);
}

void CircleLayout1ViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
    // Marked as running, so the first appearance does not ask for the same record again.
    setLoading(true);
    initUserInfo();
}

void CircleLayout1ViewController::initView() {
    PagedListScreen::initView();
    observe();
    if (circlePage_ == CirclePage::OwnPage) {
        auto changeBackground = std::make_shared<platform::Button>(kGalleryFrame);
        changeBackground->addTarget(this, platform::ControlEvent::TouchUpInside,
                                    [this](platform::Control&) { changeBgImageButtonAction(); });
        auto overPortrait = std::make_shared<platform::Button>(kPortraitFrame);
        overPortrait->addTarget(this, platform::ControlEvent::TouchUpInside,
                                [this](platform::Control&) { changePhotoImageButtonAction(); });
        galleryView_->addSubview(changeBackground);
        galleryView_->addSubview(overPortrait);
    }
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, uploadTag(),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUploadBackground(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                didFailBackgroundUpload(reply);
            }});
}

void CircleLayout1ViewController::observe() {
    circleObservations_.observe(screens::kUserLogoutSuccess,
                                [this](const platform::Notification&) { userLogoutSuccess(); });
    circleObservations_.observe(kUploadUserImageSuccess, [this](const platform::Notification&) {
        showSessionPortrait();
        nibNameLabel_->setText(VornSessionCenter::defaultCenter().getCurrentNibName().value_or(""));
    });
    circleObservations_.observe(kShouldRefreshListData,
                                [this](const platform::Notification&) { shouldRefreshListData_ = true; });
}

void CircleLayout1ViewController::viewWillAppear(bool animated) {
    PagedListScreen::viewWillAppear(animated);
    if (!memberIdOfRecord()) {
        refreshData();  // logged out: nothing of a member shows and nothing is asked until one logs in
        return;
    }
    const bool holdsAll = !circleUserDataInfo_.is_null() && !circleDataInfo_.is_null();
    if (holdsAll && (!shouldRefreshListData_ || circlePage_ == CirclePage::MemberPage)) {
        return;
    }
    if (!loading()) {
        setLoading(true);
        initUserInfo();
    }
}

// --- The member record ---------------------------------------------------------------------------

// Another member's page asks for that member; the other two for the logged-in member. The circle is for
// logged-in members only: without one there is no member to ask for on any page.
std::optional<std::string> CircleLayout1ViewController::memberIdOfRecord() const {
    std::optional<std::string> loggedIn = VornSessionCenter::defaultCenter().getCurrentMemberId();
    if (!loggedIn || platform::isBlank(*loggedIn)) {
        return std::nullopt;
    }
    return circlePage_ == CirclePage::MemberPage ? memberId_ : *loggedIn;
}

// A request without a member would be answered with some other member, whom the session must never take.
void CircleLayout1ViewController::initUserInfo() {
    const auto memberId = memberIdOfRecord();
    if (!memberId) {
        setLoading(false);
        refreshData();
        return;
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = {{"memberId", *memberId}};
    sendRequest(
        kCircleMemberAction, std::move(params),
        [this](const platform::Dictionary& reply) { didLoadMember(reply); },
        [this](const platform::HttpError& /*error*/) { didFailMember(); });
}

// A reply that is no record is taken as a failure: the stored record stays and may be shown.
void CircleLayout1ViewController::didLoadMember(const platform::Dictionary& reply) {
    if (!isRecord(reply)) {
        didFailMember();
        return;
    }
    circleUserDataInfo_ = reply;
    screens::storeReply(kCircleMemberAction, memberIdOfRecord().value_or(""), reply);
    updateUI();
    initData(true);
}

void CircleLayout1ViewController::didFailMember() {
    setLoading(false);
    shouldRefreshListData_ = false;
    progressHUD()->dismiss();
    if (!circleDataInfo_.is_null()) {
        screens::showLoadErrorAlert();
    } else if (const platform::Dictionary stored =
                   screens::storedReply(kCircleMemberAction, memberIdOfRecord().value_or(""));
               isRecord(stored)) {
        circleUserDataInfo_ = stored;
        updateUI();
        setLoading(true);
        initData(true);
    } else {
        screens::showLoadErrorAlert();
    }
    refreshData();
}

// The logged-in member's record also refreshes the session; another member's leaves it alone.
void CircleLayout1ViewController::updateUI() {
    if (circleUserDataInfo_.is_null()) {
        return;
    }
    const auto surname = textIn(circleUserDataInfo_, "surname");
    const auto portrait = textIn(circleUserDataInfo_, "headPortrait");
    const auto background = textIn(circleUserDataInfo_, "background");
    if (circlePage_ != CirclePage::MemberPage) {
        VornSessionCenter& session = VornSessionCenter::defaultCenter();
        session.setCurrentNibName(surname);
        session.setCurrentUserImageUrlStr(portrait);
        session.setBackGroundImageUrlStr(background);
    }
    showHeaderPictures(portrait, background);
    nibNameLabel_->setText(surname.value_or(""));
}

void CircleLayout1ViewController::showHeaderPictures(const std::optional<std::string>& portrait,
                                                     const std::optional<std::string>& background) {
    showPicture(*bgImageView_, background, kNoBackground, kBackgroundSize);
    showPicture(*userImageView_, portrait, CircleLayout1Cell::kNoPortrait, kPortraitSize);
}

void CircleLayout1ViewController::showSessionPortrait() {
    const auto portrait = VornSessionCenter::defaultCenter().getCurrentUserImageUrlStr();
    if (isBlankAddress(portrait)) {
        userImageView_->setLocalImage(CircleLayout1Cell::kNoPortrait);
    } else {
        userImageView_->setNetworkImage(*portrait, kPortraitSize, false, true);
    }
}

// --- The posts -------------------------------------------------------------------------------------

// The whole circle lists every member's posts; the two member pages their member's.
std::optional<std::string> CircleLayout1ViewController::memberIdOfPosts() const {
    if (circlePage_ == CirclePage::WholeCircle) {
        return std::nullopt;
    }
    return memberIdOfRecord();
}

std::string CircleLayout1ViewController::postsCacheKey() const {
    return platform::stringForKey(controllerInfo(), "TabId") + memberIdOfPosts().value_or("");
}

void CircleLayout1ViewController::initData(bool fresh) {
    if (!memberIdOfRecord()) {
        setLoading(false);
        dataTableView().stopRefreshData();
        return;
    }
    if (fresh) {
        setCurrentPage(0);
    }
    platform::Dictionary params = {{"current", platform::format("%d", currentPage() + 1)},
                                   {"customizeTabId", platform::stringForKey(controllerInfo(), "TabId")}};
    if (const auto memberId = memberIdOfPosts()) {
        params["memberId"] = *memberId;
    }
    requestPage(
        kCirclePostsAction, std::move(params),
        [this, fresh](platform::Dictionary&& reply) { didLoadPosts(fresh, std::move(reply)); },
        [this, fresh] { didFailPosts(fresh); });
}

// Further pages are appended as they come, without merging; the page is stored before its records move.
// Only the rows of a next page are laid out: the rows listed before it stay as they are.
void CircleLayout1ViewController::didLoadPosts(bool fresh, platform::Dictionary&& reply) {
    if (!reply.is_object()) {
        didFailPosts(fresh);
        return;
    }
    keepCirclePage(kCirclePostsAction, postsCacheKey(), fresh, storedTextOf(reply));
    const std::size_t listedBefore = fresh ? 0 : dataSource_.size();
    circleDataInfo_ = appendPageOfReply(fresh, std::move(reply));
    shouldRefreshListData_ = false;
    reloadRows(listedBefore);
}

void CircleLayout1ViewController::didFailPosts(bool fresh) {
    shouldRefreshListData_ = false;
    failPage(fresh, [this] { return showStoredPosts(); });
}

// The oldest stored row: the first page of the last good refresh.
bool CircleLayout1ViewController::showStoredPosts() {
    platform::Dictionary stored = firstKeptCirclePage(kCirclePostsAction, postsCacheKey());
    if (stored.is_null()) {
        return false;
    }
    circleDataInfo_ = appendPageOfReply(false, std::move(stored));
    dataTableView().reloadTableData();
    return true;
}

// The header and the publish button belong to a held member record. The header is set only when it
// changes: setting it lays the whole table out again.
void CircleLayout1ViewController::refreshData() {
    dataTableView().showPlaceHolder(circleDataInfo_.is_null() && circleUserDataInfo_.is_null());
    const bool holdsMember = !circleUserDataInfo_.is_null();
    platform::TableView& table = dataTableView().dataTableView();
    const std::shared_ptr<platform::View> header = holdsMember ? galleryView_ : nullptr;
    if (table.tableHeaderView() != header) {
        table.setTableHeaderView(header);
    }
    navigationItem().setRightBarButtonItem(holdsMember ? rightButtonItem_ : nullptr);
}

// --- Rows ------------------------------------------------------------------------------------------

std::shared_ptr<platform::TableViewCell> CircleLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<CircleLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(CircleLayout1Cell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<CircleLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (static_cast<std::size_t>(index) < dataSource_.size()) {
        cell->setRow(index);
        cell->setIsMainUser(circlePage_ == CirclePage::OwnPage);
        cell->setDelegate(this);
        cell->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
        cell->setTag(index + kRowTagOffset);
    }
    return cell;
}

// The row is as high as its cell makes itself for its post.
double CircleLayout1ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    if (static_cast<std::size_t>(index) >= dataSource_.size()) {
        return 0;
    }
    sampleCell_->setIsMainUser(circlePage_ == CirclePage::OwnPage);
    sampleCell_->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
    return sampleCell_->frame().height();
}

void CircleLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& post = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (post.is_null()) {
        return;
    }
    const std::int64_t isNoComment = platform::integerForKey(circleUserDataInfo_, "isNoComment");
    openCirclePost(*this, post, isNoComment);
}

void CircleLayout1ViewController::showUserInfoAtIndex(CircleLayout1Cell& /*cell*/, int index) {
    const platform::Dictionary& post =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index - kRowTagOffset));
    if (!post.is_null()) {
        openCircleAuthor(*this, platform::stringForKey(post, "memberId"));
    }
}

void CircleLayout1ViewController::showCellImageAtIndex(CircleLayout1Cell& /*cell*/, int /*index*/,
                                                       const std::string& picture) {
    openCirclePicture(*this, picture);
}

// --- Navigation ------------------------------------------------------------------------------------

void CircleLayout1ViewController::goToPublishDiscussion() {
    if (circleUserDataInfo_.is_null()) {
        return;
    }
    if (platform::integerForKey(circleUserDataInfo_, "isNoComment") == 1) {
        screens::showMessageAlert(screens::languageText("CIRCLR_PUBLISH_CANNOT_PUBLISH_TIPS"));
        return;
    }
    openCirclePublishing(*this, std::nullopt);
}

void CircleLayout1ViewController::bgButtonAction() {
    if (circlePage_ == CirclePage::WholeCircle) {
        openCircleTimeline(*this, CirclePage::OwnPage);
    }
}

void CircleLayout1ViewController::changePhotoImageButtonAction() {
    openCircleProfile(*this);
}

// --- The background of the own page --------------------------------------------------------------

void CircleLayout1ViewController::changeBgImageButtonAction() {
    pictureUpload_->chooseSource();
}

void CircleLayout1ViewController::didUploadBackground(const platform::Dictionary& reply,
                                                      const platform::ImagePtr& picture) {
    if (!platform::boolForKey(reply, "status")) {
        progressHUD()->dismiss();
        return;
    }
    selectFilePath_ = platform::stringForKey(reply, "url");
    selectedImage_ = picture;
    updateUserInfo();
}

// The member waits for the picture: a failed upload is told (a refused quota in its own words), and the
// picked picture is forgotten.
void CircleLayout1ViewController::didFailBackgroundUpload(const platform::Dictionary& reply) {
    progressHUD()->dismiss();
    resetForm();
    progressHUD()->showError(screens::uploadFailureText(reply));
}

void CircleLayout1ViewController::resetForm() {
    selectedImage_.reset();
    selectFilePath_.reset();
}

// The whole profile goes back with the new background: the record's portrait and nickname unchanged.
void CircleLayout1ViewController::updateUserInfo() {
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    platform::Dictionary params = platform::Dictionary::object();
    const auto surname = textIn(circleUserDataInfo_, "surname");
    const std::pair<const char*, std::optional<std::string>> fields[] = {
        {"memberId", VornSessionCenter::defaultCenter().getCurrentMemberId()},
        {"headPortrait", textIn(circleUserDataInfo_, "headPortrait")},
        {"surname", surname},
        {"background", selectFilePath_}};
    for (const auto& [name, value] : fields) {
        if (value) {
            params[name] = *value;
        }
    }
    sendRequest(
        kCircleUpdateMemberAction, std::move(params),
        [this, surname](const platform::Dictionary& reply) { didUpdateBackground(reply, surname); },
        [this](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            progressHUD()->showError(screens::languageText("MODIFY_FAIL"));
        });
}

// The picked picture goes into the picture cache under its new address, so it shows without a download.
void CircleLayout1ViewController::didUpdateBackground(const platform::Dictionary& reply,
                                                      const std::optional<std::string>& surname) {
    if (screens::replyStatus(reply) != screens::kStatusSuccess || !selectFilePath_) {
        progressHUD()->dismiss();
        progressHUD()->showError(screens::refusalText(reply, "MODIFY_FAIL"));
        return;
    }
    VornLocalManager& pictures = VornLocalManager::sharedManager();
    pictures.removeImageFromLocal(*selectFilePath_);
    if (selectedImage_) {
        pictures.saveImageToLocal(*selectFilePath_, EncodableImage(*selectedImage_));
    }
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setCurrentNibName(surname);
    session.setBackGroundImageUrlStr(selectFilePath_);
    showHeaderPictures(session.getCurrentUserImageUrlStr(), session.getBackGroundImageUrlStr());
    if (!loading()) {
        setLoading(true);
        initUserInfo();
    }
}

// The member logged out: nothing of theirs stays; the next appearance loads for whoever is logged in.
void CircleLayout1ViewController::userLogoutSuccess() {
    clearDataSource();
    dataTableView().reloadTableData();
    circleUserDataInfo_ = platform::Dictionary();
    circleDataInfo_ = platform::Dictionary();
    dataTableView().dataTableView().setTableHeaderView(nullptr);
    navigationItem().setRightBarButtonItem(nullptr);
    bgImageView_->setImage(nullptr);
    userImageView_->setImage(nullptr);
    nibNameLabel_->setText("");
}

}  // namespace vorn::community
