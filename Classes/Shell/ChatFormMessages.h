// The sent forms and their replies kept by the chat module's message store, offered to the form screens.
#pragma once

#include <memory>

#include "Classes/Screens/FormMessageStore.h"

namespace vorn::shell {

std::shared_ptr<screens::FormMessageStore> makeChatFormMessageStore();

}  // namespace vorn::shell
