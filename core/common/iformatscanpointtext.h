#pragma once

#include "core/common/tscanpoint.h"

class QTextStream;

namespace ZCore {

// Mix-in of the text point formats (trace files of the vector and spectrum classes): how one point's
// values go into a line of text and come back out of it. A format writes the rest of its lines
// itself; the stream's number settings (precision, notation, locale) are the caller's.
class IFormatScanPointText
{
public:
    virtual ~IFormatScanPointText() = default;

    virtual void writePoint(QTextStream& stream, const ZData::TScanPoint& point) = 0;
    virtual void readPoint(QTextStream& stream, ZData::TScanPoint& point) = 0;
};

} // namespace ZCore
