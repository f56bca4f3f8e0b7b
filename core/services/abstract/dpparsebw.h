#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

namespace ZData {
namespace DP {

// Option "BW": the instrument's bandwidths in kilohertz, stored in hertz. A value that is not a
// finite number fails the whole list. Success gives (BANDWIDTH, true). An empty value list fails
// and leaves the output untouched; any other failure leaves the output empty.
class DPParseBW : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParseBW"); }

    TOptionParseResult parse(const QVector<QStringRef>& values, QVector<float>& bandwidths) const;
};

} // namespace DP
} // namespace ZData
