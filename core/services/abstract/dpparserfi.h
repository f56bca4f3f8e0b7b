#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

namespace ZData {
namespace DP {

// Option "RFI": the RF input indices; each value is read as a 16-bit decimal and its low 8 bits
// are kept as a signed 8-bit index. Success gives (RF_INPUT, true). An empty value list fails and
// leaves the output untouched; any other failure leaves the output empty.
class DPParseRFI : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParseRFI"); }

    TOptionParseResult parse(const QVector<QStringRef>& values, QVector<qint8>& rf_inputs) const;
};

} // namespace DP
} // namespace ZData
