#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>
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
    explicit TScanPoint(quint64 frequency) : frequency_hz(frequency) {}
    TScanPoint(quint64 frequency, std::complex<float> point_value)
        : frequency_hz(frequency), value(point_value)
    {
    }

    // "<frequency>Hz : ( <re>, <im> )\n", parts with 6 significant digits.
    QString toString() const;

    bool operator==(const TScanPoint& other) const
    {
        return frequency_hz == other.frequency_hz && value == other.value;
    }
    bool operator!=(const TScanPoint& other) const { return !(*this == other); }
};

using TScanPoints = QVector<TScanPoint>;

// Stream form: frequency as a signed 64-bit value, then real and imaginary part with the stream's
// float operator; byte order and float precision are the calling stream's.
QDataStream& operator<<(QDataStream& stream, const TScanPoint& point);
QDataStream& operator>>(QDataStream& stream, TScanPoint& point);

// One measured point with a single real value (channel buffers of the test class).
struct TScanScalarPoint
{
    quint64 frequency_hz = 0;
    float value = 0.0f;

    TScanScalarPoint() = default;
    explicit TScanScalarPoint(quint64 frequency) : frequency_hz(frequency) {}
    TScanScalarPoint(quint64 frequency, float point_value)
        : frequency_hz(frequency), value(point_value)
    {
    }

    // "<frequency>Hz : ( <value> )\n", value with 6 significant digits.
    QString toString() const;

    bool operator==(const TScanScalarPoint& other) const
    {
        return frequency_hz == other.frequency_hz && value == other.value;
    }
    bool operator!=(const TScanScalarPoint& other) const { return !(*this == other); }
};

} // namespace ZData

Q_DECLARE_METATYPE(ZData::TScanPoint)
Q_DECLARE_METATYPE(ZData::TScanScalarPoint)
