// Opening a forum topic's detail from a list of topics: handed the list's controller-info dictionary
// and title, the topic's id and its section's id, and pushed.
#pragma once

#include <string>

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn::community {

void openForumTopic(VornBaseViewController& list, const std::string& topicId, const std::string& sectionId);

}  // namespace vorn::community
