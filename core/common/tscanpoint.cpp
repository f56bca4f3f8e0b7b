/*
 * Formats scan points for the log and moves complex points through a data stream: frequency first,
 * then the real part, then the imaginary part.
 */
#include "core/common/tscanpoint.h"

namespace ZData {

QString TScanPoint::toString() const
{
    return QStringLiteral("%1Hz : ( %2, %3 )\n")
        .arg(frequency_hz)
        .arg(double(value.real()), 0, 'g', 6)
        .arg(double(value.imag()), 0, 'g', 6);
}

QDataStream& operator<<(QDataStream& stream, const TScanPoint& point)
{
    // The unsigned frequency is written through a qint64 cast, and operator>> casts it back to
    // quint64.
    stream << static_cast<qint64>(point.frequency_hz) << point.value.real() << point.value.imag();
    return stream;
}

QDataStream& operator>>(QDataStream& stream, TScanPoint& point)
{
    qint64 frequency = 0;
    float re = 0.0f;
    float im = 0.0f;
    // If the stream runs short, the locals hold 0, so the point gets frequency 0 and value zero.
    stream >> frequency >> re >> im;
    point.frequency_hz = static_cast<quint64>(frequency);
    point.value = std::complex<float>(re, im);
    return stream;
}

QString TScanScalarPoint::toString() const
{
    return QStringLiteral("%1Hz : ( %2 )\n").arg(frequency_hz).arg(double(value), 0, 'g', 6);
}

} // namespace ZData
