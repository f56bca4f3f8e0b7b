#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

#include <optional>

namespace ZData {
namespace DP {

// Option "PR": the count of calibration presets (unsigned 32 bits, decimal); further values are
// ignored. Success gives (PRESETS_COUNT, true). An empty value list fails and leaves the output
// untouched; any other failure leaves the output empty.
class DPParsePR : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParsePR"); }

    TOptionParseResult parse(const QVector<QStringRef>& values,
                             std::optional<quint32>& presets_count) const;
};

} // namespace DP
} // namespace ZData
