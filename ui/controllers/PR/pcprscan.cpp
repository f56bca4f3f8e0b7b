/*
 * Adapts the shared vector scan page to the PR device. It gathers the page's range, points, band,
 * delay, CW, averaging and resistance widgets for the base, and fetches the PR calibration, data
 * scan and device parameters. It wraps those three in a services object owned by the base, and
 * creates the PR status-bar indicators. It also follows the data scan's post-process changes, and
 * it keeps the CW check box disabled between a switch request and the data scan's confirmation
 * that the switch was sent.
 */
#include "ui/controllers/PR/pcprscan.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/components/PR/prprocessindicator.h"
#include "ui/components/PR/prscanparamsindicator.h"
#include "ui/controllers/abstract/tvnapageservices.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QDebug>
#include <QStatusBar>

namespace Controller {
namespace PR {

using Services = Abstract::TVNAPageServices<ZData::PR::SPRCalibration, ZData::PR::SPRDataScan,
                                            ZData::PR::SPRDeviceParams, ZData::PR::CAL::EPRCalibrationType>;

PCPRScan::PCPRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNAScanPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRScan");
    // Without the generated form no widgets are registered, and the base gets no Widgets at all.
    if (!_ui)
        return;
    Widgets w;
    w.range = {_ui->le_pr_scan_start, _ui->le_pr_scan_stop, _ui->le_pr_scan_center, _ui->le_pr_scan_span};
    w.points = _ui->comb_pr_scan_points;
    w.band = _ui->comb_pr_scan_band;
    w.el_delay_value = _ui->le_pr_scan_el_delay_value;
    w.el_delay_enabled = _ui->cb_pr_scan_el_delay_enabled;
    w.cw_value = _ui->le_pr_scan_cw_mode_value;
    w.cw_enabled = _ui->cb_pr_scan_cw_mode_enabled;
    w.time_avg_value = _ui->sb_pr_scan_time_avg_value;
    w.time_avg_enabled = _ui->cb_pr_scan_time_avg_enabled;
    w.ref_resist_value = _ui->le_pr_scan_ref_resist_value;
    w.ref_resist_enabled = _ui->cb_pr_scan_ref_resist_enabled;
    // Every field is filled before the single setWidgets call, so the base sees the whole set at
    // once.
    setWidgets(w);
}

PCPRScan::~PCPRScan() = default;

void PCPRScan::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    // A missing preset or a service of another type leaves the pointer null, and the matching
    // assert fires.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_calib = preset ? dynamic_cast<ZData::PR::SPRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    _pr_ds = preset ? dynamic_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_dp = preset ? dynamic_cast<ZData::PR::SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_dp) != nullptr);
    // The services object takes the three pointers and is handed to the base by unique_ptr, so the
    // base owns it.
    setServices(std::make_unique<Services>(_pr_calib, _pr_ds, _pr_dp));
}

Ui::Components::PR::PRScanParamsIndicator* PCPRScan::scanParamsIndicator() const
{
    // The cast holds because createScanParamsIndicator always creates a PRScanParamsIndicator. The
    // result is null while the base holds no widget.
    return static_cast<Ui::Components::PR::PRScanParamsIndicator*>(scanParamsIndicatorWidget());
}

Ui::Components::PR::PRProcessIndicator* PCPRScan::processIndicator() const
{
    return static_cast<Ui::Components::PR::PRProcessIndicator*>(processIndicatorWidget());
}

QWidget* PCPRScan::createScanParamsIndicator()
{
    return new Ui::Components::PR::PRScanParamsIndicator(_pr_calib, _pr_ds, _pr_dp, _parent);
}

QWidget* PCPRScan::createProcessIndicator()
{
    return new Ui::Components::PR::PRProcessIndicator(_pr_calib, _pr_ds, _parent);
}

int PCPRScan::calibIndicatorsInBar(QStatusBar* bar) const
{
    // Counts only direct children of the status bar, so calibration indicators nested inside other
    // widgets are not included.
    return bar->findChildren<Ui::Components::PR::PRCalibIndicator*>(QString(), Qt::FindDirectChildrenOnly).size();
}

bool PCPRScan::loadConnections()
{
    const bool ok = AVNAScanPage::loadConnections();
    if (_pr_ds) {
        // UniqueConnection keeps repeated loads from stacking duplicate connections to the same
        // slot.
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this, &PCPRScan::slotScanChangedPostProcess,
                Qt::UniqueConnection);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalCWModeEnabledSent, this, &PCPRScan::slotCWModeEnabledSent,
                Qt::UniqueConnection);
        // No CW switch can be pending for this load.
        slotCWModeEnabledSent();
    }
    return ok;
}

bool PCPRScan::unloadConnections()
{
    if (_pr_ds) {
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this,
                   &PCPRScan::slotScanChangedPostProcess);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalCWModeEnabledSent, this, &PCPRScan::slotCWModeEnabledSent);
    }
    return AVNAScanPage::unloadConnections();
}

void PCPRScan::slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp)
{
    // Forwards the PR post-process flag to the base as its raw quint16 value.
    postProcessChanged(quint16(changing_pp));
}

void PCPRScan::onCWSwitchRequested()
{
    // The check box waits for the data scan's confirmation.
    if (_ui)
        _ui->cb_pr_scan_cw_mode_enabled->setEnabled(false);
}

void PCPRScan::slotCWModeEnabledSent()
{
    if (_ui)
        _ui->cb_pr_scan_cw_mode_enabled->setEnabled(true);
}

} // namespace PR
} // namespace Controller
