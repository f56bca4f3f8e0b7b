#pragma once

// Vocabulary every SSA service, trace, chart and page shares: the number of a scan range, the scan
// mode a range sends with its requests, the mode of the tracking generator and the post-processing
// flag word of the data scan. Their values travel in requests and settings profiles.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData {
namespace SSA {

// One of the four scan ranges; range FIRST alone runs the processing pipeline and follows the
// generator's S21 profile.
enum class ESSARangeNo : quint8 {
    FIRST = 0,
    SECOND = 1,
    THIRD = 2,
    FOURTH = 3,
};

constexpr int SSA_RANGES_COUNT = 4;

// Scan mode of one range, sent with every request of that range.
enum class ESSAScanMode : quint8 {
    SPEED = 0,
    ACCURACY = 1,
};

// Mode of the tracking generator. S21 sweeps range FIRST in 500 points (slices of 100) and limits
// the rotation to that range; the other two sweep 1000 points in one slice.
enum class ESSAGeneratorMode : quint8 {
    DISABLED = 0,
    POINT = 1,
    S21 = 2,
};

// Post-processing steps of the SSA data scan, as a flag word.
enum class ESSAScanPP : quint16 {
    NONE = 0,
    CALIBRATION = 1, // through-normalisation of range FIRST
};

inline bool hasFlag(ESSAScanPP word, ESSAScanPP flag)
{
    return (quint16(word) & quint16(flag)) != 0;
}

inline ESSAScanPP withFlag(ESSAScanPP word, ESSAScanPP flag, bool on)
{
    return on ? ESSAScanPP(quint16(word) | quint16(flag)) : ESSAScanPP(quint16(word) & ~quint16(flag));
}

} // namespace SSA
} // namespace ZData

namespace EnumPrinter {

// "<type>::<enumerator>" (for example "ESSARangeNo::FOURTH"); any other value logs the unknown-value
// warning with the type's run-time name and prints its number.
QString toString(ZData::SSA::ESSARangeNo value);
QString toString(ZData::SSA::ESSAScanMode value);
QString toString(ZData::SSA::ESSAGeneratorMode value);

} // namespace EnumPrinter

Q_DECLARE_METATYPE(ZData::SSA::ESSARangeNo)
Q_DECLARE_METATYPE(ZData::SSA::ESSAScanMode)
Q_DECLARE_METATYPE(ZData::SSA::ESSAGeneratorMode)
Q_DECLARE_METATYPE(ZData::SSA::ESSAScanPP)
