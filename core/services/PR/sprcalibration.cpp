#include "core/services/PR/sprcalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprdatascan.h"

#include <QDebug>

namespace ZData {
namespace PR {

namespace {

const QString GROUP = QStringLiteral("Calibration");
const QString KEY_BANDWIDTH_IDX = QStringLiteral("bandwidth_idx");

} // namespace

SPRCalibration::SPRCalibration()
{
    unloadResources();
}

void SPRCalibration::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
}

void SPRCalibration::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
}

void SPRCalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
}

bool SPRCalibration::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SPRCalibration::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRCalibration::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRCalibration::restoreSettings);
    return true;
}

bool SPRCalibration::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SPRCalibration::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRCalibration::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRCalibration::restoreSettings);
    return true;
}

void SPRCalibration::setBandwidthIdx(int idx)
{
    _bandwidth_idx = quint8(idx & 0xFF);
    emit signalChangedBandwidthIdx(_bandwidth_idx);
}

void SPRCalibration::applyCalibrationS11(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    Q_UNUSED(data)
    Q_UNUSED(start_idx)
    Q_UNUSED(count)
}

void SPRCalibration::applyCalibrationS21(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    Q_UNUSED(data)
    Q_UNUSED(start_idx)
    Q_UNUSED(count)
}

void SPRCalibration::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(GROUP);
    settings->setValue(KEY_BANDWIDTH_IDX, qint32(0));
    settings->endGroup();
}

void SPRCalibration::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(GROUP);
    settings->setValue(KEY_BANDWIDTH_IDX, quint32(_bandwidth_idx));
    settings->endGroup();
}

void SPRCalibration::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(GROUP);
    const quint32 idx = reader.value(KEY_BANDWIDTH_IDX).as<quint32>(0);
    reader.endGroup();
    _bandwidth_idx = quint8(idx & 0xFF);
    emit signalChangedBandwidthIdx(_bandwidth_idx);
}

} // namespace PR
} // namespace ZData
