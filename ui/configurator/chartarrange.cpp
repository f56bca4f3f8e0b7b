/*
 * Loads the preview picture, rotates it by the given angle, and stores the four corner cells
 * unchanged.
 */
#include "ui/configurator/chartarrange.h"

#include "core/common/modules/image.h"

namespace UI {
namespace UIConfig {

ChartArrange::ChartArrange(const Cells& arrange_cells, const QString& picture_path, double angle)
    : picture(Utility::Image::rotatePixmap(Utility::Image::loadPixmap(picture_path), angle))
    , cells(arrange_cells)
{
}

} // namespace UIConfig
} // namespace UI
