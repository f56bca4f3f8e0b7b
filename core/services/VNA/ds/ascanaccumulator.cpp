/*
 * Stores each sweep's slices as raw points and, with averaging on, in a row of a ring allocated
 * once, then averages the slice's columns over the completed rows. addPoints moves the write row
 * when a slice reaches rangePoints(), setWindowSize recomputes every average from the ring, and
 * setAveragingEnabled and clear restart the ring counters. getOutput and isAveraging decide on the
 * averaged list under the same conditions, and getOutput also honours the bypass.
 */
#include "core/services/VNA/ds/ascanaccumulator.h"

#include <algorithm>

namespace ZData {
namespace VNA {
namespace DS {

AScanAccumulator::AScanAccumulator() : _ring(size_t(RING_ROWS) * RING_COLUMNS, std::complex<float>(0.0f, 0.0f))
{
    _raw_points.reserve(RING_COLUMNS);
}

void AScanAccumulator::resetRing()
{
    _write_row = 0;
    _next_row = 1;
    _filled_rows = 0;
    _filled_points = 0;
}

void AScanAccumulator::addPoints(const QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    const int start = start_idx;
    // The slice is clamped to count, to the points given and to the ring's width: start 990 with
    // count 20 keeps 10 points, and a start past 999 keeps none.
    const int n = std::max(0, std::min({int(count), points.size(), RING_COLUMNS - start}));
    const int end = start + n;
    if (_raw_points.size() < end)
        _raw_points.resize(end);
    if (_averaged_points.size() < end)
        _averaged_points.resize(end);
    for (int i = 0; i < n; ++i) {
        _raw_points[start + i] = points.at(i);
        _averaged_points[start + i] = points.at(i);
    }

    if (!_averaging_enabled) {
        // With averaging off, only row 0 is written and the ring counters stay as they are, so row
        // 0 follows the raw values.
        for (int i = 0; i < n; ++i)
            cell(0, start + i) = points.at(i).value;
        return;
    }

    for (int i = 0; i < n; ++i)
        cell(_write_row, start + i) = points.at(i).value;
    // The end of the slice is taken from count, not from the clamped length, and marks how far the
    // current sweep has come.
    _filled_points = quint16(start + int(count));

    const int range_points = rangePoints();
    if (range_points >= 0 && _filled_points >= range_points) {
        _filled_points = 0;
        const quint16 r = _next_row;
        _write_row = r;
        // Row advance traced for window 3: completions move the write row to 1, 2 and then 3,
        // which wraps to row 0 with 3 rows filled; from then on the oldest row is overwritten.
        _next_row = r < _window ? quint16(r + 1) : quint16(0);
        if (r > _filled_rows && _filled_rows < _window)
            ++_filled_rows;
        if (r >= _window) {
            _write_row = 0;
            _next_row = 1;
        }
    }

    // Only this slice's columns are averaged, over rows 0 to _filled_rows - 1.
    if (_filled_rows >= 1 && _window >= 2) {
        for (int j = start; j < end; ++j) {
            float re = 0.0f;
            float im = 0.0f;
            for (int row = 0; row < _filled_rows; ++row) {
                re += cell(row, j).real();
                im += cell(row, j).imag();
            }
            _averaged_points[j].value = {re / float(_filled_rows), im / float(_filled_rows)};
        }
    }
}

const QVector<ZData::TScanPoint>& AScanAccumulator::getOutput() const
{
    if (!_bypass && _averaging_enabled && _filled_rows >= 1 && _window >= 2)
        return _averaged_points;
    return _raw_points;
}

void AScanAccumulator::setWindowSize(quint16 n)
{
    const quint16 v = std::min<quint16>(n, RING_ROWS);
    const quint16 w = v <= 1 ? 1 : v;
    if (w == _window)
        return;
    _window = w;
    const quint16 old = _filled_rows;
    _filled_rows = std::min(w, old);
    if (w > old)
        _next_row = _filled_rows;

    // Window 1 leaves the stored averages as they are; getOutput hands out the raw points in that
    // case anyway.
    if (_filled_rows < 1 || !_averaging_enabled || v < 2)
        return;
    if (_averaged_points.size() < _raw_points.size())
        _averaged_points.resize(_raw_points.size());
    const int columns = std::min(_raw_points.size(), RING_COLUMNS);
    for (int i = 0; i < columns; ++i) {
        float re = 0.0f;
        float im = 0.0f;
        int rows = 0;
        if (w <= old) {
            for (int row = 0; row < w; ++row) {
                re += cell(row, i).real();
                im += cell(row, i).imag();
            }
            rows = w;
        } else {
            for (int row = 0; row < _filled_rows; ++row) {
                re += cell(row, i).real();
                im += cell(row, i).imag();
            }
            rows = _filled_rows;
            // When the window grows, columns below _filled_points also take row _filled_rows:
            // window 5 with 3 rows filled and 200 points written averages columns 0 to 199 over 4
            // rows and the rest over 3.
            if (i < _filled_points && _filled_rows < RING_ROWS) {
                re += cell(_filled_rows, i).real();
                im += cell(_filled_rows, i).imag();
                ++rows;
            }
        }
        _averaged_points[i].frequency_hz = _raw_points.at(i).frequency_hz;
        _averaged_points[i].value = {re / float(rows), im / float(rows)};
    }
}

void AScanAccumulator::setAveragingEnabled(bool on)
{
    if (on == _averaging_enabled)
        return;
    _averaging_enabled = on;
    resetRing();
    // The averaged list starts as the latest values, so a sweep completed after switching on
    // mid-sweep shows no empty points for the slices that came before.
    _averaged_points = on ? _raw_points : QVector<ZData::TScanPoint>();
}

void AScanAccumulator::clear()
{
    _raw_points.clear();
    _averaged_points.clear();
    resetRing();
}

bool AScanAccumulator::isAveraging() const
{
    return _averaging_enabled && _filled_rows >= 1 && _window >= 2;
}

} // namespace DS
} // namespace VNA
} // namespace ZData
