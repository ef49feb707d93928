/*
 * Checks how an image view gets a picture from the network or the local cache, shows it and
 * reports the outcome, and how picture addresses are turned into names and requests. A typical
 * test puts pictures on the test server or into the cache, starts a load, runs the main loop until
 * the view stops loading, and then looks at the view, the cache, the server's requests and the
 * recorded events. Views made by one test share a single callback, so their events pile up in one
 * list in order of arrival. Fades follow the manual clock and stand still until a test advances
 * it.
 */
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/VornImageView.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Color;
using platform::ImagePtr;
using platform::Rect;
using platform::Size;
using testing::RecordingCallback;
using testing::solidPicture;
using testing::WidgetTest;

using testing::kBlue;
using testing::kRed;

// Looks at the middle pixel, (5, 5) of a 10 by 10 picture, which is enough for pictures of one
// colour. A view without a picture gives false, so the function can also serve as a condition to
// wait for.
bool showsColor(const platform::ImageView& view, const Color& color) {
    const ImagePtr& picture = view.image();
    return picture &&
           testing::near(picture->pixelAt(picture->pixelWidth() / 2, picture->pixelHeight() / 2), color);
}

class VornImageViewTest : public WidgetTest {
  protected:
    std::shared_ptr<VornImageView> makeView(Size size = {100, 80}) {
        auto view = std::make_shared<VornImageView>(Rect({0, 0}, size));
        // The index is left alone here, so views that never call setIndex report 0, as in "success
        // 0".
        view->setCallback(callback_);
        return view;
    }
    std::shared_ptr<RecordingCallback> callback_ = std::make_shared<RecordingCallback>();
};

TEST(PictureAddress, NormalisesWhatTheOwnerGives) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {" \n\t", ""},
        {"pics.example/a.jpg", "http://pics.example/a.jpg"},
        {"http://pics.example/a.jpg", "http://pics.example/a.jpg"},
        {"https://pics.example/a.jpg", "https://pics.example/a.jpg"},  // kept, not "http://https://"
        {"HTTPS://pics.example/a.jpg", "HTTPS://pics.example/a.jpg"},
        {"x?from=http://pics.example/a.jpg", "x?from=http://pics.example/a.jpg"},
        {"ftp://pics.example/a.jpg", "http://ftp://pics.example/a.jpg"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(networkImageAddress(text), expected) << text;
    }
    // The size goes in front of the extension and fractions are cut off, not rounded: 75.6 becomes
    // 75.
    EXPECT_EQ(sizedImageName("http://p.example/photo.jpg", {100, 75.6}),
              "http://p.example/photo_r100x75.jpg");
    // Without an extension there is no place for the size, and the answer is an empty name. A
    // sized load of such an address ends as an error, as a later test shows.
    EXPECT_EQ(sizedImageName("http://p.example/photo", {100, 75}), "");
    EXPECT_EQ(sizedImageName("", {100, 75}), "");
}

// Here the scheme must open the text, unlike in networkImageAddress: a leading space is enough to
// make it a local name. The colon counts as well, so "httpsbanner.png" is a file while "http:" is
// already an address.
TEST(PictureAddress, GalleryItemsNameNetworkPicturesByTheirScheme) {
    const struct {
        std::string text;
        bool network;
    } cases[] = {
        {"http://pics.example/a.jpg", true},
        {"https://pics.example/a.jpg", true},
        {"HTTPS://pics.example/a.jpg", true},
        {"http:", true},
        {"httpsbanner.png", false},
        {"banner.png", false},
        {" http://pics.example/a.jpg", false},
        {"", false},
        {"ftp://pics.example/a.jpg", false},
    };
    for (const auto& [text, network] : cases) {
        EXPECT_EQ(isNetworkPictureAddress(text), network) << text;
    }
}

// Just the 320 by 480 mode keeps the size as it is; an unknown mode is treated like a dense
// screen. The doubled size keeps its fraction, 75.9 giving 151.8, and is cut to whole numbers only
// when a name is made of it.
TEST(PictureAddress, AsksForTwiceTheSizeExceptOnAPlainScreen) {
    auto& screen = platform::Screen::main();
    const struct {
        std::optional<Size> mode;
        Size expected;
    } cases[] = {{Size{320, 480}, {75.9, 40}},
                 {Size{640, 960}, {151.8, 80}},
                 {Size{640, 1136}, {151.8, 80}},
                 {std::nullopt, {151.8, 80}}};
    for (const auto& [mode, expected] : cases) {
        screen.setCurrentMode(mode);
        EXPECT_EQ(requestSizeForScreen({75.9, 40}), expected);
    }
    // This test has no fixture to clean up after it, so the screen must be put back by hand or the
    // last row's missing mode would leak into later tests.
    screen.reset();
}

// One load uses two names: the request carries the size for the screen, the cache file the size
// the caller gave. In the "/thin" row 75.9 is doubled to 151.8 and then cut to 151; cutting first
// would ask for 150, which is not served. The cache name gets 75.
TEST_F(VornImageViewTest, SizedLoadAsksAtTheScreensDensityAndSavesAtTheGivenSize) {
    const struct {
        Size mode;
        std::string folder;
        Size shown;
        std::string asked;
        std::string saved;
    } cases[] = {
        {{640, 1136}, "/tall", {100, 80}, "/tall/photo_r200x160.jpg", "/tall/photo_r100x80.jpg"},
        {{320, 480}, "/plain", {100, 80}, "/plain/photo_r100x80.jpg", "/plain/photo_r100x80.jpg"},
        {{640, 960}, "/thin", {75.9, 40}, "/thin/photo_r151x80.jpg", "/thin/photo_r75x40.jpg"},
    };
    for (const auto& c : cases) {
        // Set before the load starts, since the mode decides which name is requested. Each row has
        // its own folder, so neither its cache file nor its request count can come from another
        // row.
        platform::Screen::main().setCurrentMode(c.mode);
        servePicture(c.asked, solidPicture({20, 16}, kRed));
        const auto view = makeView(c.shown);
        view->setNetworkImage(server_.url(c.folder + "/photo.jpg"),
                              {.dimension = c.shown, .saveToLocal = true});
        runUntil([&] { return !view->isLoading(); });

        EXPECT_TRUE(showsColor(*view, kRed)) << c.asked;
        EXPECT_EQ(server_.requestsFor(c.asked).size(), 1u);
        EXPECT_TRUE(isCached(server_.url(c.saved))) << c.saved;
    }
    EXPECT_EQ(callback_->events, std::vector<std::string>(3, "success 0"));
}

TEST_F(VornImageViewTest, APictureIsDecodedForTheSizeItsViewShowsItAtAndAgainWhenThatChanges) {
    const double scale = platform::Screen::main().scale();
    // Gives 0 while there is no picture, so it can be called at any moment of a load.
    const auto pixelsOf = [](const VornImageView& view) {
        return view.image() ? view.image()->pixelWidth() : 0;
    };
    const auto view = makeView({50, 50});
    view->setNetworkImage(servePicture("/large.png", solidPicture({800, 800}, kRed)));
    runUntil([&] { return !view->isLoading(); });
    // Lets background work and posted tasks finish, so that the pixel count read next is the final
    // one.
    settle();
    // Decoded to cover the view, keeping its size in points.
    EXPECT_EQ(pixelsOf(*view), static_cast<int>(50 * scale));
    // Fewer pixels must not change the size in points: on a screen of scale 2 the view holds 100
    // pixels across that still stand for 800 points.
    EXPECT_NEAR(view->image()->size().width, 800, 0.01);

    // Laid out smaller: shrunk once the layout is done, the size in points unchanged.
    view->setFrame(Rect(0, 0, 20, 20));
    settle();
    EXPECT_EQ(pixelsOf(*view), static_cast<int>(20 * scale));
    EXPECT_NEAR(view->image()->size().width, 800, 0.01);
    EXPECT_TRUE(showsColor(*view, kRed));

    // Laid out larger than its pixels allow: decoded again from the picture's bytes, sharp again.
    view->setFrame(Rect(0, 0, 200, 200));
    // The sharper picture arrives some time after the layout, so the test waits for enough pixels
    // first. After settling it asks for the exact number, which would also catch a decode larger
    // than needed.
    runUntil([&] { return pixelsOf(*view) >= static_cast<int>(200 * scale); });
    settle();
    EXPECT_EQ(pixelsOf(*view), static_cast<int>(200 * scale));
    EXPECT_TRUE(showsColor(*view, kRed));
    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 0"});  // the owner heard of one load

    // A picture drawn at its own size is decoded at the screen's, whatever the view's size.
    const auto centred = makeView({50, 50});
    // Chosen before the load, so that the first decode already follows this mode.
    centred->setContentMode(platform::ContentMode::Center);
    centred->setNetworkImage(servePicture("/centred.png", solidPicture({800, 800}, kRed)));
    runUntil([&] { return !centred->isLoading(); });
    settle();
    EXPECT_EQ(pixelsOf(*centred), 800);
}

// While a load runs, a second address is dropped, not queued: it causes no request, no cache file
// and no event, and the first picture is the one shown.
TEST_F(VornImageViewTest, SecondAddressWhileLoadingIsIgnored) {
    const std::string first = servePicture("/first.png", solidPicture({10, 10}, kRed));
    const std::string second = servePicture("/second.png", solidPicture({10, 10}, kBlue));
    const auto view = makeView();
    view->setNetworkImage(first);
    // Saving is switched on so that a load started by mistake would leave a trace in the cache
    // too.
    view->setNetworkImage(second, {.placeHolder = nullptr, .saveToLocal = true});
    EXPECT_TRUE(view->isLoading());
    EXPECT_FALSE(view->loadingView()->isHidden());
    runUntil([&] { return !view->isLoading(); });
    // Gives a wrongly started second load time to show itself before the checks that nothing
    // happened.
    settle();

    EXPECT_TRUE(showsColor(*view, kRed));
    EXPECT_TRUE(view->loadingView()->isHidden());
    EXPECT_TRUE(server_.requestsFor("/second.png").empty());
    EXPECT_FALSE(isCached(second));
    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 0"});
}

TEST_F(VornImageViewTest, FadeRunsAQuarterSecondOnTheClockAlsoForTheEnginesCachedCopy) {
    // The max-age lets the engine answer the second round from its own cache, which must fade in
    // just like the answer from the network.
    server_.serve("/fresh.png", testing::Reply{200,
                                               solidPicture({10, 10}, kRed)->pngData(),
                                               "image/png",
                                               {{"Cache-Control", "max-age=600"}},
                                               {},
                                               false});
    const auto view = makeView();
    for (int load = 0; load < 2; ++load) {
        view->setNetworkImage(server_.url("/fresh.png"), {.animated = true});
        runUntil([&] { return !view->isLoading(); });
        // Waiting for the load runs the main loop but not the clock, so the fade is still at its
        // very start.
        EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0);
        // Half of the 0.25 seconds, and the fade is linear: 0.125 / 0.25 gives an alpha of 0.5.
        advance(0.125);
        EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-9);
        advance(0.125);
        EXPECT_DOUBLE_EQ(view->presentedAlpha(), 1);
    }
    EXPECT_EQ(server_.requestsFor("/fresh.png").size(), 1u);  // the second came from the engine's cache
}

TEST_F(VornImageViewTest, FailedLoadShowsThePlaceholderOrKeepsThePictureAndReportsTheIndex) {
    server_.answerWithStatus("/gone.png", 404);
    const ImagePtr previous = solidPicture({10, 10}, kBlue);
    const ImagePtr placeHolder = solidPicture({10, 10}, kRed);

    const auto plain = makeView();
    plain->setImage(previous);
    // Different indices tell the two views apart in the shared event list.
    plain->setIndex(7);
    plain->setNetworkImage(server_.url("/gone.png"));
    runUntil([&] { return !plain->isLoading(); });
    // Compares pointers: the very same picture object must still be there, not one that looks
    // alike.
    EXPECT_EQ(plain->image(), previous);

    const auto withPlaceHolder = makeView();
    withPlaceHolder->setImage(previous);
    withPlaceHolder->setIndex(8);
    withPlaceHolder->setNetworkImage(server_.url("/gone.png"), {.placeHolder = placeHolder});
    runUntil([&] { return !withPlaceHolder->isLoading(); });
    EXPECT_EQ(withPlaceHolder->image(), placeHolder);

    EXPECT_EQ(callback_->events, (std::vector<std::string>{"error 7", "error 8"}));
    EXPECT_TRUE(withPlaceHolder->loadingView()->isHidden());
}

// Blank addresses end silently, without an event or placeholder. An address with no extension for
// the size, or with a space in its host, is reported as an error and shows the placeholder. In
// either case the view must not stay marked as loading, because it would then ignore the next
// address.
TEST_F(VornImageViewTest, AddressesTheEngineCannotLoadLeaveTheViewFreeForTheNextLoad) {
    const std::string good = servePicture("/good.png", solidPicture({10, 10}, kRed));
    const ImagePtr placeHolder = solidPicture({10, 10}, kBlue);
    const struct {
        std::string address;
        std::optional<Size> dimension;
        std::vector<std::string> reported;
    } cases[] = {
        {"", std::nullopt, {}},
        {" \n", Size{50, 50}, {}},
        {server_.url("/no-extension"), Size{50, 50}, {"error 0"}},
        {"http://bad host/a.png", std::nullopt, {"error 0"}},
    };
    for (const auto& c : cases) {
        // The callback is shared by the views of all rows, so each row starts with an empty list.
        callback_->events.clear();
        const auto view = makeView();
        view->setNetworkImage(c.address, {.placeHolder = placeHolder, .dimension = c.dimension});
        // There may be no load to wait for, so the test settles instead of waiting for loading to
        // end.
        settle();
        EXPECT_FALSE(view->isLoading()) << c.address;
        EXPECT_TRUE(view->loadingView()->isHidden()) << c.address;
        EXPECT_EQ(callback_->events, c.reported) << c.address;
        // An empty address shows nothing at all; one the engine refuses takes the failure path.
        EXPECT_EQ(view->image() == placeHolder, !c.reported.empty()) << c.address;

        view->setNetworkImage(good);
        runUntil([&] { return !view->isLoading(); });
        EXPECT_TRUE(showsColor(*view, kRed)) << c.address;
        // Lets late reports arrive now, before the next row clears the list and begins its own.
        settle();
    }
    for (const auto& request : server_.requests()) {
        EXPECT_EQ(request.path, "/good.png");  // nothing was asked for the refused addresses
    }
}

// Without a size the file is read during the call: the return value, the picture and the event are
// checked without running the main loop. The result tells whether the cache had the picture, and a
// miss starts no load.
TEST_F(VornImageViewTest, LocalFirstWithoutASizeReadsTheFileOfTheAddressAsGiven) {
    const std::string cached = "pics.example/cached.jpg";  // no scheme: the file of the text as given
    cachePicture(cached, solidPicture({10, 10}, kRed));
    const ImagePtr placeHolder = solidPicture({10, 10}, kBlue);

    const auto plain = makeView();
    // No placeholder is given here, so the hit is reported; the same hit with a placeholder,
    // further down, stays silent.
    EXPECT_TRUE(plain->setNetworkImageByLocalFirst(cached, {.animated = true}));
    EXPECT_TRUE(showsColor(*plain, kRed));
    EXPECT_DOUBLE_EQ(plain->presentedAlpha(), 0);  // fading in
    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 0"});

    const auto withPlaceHolder = makeView();
    EXPECT_TRUE(withPlaceHolder->setNetworkImageByLocalFirst(cached, {.placeHolder = placeHolder}));
    EXPECT_TRUE(showsColor(*withPlaceHolder, kRed));
    EXPECT_FALSE(withPlaceHolder->setNetworkImageByLocalFirst("pics.example/missing.jpg",
                                                              {.placeHolder = placeHolder}));
    EXPECT_EQ(withPlaceHolder->image(), placeHolder);
    EXPECT_FALSE(plain->setNetworkImageByLocalFirst("pics.example/missing.jpg"));
    EXPECT_TRUE(showsColor(*plain, kRed));  // a miss without a placeholder changes nothing

    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 0"});  // placeholder members never tell
    EXPECT_EQ(server_.requestCount(), 0u);
}

// With a size the answer comes at once but the picture later: true means that a cache file of that
// size's name exists, and its reading is left to the background queue. Unlike the form without a
// size, this one reports its hit even though a placeholder was given.
TEST_F(VornImageViewTest, LocalFirstWithASizeReadsInTheBackgroundAndHandsBackOnTheMainLoop) {
    const std::string address = server_.url("/list/photo.jpg");
    cachePicture(sizedImageName(address, {100, 80}), solidPicture({10, 10}, kRed));
    const ImagePtr placeHolder = solidPicture({10, 10}, kBlue);

    const auto hit = makeView();
    hit->setIndex(3);
    EXPECT_TRUE(
        hit->setNetworkImageByLocalFirst(address, {.placeHolder = placeHolder, .dimension = Size{100, 80}}));
    // Finishes the background read without running the main loop, which separates reading the file
    // from handing the picture over.
    platform::BackgroundQueue::global().waitUntilIdle();
    EXPECT_EQ(hit->image(), nullptr);  // read, but not handed over until the main loop runs
    runUntil([&] { return hit->image() != nullptr; });
    EXPECT_TRUE(showsColor(*hit, kRed));
    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 3"});

    const auto miss = makeView();
    // The cache holds the 100 by 80 copy alone, and the size is part of the name, so asking for 50
    // by 40 is a miss.
    EXPECT_FALSE(
        miss->setNetworkImageByLocalFirst(address, {.placeHolder = placeHolder, .dimension = Size{50, 40}}));
    EXPECT_EQ(miss->image(), placeHolder);  // at once
    settle();
    EXPECT_EQ(callback_->events.size(), 1u);
    // The address is the test server's own, so a fetch after the miss would have been counted.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(VornImageViewTest, CachedPictureShowsDuringALoadAndTheLoadStillReplacesIt) {
    // The delay of 300 ms keeps the load unfinished while the cached picture is put in.
    server_.answerSlowly("/slow.png", solidPicture({10, 10}, kBlue)->pngData(),
                         std::chrono::milliseconds(300));
    cachePicture("cell.png", solidPicture({10, 10}, kRed));
    const auto view = makeView();
    view->setNetworkImage(server_.url("/slow.png"));
    // Allowed during a load, unlike a second network address. The running load is not cancelled,
    // and its blue picture later takes the place of the red one.
    EXPECT_TRUE(view->setNetworkImageByLocalFirst("cell.png"));
    EXPECT_TRUE(showsColor(*view, kRed));
    runUntil([&] { return !view->isLoading(); });
    EXPECT_TRUE(showsColor(*view, kBlue));
}

TEST_F(VornImageViewTest, LocalFirstWithSaveTakesTheCachedCopyElseLoadsFadingIn) {
    // On this mode the requested size equals the given one, so 60 by 60 asks for
    // "photo_r60x60.jpg", the name served below.
    platform::Screen::main().setCurrentMode(Size{320, 480});
    const std::string address = server_.url("/shop/photo.jpg");
    // Red in the cache and blue on the server under the same name: the colour shown tells where
    // the picture came from.
    cachePicture(sizedImageName(address, {60, 60}), solidPicture({10, 10}, kRed));
    servePicture("/shop/photo_r60x60.jpg", solidPicture({10, 10}, kBlue));
    servePicture("/shop/photo_r40x40.jpg", solidPicture({10, 10}, kBlue));

    const auto cachedCell = makeView();
    cachedCell->setNetworkImageByLocalFirst(address, {60, 60}, true);
    EXPECT_TRUE(showsColor(*cachedCell, kRed));
    EXPECT_EQ(callback_->events, std::vector<std::string>{"success 0"});

    // With saving off the cache is not looked at: loaded, faded in, not saved.
    const auto unsaved = makeView();
    unsaved->setNetworkImageByLocalFirst(address, {60, 60}, false);
    runUntil([&] { return !unsaved->isLoading(); });
    EXPECT_TRUE(showsColor(*unsaved, kBlue));
    // The load has ended but the clock has not moved, so an alpha of 0 shows that a fade has
    // begun.
    EXPECT_DOUBLE_EQ(unsaved->presentedAlpha(), 0);

    const auto saved = makeView();
    saved->setNetworkImageByLocalFirst(address, {40, 40}, true);
    runUntil([&] { return !saved->isLoading(); });
    EXPECT_TRUE(isCached(sizedImageName(address, {40, 40})));
    // The one request is that of the view with saving off; the view that found the cached copy
    // made none.
    EXPECT_EQ(server_.requestsFor("/shop/photo_r60x60.jpg").size(), 1u);
}

// A cache file that is no picture is dropped and the picture fetched and kept again, whichever way the
// cache is looked at.
TEST_F(VornImageViewTest, DamagedCacheFileIsDroppedAndThePictureFetchedAndKeptAgain) {
    platform::Screen::main().setCurrentMode(Size{320, 480});
    const std::string address = server_.url("/list/photo.jpg");
    servePicture("/list/photo_r100x80.jpg", solidPicture({10, 10}, kBlue));
    servePicture("/list/photo_r60x60.jpg", solidPicture({10, 10}, kBlue));
    // Puts a file under the key that exists but cannot be decoded. The ASSERT inside leaves the
    // lambda on failure, not the test.
    const auto damage = [](const std::string& key) {
        ASSERT_TRUE(VornLocalManager::sharedManager().saveImageBytesToLocal(key, "\xff\xd8\xff damaged"));
    };
    // Reads the file back from the cache; a missing picture counts as clear, which is not near
    // blue, so the check fails for it.
    const auto decodes = [](const std::string& key) {
        return testing::near(middleOf(cachedImage(key)), kBlue);
    };

    const std::string inBackground = sizedImageName(address, {100, 80});
    damage(inBackground);
    const auto backgroundRead = makeView();
    // True although the file is damaged, because the answer is given before the background read
    // finds that out. The view then turns to the network by itself.
    EXPECT_TRUE(backgroundRead->setNetworkImageByLocalFirst(address, {.dimension = Size{100, 80}}));
    // Loading starts only after the failed read, so isLoading() alone could be false too early;
    // waiting for the blue picture as well closes that gap.
    runUntil([&] { return showsColor(*backgroundRead, kBlue) && !backgroundRead->isLoading(); });
    EXPECT_TRUE(decodes(inBackground));

    const std::string readAtOnce = sizedImageName(address, {60, 60});
    damage(readAtOnce);
    const auto withSave = makeView();
    withSave->setNetworkImageByLocalFirst(address, {60, 60}, true);
    // This form reads the file within the call, so the load is already running when it returns and
    // waiting for its end is enough.
    runUntil([&] { return !withSave->isLoading(); });
    EXPECT_TRUE(showsColor(*withSave, kBlue));
    EXPECT_TRUE(decodes(readAtOnce));
    // One success per view: the damaged file itself is not reported as an error.
    EXPECT_EQ(callback_->events, (std::vector<std::string>{"success 0", "success 0"}));

    // The form without a size never fetches: it removes the damaged file and answers false, as for
    // a picture that was never cached.
    damage("pics.example/plain.jpg");
    EXPECT_FALSE(makeView()->setNetworkImageByLocalFirst("pics.example/plain.jpg"));
    EXPECT_FALSE(isCached("pics.example/plain.jpg"));
}

}  // namespace
}  // namespace vorn
