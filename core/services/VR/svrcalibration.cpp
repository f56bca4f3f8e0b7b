#include "core/services/VR/svrcalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/svrdatascan.h"

#include <QDebug>

namespace ZData {
namespace VR {

namespace {

const QString GROUP = QStringLiteral("Calibration");
const QString KEY_BANDWIDTH_IDX = QStringLiteral("bandwidth_idx");

} // namespace

SVRCalibration::SVRCalibration()
{
    unloadResources();
}

void SVRCalibration::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_ds = preset ? qobject_cast<SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
}

void SVRCalibration::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
}

void SVRCalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
}

bool SVRCalibration::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SVRCalibration::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRCalibration::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRCalibration::restoreSettings);
    return true;
}

bool SVRCalibration::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SVRCalibration::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRCalibration::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRCalibration::restoreSettings);
    return true;
}

void SVRCalibration::setBandwidthIdx(quint8 index)
{
    _bandwidth_idx = index;
    emit signalChangedBandwidthIdx(_bandwidth_idx);
}

void SVRCalibration::applyCalibration(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    // No calibration data in place yet: the points stay as measured.
    Q_UNUSED(data)
    Q_UNUSED(start_idx)
    Q_UNUSED(count)
}

void SVRCalibration::generateDefaultSettings()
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

void SVRCalibration::saveSettings()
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

void SVRCalibration::restoreSettings()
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
    setBandwidthIdx(quint8(idx & 0xFF));
}

} // namespace VR
} // namespace ZData
