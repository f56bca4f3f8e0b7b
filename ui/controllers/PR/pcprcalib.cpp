/*
 * Sets up the PR calibration page on top of the shared vector calibration page. The constructor
 * maps the form's PR buttons, combos and labels to calibration types and roles. initDependencies
 * fetches the PR calibration, scan and device-parameter services from the VNA_PR preset and wraps
 * them for the base, and initPage hides the upload button. loadConnections and unloadConnections
 * attach and detach the transfer's read-out signals and the scan-channel signal around the base
 * connections. The active channel then decides which standard buttons are visible.
 */
#include "ui/controllers/PR/pcprcalib.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/controllers/abstract/tvnapageservices.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QPushButton>

using ZData::PR::EPRScanChannels;
using ZData::PR::CAL::EPRCalibrationType;

namespace Controller {
namespace PR {

using Services = Abstract::TVNAPageServices<ZData::PR::SPRCalibration, ZData::PR::SPRDataScan,
                                            ZData::PR::SPRDeviceParams, EPRCalibrationType>;

PCPRCalib::PCPRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNACalibPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRCalib");
    // Without the generated form there is nothing to map, so setWidgets is skipped.
    if (!_ui)
        return;
    Widgets w;
    // Each standard's button is keyed by its EPRCalibrationType value cast to int.
    w.measure = {{int(EPRCalibrationType::OPEN), _ui->b_pr_calib_do_open},
                 {int(EPRCalibrationType::SHORT), _ui->b_pr_calib_do_short},
                 {int(EPRCalibrationType::LOAD), _ui->b_pr_calib_do_load},
                 {int(EPRCalibrationType::THROUGH), _ui->b_pr_calib_do_through}};
    w.remove = {{int(EPRCalibrationType::OPEN), _ui->b_pr_calib_remove_open},
                {int(EPRCalibrationType::SHORT), _ui->b_pr_calib_remove_short},
                {int(EPRCalibrationType::LOAD), _ui->b_pr_calib_remove_load},
                {int(EPRCalibrationType::THROUGH), _ui->b_pr_calib_remove_through}};
    w.remove_all = _ui->b_pr_calib_remove_all;
    w.download = _ui->b_pr_calib_download;
    w.upload = _ui->b_pr_calib_upload;
    w.save_file = _ui->b_pr_calib_save_file;
    w.open_file = _ui->b_pr_calib_open_file;
    w.create_standards = _ui->b_pr_calib_create_standards;
    w.open_standards_dir = _ui->b_pr_calib_open_standards_dir;
    w.standards = _ui->comb_pr_calib_standards;
    w.slot = _ui->comb_pr_calib_slot;
    w.loaded_source = _ui->l_pr_calib_loaded_source_name;
    w.kit_file_name = _ui->l_pr_calib_kit_file_name;
    w.device_title = _ui->l_pr_calib_device_calib_title;
    w.slot_title = _ui->l_pr_calib_slot_title;
    w.slot_row = _ui->hl_pr_calib_slot;
    w.slot_spacer = _ui->pr_calib_slot_spacer;
    setWidgets(w);
}

PCPRCalib::~PCPRCalib() = default;

// ---- set-up ----------------------------------------------------------------------------------------

void PCPRCalib::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    // A missing preset, or a service of another type, leaves that pointer null; the assertions
    // flag it, and the services wrapper is still created with whatever was found.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_calib = preset ? qobject_cast<ZData::PR::SPRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_dp = preset ? qobject_cast<ZData::PR::SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_dp) != nullptr);
    setServices(std::make_unique<Services>(_pr_calib, _pr_ds, _pr_dp));
}

void PCPRCalib::initPage()
{
    // The base page is set up first, and the upload button is then hidden on top of that.
    AVNACalibPage::initPage();
    // The PR class reads slots only.
    if (_ui)
        _ui->b_pr_calib_upload->hide();
}

Ui::Components::PR::PRCalibIndicator* PCPRCalib::getCalibIndicator() const
{
    // The static_cast assumes the base's indicator widget is the one createCalibIndicator made; a
    // null pointer stays null.
    return static_cast<Ui::Components::PR::PRCalibIndicator*>(calibIndicatorWidget());
}

QWidget* PCPRCalib::createCalibIndicator()
{
    // The indicator is given the calibration and scan services, so initDependencies must have
    // fetched them first.
    return new Ui::Components::PR::PRCalibIndicator(_pr_calib, _pr_ds, _parent);
}

QString PCPRCalib::calibTypeText(int calib_type) const
{
    return EnumPrinter::toString(EPRCalibrationType(quint8(calib_type)));
}

bool PCPRCalib::showsDevicePresets() const
{
    return ZData::MDevice::instance().deviceInfo().type() != quint16(ZData::EDeviceTypes::LINNET);
}

// ---- connections -----------------------------------------------------------------------------------

bool PCPRCalib::loadConnections()
{
    using ZData::PR::CAL::PRCalibTransfer;
    // qobject_cast gives null when no transfer is loaded or it is not a PRCalibTransfer; then only
    // the scan signal is connected.
    if (auto* transfer = qobject_cast<PRCalibTransfer*>(loadedTransfer())) {
        // Qt::UniqueConnection makes repeated loads connect each slot only once.
        connect(transfer, &PRCalibTransfer::signalInitRequestCalibData, this, &PCPRCalib::slotInitRequestCalibData,
                Qt::UniqueConnection);
        connect(transfer, &PRCalibTransfer::signalFinishedRequestCalibData, this,
                &PCPRCalib::slotFinishedRequestCalibData, Qt::UniqueConnection);
        // A failed read-out goes to the same slot as a finished one, so both outcomes end in
        // slotFinishedRequestCalibData.
        connect(transfer, &PRCalibTransfer::signalFailedRequestCalibData, this,
                &PCPRCalib::slotFinishedRequestCalibData, Qt::UniqueConnection);
    }
    if (_pr_ds)
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                &PCPRCalib::slotChangedActiveScanChannel, Qt::UniqueConnection);
    // The base connections are made after the PR ones, and the base's result is returned.
    return AVNACalibPage::loadConnections();
}

bool PCPRCalib::unloadConnections()
{
    using ZData::PR::CAL::PRCalibTransfer;
    // Disconnects in the reverse order of loadConnections, then defers to the base.
    if (_pr_ds)
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                   &PCPRCalib::slotChangedActiveScanChannel);
    if (auto* transfer = qobject_cast<PRCalibTransfer*>(loadedTransfer())) {
        disconnect(transfer, &PRCalibTransfer::signalInitRequestCalibData, this, &PCPRCalib::slotInitRequestCalibData);
        disconnect(transfer, &PRCalibTransfer::signalFinishedRequestCalibData, this,
                   &PCPRCalib::slotFinishedRequestCalibData);
        disconnect(transfer, &PRCalibTransfer::signalFailedRequestCalibData, this,
                   &PCPRCalib::slotFinishedRequestCalibData);
    }
    return AVNACalibPage::unloadConnections();
}

// ---- scan channel ----------------------------------------------------------------------------------

void PCPRCalib::slotChangedActiveScanChannel(EPRScanChannels new_channel)
{
    updateCalibTypesVisibility(new_channel);
}

void PCPRCalib::updateCalibTypesVisibility(EPRScanChannels channel)
{
    if (!_ui)
        return;
    // Both groups start visible, so S11_S21 falls through and shows all four standards.
    bool reflection = true;
    bool transmission = true;
    switch (channel) {
    case EPRScanChannels::S11_S21:
        break;
    case EPRScanChannels::S11:
        transmission = false;
        break;
    case EPRScanChannels::S21:
        reflection = false;
        break;
    // Any other channel returns before touching the buttons, which keep their current visibility.
    default:
        return;
    }
    // The open, short and load buttons form the reflection group; the through buttons alone form
    // the transmission group.
    for (QWidget* button : {_ui->b_pr_calib_do_open, _ui->b_pr_calib_remove_open, _ui->b_pr_calib_do_short,
                            _ui->b_pr_calib_remove_short, _ui->b_pr_calib_do_load, _ui->b_pr_calib_remove_load})
        button->setVisible(reflection);
    for (QWidget* button : {_ui->b_pr_calib_do_through, _ui->b_pr_calib_remove_through})
        button->setVisible(transmission);
}

} // namespace PR
} // namespace Controller
