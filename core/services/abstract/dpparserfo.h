#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

namespace ZData {
namespace DP {

// Option "RFO": the RF output indices, read like those of "RFI". Success gives (RF_OUTPUT, true).
// An empty value list fails and leaves the output untouched; any other failure leaves the output
// empty.
class DPParseRFO : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParseRFO"); }

    TOptionParseResult parse(const QVector<QStringRef>& values, QVector<qint8>& rf_outputs) const;
};

} // namespace DP
} // namespace ZData
