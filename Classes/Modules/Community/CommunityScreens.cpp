/*
 * Pairs screen names with the classes built for them, five of the forum and then five of the
 * circle, and enters each pair into the registry the caller passes in. The names come from the two
 * constant headers, where the opening code finds them too, so a name and its class have to change
 * together.
 */
#include "Classes/Modules/Community/CommunityScreens.h"

#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"
#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"
#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumCollectLayout1ViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1DetailViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Modules/Community/QuonforumLayout1ViewController.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1ViewController.h"
#include "Classes/Modules/Community/VornCircleBaseChangeUserInfoViewController.h"
#include "Classes/Modules/Community/VornCircleBaseShowImageViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerCommunityScreens(platform::ScreenRegistry& registry) {
    using namespace community;
    screens::registerScreen<QuonforumLayout1ViewController>(registry, kForumSectionScreen);
    screens::registerScreen<QuonforumLayout1ListViewController>(registry, kForumTopicListScreen);
    // openForumTopic pushes this name and casts the created screen to this class before handing
    // over the topic's and the section's ids. Were an unrelated class registered here, the cast
    // would give null and the screen would open without either id.
    screens::registerScreen<QuonforumLayout1DetailViewController>(registry, kForumTopicDetailScreen);
    screens::registerScreen<QuonforumMyPostLayout1ViewController>(registry, kForumMyTopicsScreen);
    screens::registerScreen<QuonforumCollectLayout1ViewController>(registry, kForumCollectedScreen);
    screens::registerScreen<CircleLayout1ViewController>(registry, kCircleTimelineScreen);
    screens::registerScreen<CircleLayout1DetailViewController>(registry, kCirclePostScreen);
    screens::registerScreen<CircleLayout1PublishViewController>(registry, kCirclePublishScreen);
    screens::registerScreen<VornCircleBaseChangeUserInfoViewController>(registry, kCircleProfileScreen);
    screens::registerScreen<VornCircleBaseShowImageViewController>(registry, kCirclePictureScreen);
}

}  // namespace vorn
