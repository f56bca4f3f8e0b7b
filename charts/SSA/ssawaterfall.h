#pragma once

// The waterfall picture of an SSA chart view, without the view: the colour of a level and the band
// a sweep adds. The view (zssachartview_waterfall.cpp) owns the picture, the time stamp and the
// messages; tests and the benchmark call these directly.
//
// Picture geometry for a picture w pixels wide: columns 0..91 the left margin (time stamps),
// 92..w-42 the sweep (the lowest frequency of the sweep at 92, the highest at w-42), w-41..w-1 the
// right margin, 0x000001 in every new row. Row 0 stays black; a band fills rows 1..R.
//
// Colour: v = (level - floor) / scale in float32, above 1 taken as 1, not above 0 (NaN included)
// taken as 0; then by palette (0 Standard and any unknown value, 1 High contrast, 2 Green) in bands
// of v reaching 255 at each band's upper edge:
//   Standard       v <= 0.28 blue, < 0.44 green, < 0.6 yellow, then red fading into blue;
//   High contrast  v <= 0.28 black, <= 0.44 green, < 0.6 yellow, then as Standard;
//   Green          v < 0.28 black, then green 255 * v.

#include "core/services/ssa/ds/ssascanpoint.h"

#include <QRgb>
#include <QVector>

class QImage;

namespace ZChart {
namespace SSA {

constexpr int WATERFALL_SWEEP_LEFT = 92;
// Columns right of the sweep: its last column is width - WATERFALL_SWEEP_RIGHT_GAP.
constexpr int WATERFALL_SWEEP_RIGHT_GAP = 42;
constexpr QRgb WATERFALL_MARGIN_COLOR = 0xFF000001;

enum class EWaterfallPalette : quint8 { STANDARD = 0, HIGH_CONTRAST = 1, GREEN = 2 };

// Rows a band takes at a speed: 0 Normal 1, 1 High 5, 2 Very high 25; any other value 1.
int waterfallRows(quint8 speed);

// The colour (opaque) of a level against the sweep's floor on a scale in dB.
QRgb waterfallColor(quint8 palette, int scale, float level, float floor);

// The column of a frequency in a picture `width` wide for a sweep from min_freq to max_freq (all
// float32, truncated toward zero); -1 when it falls outside the sweep's columns or is not finite.
int waterfallColumn(float frequency, float min_freq, float max_freq, int width);

struct SSAWaterfallBand
{
    // false: no points, an empty picture, or no frequency range (the picture is unchanged).
    bool drawn = false;
    // Points whose column fell outside the sweep's columns (a frequency that is not finite too).
    int skipped = 0;
    // Over the finite frequencies of the sweep; min_freq >= max_freq for one point or one frequency.
    float min_freq = 0.0f;
    float max_freq = 0.0f;
};

// Moves the picture (QImage::Format_ARGB32, opaque) down by `rows` rows (its bottom rows fall off)
// and writes the sweep into rows 1..rows: each point 9 pixels wide from its column, later points
// over earlier ones, the right margin over both; row 0 black. The floor is the least of 150 and the
// finite levels. Nothing changes when the sweep has no frequency range.
SSAWaterfallBand drawWaterfallBand(QImage& picture, const QVector<ZData::SSA::DS::SSAScanPoint>& points, int rows,
                                   quint8 palette, int scale);

} // namespace SSA
} // namespace ZChart
