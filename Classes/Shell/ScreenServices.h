// Wires the services screens read through their context to the modules that own them: the push band's
// token, the location manager's knowledge of the device's place, city lookups by the reverse
// geocoder, and the chat store's sent forms.
#pragma once

#include "Classes/Screens/ScreenContext.h"

namespace vorn::shell {

void wireScreenServices(screens::ScreenContext& context);

}  // namespace vorn::shell
