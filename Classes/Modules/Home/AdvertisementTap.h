// What a tap on a picture of a home page's advertisement pager does, by the advertisement's "type": 1
// opens its "url" outside the application, 2 pushes the page of its HTML "text", 3 shows its "image"
// full screen. A missing, null or blank type, and any other number, do nothing.
#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/ViewController.h"

namespace vorn::home {

void openAdvertisement(const platform::Dictionary& advertisement, platform::ViewController& opener);

}  // namespace vorn::home
