#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/asdatascan.h"

namespace ZData {
namespace NullImpl {

// Stands in the data-scan role of a device class that has none, so a preset is always complete.
// One instance serves every class that needs it.
class SNullDataScan : public ZData::Abstract::ASDataScan,
                         public ZCore::TSingleton<SNullDataScan>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SNullDataScan>;

public:
    QString tag() const override { return QStringLiteral("SNullDataScan"); }

    // The null scan never runs; the pause operations of the base still store the flag and emit
    // their signals.
    void slotStart() override {}
    void slotStop() override {}
    void slotResetScan() override {}

private:
    SNullDataScan();
    ~SNullDataScan() override = default;
};

} // namespace NullImpl
} // namespace ZData
