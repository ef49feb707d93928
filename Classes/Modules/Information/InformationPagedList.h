// The information lists are the shared paged list screens, in the information module's dark grey.
#pragma once

#include "Classes/Screens/PagedListScreen.h"

namespace vorn::information {

using InformationPagedList = screens::PagedListScreen;

inline platform::Color informationTextGrey() {
    return screens::listTextGrey();
}

inline void styleInformationList(VornSimpleTableView& list) {
    screens::stylePagedList(list);
}

}  // namespace vorn::information
