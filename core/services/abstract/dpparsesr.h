#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

#include <optional>

namespace ZData {
namespace DP {

// Option "SR": the scan range start and stop in hertz (unsigned 64 bits, decimal). Both values are
// required; further values are ignored and start may exceed stop. Success gives (SCAN_RANGE,
// true). An empty value list fails and leaves the output untouched; any other failure leaves the
// output empty.
class DPParseSR : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParseSR"); }

    TOptionParseResult parse(const QVector<QStringRef>& values,
                             std::optional<quint64>& start,
                             std::optional<quint64>& stop) const;
};

} // namespace DP
} // namespace ZData
