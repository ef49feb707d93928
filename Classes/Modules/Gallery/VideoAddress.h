// The address a video record is played from: an address with the http or https scheme is played as it
// stands; any other (another scheme too, even with "http://" further on) gets "http://" in front. A missing
// or blank address stays as it is (the player then has nothing to play).
#pragma once

#include <string>

namespace vorn {

std::string playableVideoAddress(const std::string& address);

}  // namespace vorn
