#pragma once

#include <QDataStream>

#include <complex>

namespace ZCore {

// Mix-in of the binary point formats (calibration files of the vector classes): a point is its real
// and then its imaginary part, each a 32-bit float under the stream's byte order and precision.
class IFormatScanReplyBin
{
public:
    virtual ~IFormatScanReplyBin() = default;

    virtual QDataStream& writePoint(QDataStream& stream, const std::complex<float>& value)
    {
        stream << value.real() << value.imag();
        return stream;
    }

    virtual QDataStream& readPoint(QDataStream& stream, std::complex<float>& value)
    {
        float re = 0.0f;
        float im = 0.0f;
        stream >> re >> im;
        value = {re, im};
        return stream;
    }
};

} // namespace ZCore
