/*
 * Overwrites the frequencies of the sweep points with the range window's own list, index by index.
 */
#include "core/services/VNA/trm/vnatracefill.h"

#include "core/services/abstract/arangewindow.h"

#include <QVector>

#include <algorithm>

namespace ZData {
namespace VNA {
namespace TrM {
namespace Fill {

void applyRangeFrequencies(const ZData::DS::ARangeWindow& range, ZData::TScanPoints& points)
{
    QVector<quint64> frequencies;
    range.getFrequencies(frequencies);
    const int count = std::min(points.size(), frequencies.size());
    for (int i = 0; i < count; ++i)
        points[i].frequency_hz = frequencies.at(i);
    // Truncates to the shorter of the two: 5 points against 3 frequencies keep 3, and extra
    // frequencies never add points.
    points.resize(count);
}

} // namespace Fill
} // namespace TrM
} // namespace VNA
} // namespace ZData
