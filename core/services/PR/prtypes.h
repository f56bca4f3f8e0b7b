#pragma once

// Types every PR service shares: the scanned channels, the parts of a calibration, the
// post-processing flags, and the per-request point limits of the connected PR instrument.
//
// Buffer rule: everything that keeps one buffer per channel (accumulators, processors, trace point
// lists, chart series) keeps the S11 buffer first and the S21 buffer second; channel 2 selects the
// second buffer, channels 1 and 0 the first (channelIndex()).

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData {
namespace PR {

// The channel or channels a sweep measures.
enum class EPRScanChannels : quint16 {
    S11_S21 = 0, // both channels in one request
    S11 = 1,     // reflection at port 1
    S21 = 2,     // transmission from port 1 to port 2
};

// Post-processing steps of the PR data scan, as a flag word.
enum class EPRScanPP : quint16 {
    NONE = 0,
    CALIBRATION = 1,
    EL_DELAY = 2,
    REF_RESIST = 4,
};

// Buffer index of a channel: 1 for S21 (and any value above it), 0 for S11 and both.
inline int channelIndex(EPRScanChannels channel)
{
    return quint16(channel) >= quint16(EPRScanChannels::S21) ? 1 : 0;
}

inline bool hasFlag(EPRScanPP word, EPRScanPP flag)
{
    return (quint16(word) & quint16(flag)) != 0;
}

inline EPRScanPP withFlag(EPRScanPP word, EPRScanPP flag, bool on)
{
    return on ? EPRScanPP(quint16(word) | quint16(flag)) : EPRScanPP(quint16(word) & ~quint16(flag));
}

// Per-request limits of the connected PR instrument. All 0 until the first PR device starts up;
// they keep their values when the device goes away and are overwritten at the next start-up.
//   scan_packet_size        largest scan-request payload in bytes the instrument accepts
//   scan_points_limit       most frequencies in one request when one channel is scanned
//   scan_points_limit_both  most frequencies in one request when both channels are scanned
extern qint32 scan_packet_size;
extern qint32 scan_points_limit;
extern qint32 scan_points_limit_both;

// Sets the three limits for a device type: 23 has 512-byte requests, 100 and 107 4079-byte ones;
// any other type keeps the packet size and recomputes the point limits from it. A request is two
// one-byte fields followed by one 8-byte frequency per point.
void updateScanLimits(quint16 device_type);

namespace CAL {

// Parts of a PR calibration, as bit flags. A calibration's type is the OR of the parts it holds;
// it holds type t when (mask & t) == t, so FACTORY is always held. OPEN, SHORT and LOAD share
// calibration range 0 (S11), THROUGH has range 1 (S21); a part's values lie in standard array
// log2(flag).
enum class EPRCalibrationType : quint8 {
    FACTORY = 0,
    OPEN = 1,
    SHORT = 2,
    LOAD = 4,
    BASIC = 7,
    THROUGH = 8,
    FULL = 15,
};

} // namespace CAL
} // namespace PR
} // namespace ZData

namespace EnumPrinter {

// "S11, S21", "S11", "S21"; any other value logs the unknown-value warning and prints its number.
QString toString(ZData::PR::EPRScanChannels channel);
// "EPRCalibrationType::<name>" for the seven named values; others (3, 5, 6, 9..14, >15) as numbers
// with the unknown-value warning.
QString toString(ZData::PR::CAL::EPRCalibrationType type);

} // namespace EnumPrinter

Q_DECLARE_METATYPE(ZData::PR::EPRScanChannels)
Q_DECLARE_METATYPE(ZData::PR::EPRScanPP)
