/*
 * Takes the cell's background from the shell's skin pictures.
 */
#include "Classes/Shell/VornBaseTableViewCell.h"

#include "Classes/Shell/SkinPictures.h"

namespace vorn {

platform::ImagePtr VornBaseTableViewCell::getCellBackgroundImage() {
    return shell::cellBackground();
}

}  // namespace vorn
