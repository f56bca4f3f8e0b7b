#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/astraces.h"

namespace ZData {
namespace NullImpl {

// Stands in the traces role of a device class that has none, so a preset is always complete. One
// instance serves every class that needs it.
class SNullTraces : public ZData::Abstract::ASTraces,
                         public ZCore::TSingleton<SNullTraces>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SNullTraces>;

public:
    QString tag() const override { return QStringLiteral("SNullTraces"); }

private:
    SNullTraces();
    ~SNullTraces() override = default;
};

} // namespace NullImpl
} // namespace ZData
