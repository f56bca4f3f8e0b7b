#pragma once

// Types the VR services share.

#include <QMetaType>
#include <QtGlobal>

namespace ZData {
namespace VR {

// Post-processing steps of the VR data scan, as a flag word; the pipeline runs them in this order.
enum class EVRScanPP : quint16 {
    NONE = 0,
    CALIBRATION = 1, // one-port calibration correction
    EL_DELAY = 2,    // electrical delay
    REF_RESIST = 4,  // renormalisation to the reference resistance
};

inline bool hasFlag(EVRScanPP word, EVRScanPP flag)
{
    return (quint16(word) & quint16(flag)) != 0;
}

inline EVRScanPP withFlag(EVRScanPP word, EVRScanPP flag, bool on)
{
    return on ? EVRScanPP(quint16(word) | quint16(flag)) : EVRScanPP(quint16(word) & ~quint16(flag));
}

} // namespace VR
} // namespace ZData

Q_DECLARE_METATYPE(ZData::VR::EVRScanPP)
