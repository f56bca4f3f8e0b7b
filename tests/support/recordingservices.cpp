/*
 * Gives the device-params and settings-upgrader recorders their extra hooks, and builds a service
 * set and its preset. Each hook records an event and returns a fixed result: parse reports option
 * 0 as not handled, and upgrade always returns true.
 */
#include "tests/support/recordingservices.h"

#include "core/configurator/appconfigpreset.h"

namespace TolvexTest {

ZData::TOptionParseResult RecordingDeviceParams::parse(const QStringRef& key,
                                                       const QVector<QStringRef>& values)
{
    Q_UNUSED(values)
    record("parse");
    Q_UNUSED(key)
    return {ZData::EDeviceOptions(0), false};
}

bool RecordingSettingsUpgrader::upgrade(ZCore::ZSettings* settings, const ZCommon::TVersion& target)
{
    Q_UNUSED(settings)
    Q_UNUSED(target)
    record("upgrade");
    return true;
}

RecordingServiceSet::RecordingServiceSet(const QString& prefix, const ServiceEventSink& sink)
    : cb(prefix + QStringLiteral("cb"), sink),
      ds(prefix + QStringLiteral("ds"), sink),
      dp(prefix + QStringLiteral("dp"), sink),
      su(prefix + QStringLiteral("su"), sink),
      tr(prefix + QStringLiteral("tr"), sink)
{}

ZCore::AppConfigPreset* RecordingServiceSet::makePreset()
{
    return new ZCore::AppConfigPreset(&cb, &ds, &dp, &su, &tr);
}

} // namespace TolvexTest
