#pragma once

#include <QMetaType>
#include <QVector>
#include <QtGlobal>
#include <complex>

namespace ZData {

// One measured point of the vector classes: frequency in Hz, complex value as two 32-bit floats.
struct TScanPoint
{
    quint64 frequency_hz = 0;
    std::complex<float> value{0.0f, 0.0f};

    TScanPoint() = default;
    TScanPoint(quint64 frequency, std::complex<float> point_value)
        : frequency_hz(frequency), value(point_value)
    {
    }

    bool operator==(const TScanPoint& other) const
    {
        return frequency_hz == other.frequency_hz && value == other.value;
    }
    bool operator!=(const TScanPoint& other) const { return !(*this == other); }
};

using TScanPoints = QVector<TScanPoint>;

} // namespace ZData

Q_DECLARE_METATYPE(ZData::TScanPoint)
