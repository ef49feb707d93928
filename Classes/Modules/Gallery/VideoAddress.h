// The address a video record is played from: an address with the http or https scheme, or one that
// holds "http://" elsewhere, is played as it stands; any other gets "http://" in front. A missing or
// blank address stays as it is (the player then has nothing to play).
#pragma once

#include <string>

namespace vorn {

std::string playableVideoAddress(const std::string& address);

}  // namespace vorn
