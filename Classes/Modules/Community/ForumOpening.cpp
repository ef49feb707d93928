/*
 * Pushes the topic detail screen by its registered name and fills in its ids through a callback on
 * the created screen.
 */
#include "Classes/Modules/Community/ForumOpening.h"

#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumLayout1DetailViewController.h"
#include "Classes/Screens/ScreenOpening.h"

namespace vorn::community {

void openForumTopic(VornBaseViewController& list, const std::string& topicId, const std::string& sectionId) {
    screens::pushScreen(
        list, kForumTopicDetailScreen,
        {std::nullopt, list.controllerInfo(), list.title(),
         [&topicId, &sectionId](platform::ViewController& screen) {
             // The ids are captured by reference, so this must run before openForumTopic returns.
             // A screen of another class gets no ids.
             if (auto* detail = dynamic_cast<QuonforumLayout1DetailViewController*>(&screen)) {
                 detail->setTopicId(topicId);
                 detail->setSessionId(sectionId);
             }
         }});
}

}  // namespace vorn::community
