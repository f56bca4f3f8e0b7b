#pragma once

// Services that record every life-cycle call, for tests of the configurator and of components that
// follow preset switches. Each event is "<name>.<hook>" and goes to the sink given at construction;
// the sink may add what it needs (for example the active device class at that moment).

#include "core/services/abstract/ascalibration.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/abstract/asdeviceparams.h"
#include "core/services/abstract/assettingsupgrader.h"
#include "core/services/abstract/astraces.h"

#include <QString>

#include <functional>
#include <memory>

namespace ZCore {
class AppConfigPreset;
} // namespace ZCore

namespace TolvexTest {

using ServiceEventSink = std::function<void(const QString& event)>;

template <typename Base>
class RecordingService : public Base
{
public:
    RecordingService(const QString& name, ServiceEventSink sink)
        : _name(name), _sink(std::move(sink))
    {}

    QString tag() const override { return _name; }

    void resolveServices() override { record("resolveServices"); }
    bool loadConnections() override
    {
        record("loadConnections");
        return !fail_load_connections;
    }
    bool unloadConnections() override
    {
        record("unloadConnections");
        return !fail_unload_connections;
    }
    void loadResources() override { record("loadResources"); }
    void unloadResources() override { record("unloadResources"); }

    bool fail_load_connections = false;
    bool fail_unload_connections = false;

protected:
    void record(const char* hook)
    {
        if (_sink)
            _sink(_name + QLatin1Char('.') + QLatin1String(hook));
    }

private:
    QString _name;
    ServiceEventSink _sink;
};

using RecordingCalibration = RecordingService<ZData::Abstract::ASCalibration>;
using RecordingDataScan = RecordingService<ZData::Abstract::ASDataScan>;
using RecordingTraces = RecordingService<ZData::Abstract::ASTraces>;

class RecordingDeviceParams : public RecordingService<ZData::Abstract::ASDeviceParams>
{
public:
    using RecordingService::RecordingService;
    ZData::TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override;
};

class RecordingSettingsUpgrader : public RecordingService<ZCore::Abstract::ASSettingsUpgrader>
{
public:
    using RecordingService::RecordingService;
    bool upgrade(ZCore::ZSettings* settings, const ZCommon::TVersion& target) override;
};

// The five recording services of one class, named "<prefix>cb", "<prefix>ds", "<prefix>dp",
// "<prefix>su" and "<prefix>tr".
struct RecordingServiceSet
{
    RecordingServiceSet(const QString& prefix, const ServiceEventSink& sink);

    // A preset over the five services; the caller owns it.
    ZCore::AppConfigPreset* makePreset();

    RecordingCalibration cb;
    RecordingDataScan ds;
    RecordingDeviceParams dp;
    RecordingSettingsUpgrader su;
    RecordingTraces tr;
};

} // namespace TolvexTest
