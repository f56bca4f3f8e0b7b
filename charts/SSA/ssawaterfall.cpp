#include "charts/SSA/ssawaterfall.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using ZData::SSA::DS::SSAScanPoint;

namespace ZChart {
namespace SSA {

namespace {

constexpr int POINT_WIDTH = 9;
constexpr QRgb BLACK = 0xFF000000;
constexpr float FLOOR_SEED = 150.0f;

} // namespace

int waterfallRows(quint8 speed)
{
    switch (speed) {
    case 1: return 5;
    case 2: return 25;
    default: return 1;
    }
}

QRgb waterfallColor(quint8 palette, int scale, float level, float floor)
{
    float v = (level - floor) / float(scale);
    if (v > 1.0f)
        v = 1.0f;
    if (!(v > 0.0f))
        v = 0.0f;
    // Bands are decided on v widened to double; the products of the Green palette and of the top
    // band are float32, the others double.
    const double d = double(v);
    int red = 0;
    int green = 0;
    int blue = 0;
    const EWaterfallPalette kind = EWaterfallPalette(palette);
    if (kind == EWaterfallPalette::GREEN) {
        if (d >= 0.28)
            green = int(255.0f * v);
        return qRgb(red, green, blue);
    }
    // High contrast is black up to 0.28 and keeps 0.44 in the green band; Standard (and any other
    // value) is blue up to 0.28 and puts 0.44 in the yellow band.
    const bool high_contrast = kind == EWaterfallPalette::HIGH_CONTRAST;
    if (d <= 0.28) {
        if (!high_contrast)
            blue = int(910.7142857142857 * d);
    } else if (d < 0.44 || (high_contrast && d == 0.44)) {
        green = int(579.5454545454545 * d);
    } else if (d < 0.6) {
        red = green = int(425.0 * d);
    } else {
        red = int(255.0f * v);
        blue = int(255.0f * (1.0f - v));
    }
    return qRgb(red, green, blue);
}

int waterfallColumn(float frequency, float min_freq, float max_freq, int width)
{
    const int last = width - WATERFALL_SWEEP_RIGHT_GAP;
    const float x = (frequency - min_freq) / (max_freq - min_freq) * float(last - WATERFALL_SWEEP_LEFT)
                    + float(WATERFALL_SWEEP_LEFT);
    // Checked in float before any conversion: truncation keeps [LEFT, last + 1) within the columns,
    // and NaN or a huge value never reaches an int.
    if (!(x >= float(WATERFALL_SWEEP_LEFT) && x < float(last + 1)))
        return -1;
    return int(x);
}

SSAWaterfallBand drawWaterfallBand(QImage& picture, const QVector<SSAScanPoint>& points, int rows, quint8 palette,
                                   int scale)
{
    SSAWaterfallBand band;
    const int w = picture.width();
    const int h = picture.height();
    if (points.isEmpty() || w <= 0 || h <= 0)
        return band;

    float min_freq = std::numeric_limits<float>::infinity();
    float max_freq = std::numeric_limits<float>::lowest();
    float floor = FLOOR_SEED;
    for (const SSAScanPoint& p : points) {
        if (std::isfinite(p.frequency)) {
            min_freq = std::min(min_freq, p.frequency);
            max_freq = std::max(max_freq, p.frequency);
        }
        if (std::isfinite(p.level))
            floor = std::min(floor, p.level);
    }
    band.min_freq = min_freq;
    band.max_freq = max_freq;
    if (!(min_freq < max_freq))
        return band;
    band.drawn = true;

    // The old picture moves down (an opaque copy, as drawing it shifted would be); the new rows
    // start black.
    const int shift = std::min(std::max(rows, 0), h);
    const qsizetype line = picture.bytesPerLine();
    uchar* bits = picture.bits();
    if (shift > 0 && h > shift)
        std::memmove(bits + shift * line, bits, size_t((h - shift) * line));
    for (int r = 0; r < shift; ++r)
        std::fill_n(reinterpret_cast<QRgb*>(bits + r * line), w, BLACK);
    if (rows < 1 || h < 2)
        return band;

    // Every row of the band is the same: row 1 is written, then copied.
    QRgb* row = reinterpret_cast<QRgb*>(bits + line);
    for (const SSAScanPoint& p : points) {
        const int x = waterfallColumn(p.frequency, min_freq, max_freq, w);
        if (x < 0) {
            ++band.skipped;
            continue;
        }
        std::fill_n(row + x, std::min(POINT_WIDTH, w - x), waterfallColor(palette, scale, p.level, floor));
    }
    const int margin = std::max(0, w - WATERFALL_SWEEP_RIGHT_GAP + 1);
    std::fill(row + margin, row + w, WATERFALL_MARGIN_COLOR);
    const int last_row = std::min(rows, h - 1);
    for (int r = 2; r <= last_row; ++r)
        std::memcpy(bits + r * line, row, size_t(w) * sizeof(QRgb));
    return band;
}

} // namespace SSA
} // namespace ZChart
