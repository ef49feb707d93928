/*
 * Gives list cells the row background that the skin supplies.
 */
#include "Classes/Screens/VornBaseTableViewCell.h"

#include "Classes/Screens/SkinPictures.h"

namespace vorn {

platform::ImagePtr VornBaseTableViewCell::getCellBackgroundImage() {
    return screens::cellBackground();
}

}  // namespace vorn
