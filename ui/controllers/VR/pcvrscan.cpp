/*
 * Wires the shared vector scan page to the VR services of the VNA_VR preset. The constructor maps
 * the form's VR scan widgets onto the base's widget slots. initDependencies() fetches the
 * calibration, data scan and device parameters and hands them to the base as one services bundle,
 * and the create hooks build the VR status-bar indicators from the same pointers. While loaded,
 * the page also forwards the data scan's post-processing changes to the base as plain numbers.
 * initDependencies() has to run before load(), since the indicators and connections read the
 * fetched pointers.
 */
#include "ui/controllers/VR/pcvrscan.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "ui/components/VR/vrcalibindicator.h"
#include "ui/components/VR/vrprocessindicator.h"
#include "ui/components/VR/vrscanparamsindicator.h"
#include "ui/controllers/abstract/tvnapageservices.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QStatusBar>

namespace Controller {
namespace VR {

using Services = Abstract::TVNAPageServices<ZData::VR::SVRCalibration, ZData::VR::SVRDataScan,
                                            ZData::VR::SVRDeviceParams, ZData::VR::CAL::EVRCalibrationType>;

PCVRScan::PCVRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNAScanPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCVRScan");
    // Without the form the page keeps an empty widget set.
    if (!_ui)
        return;
    Widgets w;
    // The range fields go in the order start, stop, centre, span, and each value field below is
    // paired with the check box that enables it.
    w.range = {_ui->le_vr_scan_start, _ui->le_vr_scan_stop, _ui->le_vr_scan_center, _ui->le_vr_scan_span};
    w.points = _ui->comb_vr_scan_points;
    w.band = _ui->comb_vr_scan_band;
    w.el_delay_value = _ui->le_vr_scan_el_delay_value;
    w.el_delay_enabled = _ui->cb_vr_scan_el_delay_enabled;
    w.cw_value = _ui->le_vr_scan_cw_mode_value;
    w.cw_enabled = _ui->cb_vr_scan_cw_mode_enabled;
    w.time_avg_value = _ui->sb_vr_scan_time_avg_value;
    w.time_avg_enabled = _ui->cb_vr_scan_time_avg_enabled;
    w.ref_resist_value = _ui->le_vr_scan_ref_resist_value;
    w.ref_resist_enabled = _ui->cb_vr_scan_ref_resist_enabled;
    setWidgets(w);
}

PCVRScan::~PCVRScan() = default;

void PCVRScan::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_calib = preset ? dynamic_cast<ZData::VR::SVRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
    _vr_ds = preset ? dynamic_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    _vr_dp = preset ? dynamic_cast<ZData::VR::SVRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_vr_dp) != nullptr);
    // The base reaches the three VR services through this bundle, which is typed on the VR
    // calibration-type enum.
    setServices(std::make_unique<Services>(_vr_calib, _vr_ds, _vr_dp));
}

Ui::Components::VR::VRScanParamsIndicator* PCVRScan::scanParamsIndicator() const
{
    // The static cast holds because createScanParamsIndicator() builds this type; the process
    // indicator below relies on createProcessIndicator() in the same way.
    return static_cast<Ui::Components::VR::VRScanParamsIndicator*>(scanParamsIndicatorWidget());
}

Ui::Components::VR::VRProcessIndicator* PCVRScan::processIndicator() const
{
    return static_cast<Ui::Components::VR::VRProcessIndicator*>(processIndicatorWidget());
}

QWidget* PCVRScan::createScanParamsIndicator()
{
    return new Ui::Components::VR::VRScanParamsIndicator(_vr_calib, _vr_ds, _vr_dp, _parent);
}

QWidget* PCVRScan::createProcessIndicator()
{
    return new Ui::Components::VR::VRProcessIndicator(_vr_calib, _vr_ds, _parent);
}

int PCVRScan::calibIndicatorsInBar(QStatusBar* bar) const
{
    // Only VR calibration indicators that are direct children of the bar are counted; ones nested
    // deeper are left out.
    return bar->findChildren<Ui::Components::VR::VRCalibIndicator*>(QString(), Qt::FindDirectChildrenOnly).size();
}

bool PCVRScan::loadConnections()
{
    // The base's connections come first, and the UniqueConnection flag keeps a repeated call from
    // wiring the slot twice.
    const bool ok = AVNAScanPage::loadConnections();
    if (_vr_ds)
        connect(_vr_ds, &ZData::VR::SVRDataScan::signalChangedPostProcess, this, &PCVRScan::slotScanChangedPostProcess,
                Qt::UniqueConnection);
    return ok;
}

bool PCVRScan::unloadConnections()
{
    // This runs in the reverse order of loadConnections(): the VR signal is dropped first, then
    // the base's own connections.
    if (_vr_ds)
        disconnect(_vr_ds, &ZData::VR::SVRDataScan::signalChangedPostProcess, this,
                   &PCVRScan::slotScanChangedPostProcess);
    return AVNAScanPage::unloadConnections();
}

void PCVRScan::slotScanChangedPostProcess(ZData::VR::EVRScanPP changing_pp)
{
    // The base takes post-processing kinds as a plain quint16, so the VR enum is cast down.
    postProcessChanged(quint16(changing_pp));
}

} // namespace VR
} // namespace Controller
