#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/asdeviceparams.h"

namespace ZData {
namespace NullImpl {

// Stands in the device-parameters role of a device class that has none, so a preset is always
// complete. One instance serves every class that needs it.
class SNullDeviceParams : public ZData::Abstract::ASDeviceParams,
                         public ZCore::TSingleton<SNullDeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SNullDeviceParams>;

public:
    QString tag() const override { return QStringLiteral("SNullDeviceParams"); }

    void clearData() override {}

    // Knows no option: fails for every key.
    ZData::TOptionParseResult parse(const QStringRef& key,
                                    const QVector<QStringRef>& values) override;

private:
    SNullDeviceParams();
    ~SNullDeviceParams() override = default;
};

} // namespace NullImpl
} // namespace ZData
