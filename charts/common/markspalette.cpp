/*
 * Holds one fixed table of ten mark colours, built on the first call and returned by reference, so
 * every caller shares the same list.
 */
#include "charts/common/tmarksstore.h"

namespace ZChart {
namespace Abstract {

const QVector<QColor>& marksPalette()
{
    static const QVector<QColor> colours = {
        QColor(0, 153, 255),   QColor(0, 200, 70),   QColor(255, 165, 0),  QColor(170, 70, 255),
        QColor(255, 120, 220), QColor(80, 220, 220), QColor(220, 200, 40), QColor(168, 199, 26),
        QColor(40, 160, 120),  QColor(200, 141, 134),
    };
    return colours;
}

} // namespace Abstract
} // namespace ZChart
