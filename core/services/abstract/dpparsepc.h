#pragma once

#include "core/common/itaggable.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

#include <optional>

namespace ZData {
namespace DP {

// Option "PC": the most points of one scan slice (unsigned 16 bits, decimal); further values are
// ignored. Success gives (MAX_SLICE_POINTS, true). An empty value list fails and leaves the output
// untouched; any other failure leaves the output empty.
class DPParsePC : public ZCore::ITaggable
{
public:
    QString tag() const override { return QStringLiteral("DPParsePC"); }

    TOptionParseResult parse(const QVector<QStringRef>& values,
                             std::optional<quint16>& max_slice_points) const;
};

} // namespace DP
} // namespace ZData
