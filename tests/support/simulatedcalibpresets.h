#pragma once

// Calibration presets of a simulated PR instrument: answers the read-back commands 0xFCA0 (ranges of
// both channels), 0xFCA2 (VCO tables) and 0xFCA1 (standards) for the preset named in the request's
// options word.
//
//   TolvexTest::SimulatedInstrument device;
//   TolvexTest::SimulatedCalibPresets presets(device);              // installs the three responders
//   presets.setPreset(0, SimulatedCalibPresets::ideal(1000000, 8800000000, 1000));
//   presets.preset(2).marker[1] = 0;                                 // channel 1 empty
//   presets.setDataReplyStandard([](quint16 asked) { return 5; });  // a reply naming another standard
//   presets.overwriteDataReplyValues(0, std::nanf(""));            // the next data reply's OPEN[0].re
//
// Range reply: for BASIC then THROUGH, i64 marker, start, stop, points. VCO reply: i16 start, i16
// count, count pairs (i8 table 0, i8 table 1). Data reply: f32 start, f32 count, count pairs (f32 re,
// f32 im); its options word carries the standard in the low byte. A preset that was never set
// answers with the marker 0xDEADBEEF.

#include "tests/support/simulatedinstrument.h"

#include <QHash>
#include <QtGlobal>

#include <complex>
#include <functional>

namespace TolvexTest {

class SimulatedCalibPresets
{
public:
    static constexpr quint64 NO_CALIBRATION = 0xDEADBEEFull;

    struct Preset
    {
        quint64 marker[2] = {1, 1}; // 0: channel empty, 0xDEADBEEF: no calibration
        qint64 start[2] = {0, 0};
        qint64 stop[2] = {0, 0};
        qint64 points[2] = {0, 0};
        // Value of standard (0 OPEN, 1 SHORT, 2 LOAD, 3 THROUGH) at index.
        std::function<std::complex<float>(int standard, int index)> value;
        std::function<qint8(int table, int index)> vco;
    };

    explicit SimulatedCalibPresets(SimulatedInstrument& device);

    // OPEN 1, SHORT -1, LOAD 0, THROUGH 1 on both channels over the same range; VCO entry i = i % 100
    // in table 0 and -(i % 50) in table 1.
    static Preset ideal(qint64 start_hz, qint64 stop_hz, qint64 points);

    void setPreset(quint16 index, const Preset& preset) { _presets.insert(index, preset); }
    Preset& preset(quint16 index) { return _presets[index]; }
    // Standard the data reply names, from the one asked for (default: the same).
    void setDataReplyStandard(std::function<quint16(quint16 asked)> standard) { _reply_standard = std::move(standard); }
    // The next `times` data replies (every one when times < 0) asking for standard (any when
    // standard < 0) carry value in place of their float number index after the head (pair i: 2i
    // real, 2i + 1 imaginary); index < 0 replaces every value.
    void overwriteDataReplyValues(int index, float value, int times = 1, int standard = -1)
    {
        _overwrite = {index, value, times, standard};
    }

private:
    struct Overwrite
    {
        int index = 0;
        float value = 0.0f;
        int times = 0;
        int standard = -1;
    };

    QByteArray rangeReply(const ReceivedFrame& frame) const;
    QByteArray vcoReply(const ReceivedFrame& frame) const;
    QByteArray dataReply(const ReceivedFrame& frame);

    QHash<quint16, Preset> _presets;
    std::function<quint16(quint16)> _reply_standard;
    Overwrite _overwrite;
};

} // namespace TolvexTest
