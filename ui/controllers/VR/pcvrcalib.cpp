/*
 * Fits the VR calibration page onto the shared vector calibration page. The constructor hands the
 * base the VR buttons, lists and labels; initDependencies takes the VR calibration, data scan and
 * device parameter services from the VNA_VR preset and wraps them for the base; the remaining
 * overrides add the slot write. A write runs in three steps: slotUploadCalib locks the preset and
 * file controls and defers the send until the page is at rest, the transfer's init signal locks
 * everything and colours Send yellow, and its finished signal restores idle controls and the
 * default colour.
 */
#include "ui/controllers/VR/pcvrcalib.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/ui.h"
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
#include "ui/controllers/abstract/tvnapageservices.h"
#include "ui/controllers/abstract/vnapageservices.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QPushButton>

using ZData::VR::CAL::EVRCalibrationType;
using ZData::VR::CAL::VRCalibTransfer;

namespace Controller {
namespace VR {

using Services = Abstract::TVNAPageServices<ZData::VR::SVRCalibration, ZData::VR::SVRDataScan,
                                            ZData::VR::SVRDeviceParams, EVRCalibrationType>;

PCVRCalib::PCVRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNACalibPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCVRCalib");
    // Without the generated form no widgets are handed to the base.
    if (!_ui)
        return;
    Widgets w;
    // Each standard's measure and remove buttons are keyed by the integer value of its calibration
    // type, so a button and its standard pair up by that key.
    w.measure = {{int(EVRCalibrationType::OPEN), _ui->b_vr_calib_do_open},
                 {int(EVRCalibrationType::SHORT), _ui->b_vr_calib_do_short},
                 {int(EVRCalibrationType::LOAD), _ui->b_vr_calib_do_load}};
    w.remove = {{int(EVRCalibrationType::OPEN), _ui->b_vr_calib_remove_open},
                {int(EVRCalibrationType::SHORT), _ui->b_vr_calib_remove_short},
                {int(EVRCalibrationType::LOAD), _ui->b_vr_calib_remove_load}};
    w.remove_all = _ui->b_vr_calib_remove_all;
    w.download = _ui->b_vr_calib_download;
    w.upload = _ui->b_vr_calib_upload;
    w.save_file = _ui->b_vr_calib_save_file;
    w.open_file = _ui->b_vr_calib_open_file;
    w.create_standards = _ui->b_vr_calib_create_standards;
    w.open_standards_dir = _ui->b_vr_calib_open_standards_dir;
    w.standards = _ui->comb_vr_calib_standards;
    w.slot = _ui->comb_vr_calib_slot;
    w.loaded_source = _ui->l_vr_calib_loaded_source_name;
    w.kit_file_name = _ui->l_vr_calib_kit_file_name;
    w.device_title = _ui->l_vr_calib_device_calib_title;
    w.slot_title = _ui->l_vr_calib_slot_title;
    w.slot_row = _ui->hl_vr_calib_slot;
    w.slot_spacer = _ui->vr_calib_slot_spacer;
    setWidgets(w);
}

PCVRCalib::~PCVRCalib() = default;

void PCVRCalib::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    // Base dependencies come first. Each service is null when the preset is missing or holds a
    // service of another type, and the assertion reports it.
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_calib = preset ? qobject_cast<ZData::VR::SVRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
    _vr_ds = preset ? qobject_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    _vr_dp = preset ? qobject_cast<ZData::VR::SVRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_vr_dp) != nullptr);
    // The wrapper is moved into the base through the unique pointer, so the page owns it from here
    // on.
    setServices(std::make_unique<Services>(_vr_calib, _vr_ds, _vr_dp));
}

Ui::Components::VR::VRCalibIndicator* PCVRCalib::getCalibIndicator() const
{
    // The cast relies on the base's indicator widget being the one createCalibIndicator built.
    return static_cast<Ui::Components::VR::VRCalibIndicator*>(calibIndicatorWidget());
}

QWidget* PCVRCalib::createCalibIndicator()
{
    return new Ui::Components::VR::VRCalibIndicator(_vr_calib, _vr_ds, _parent);
}

QString PCVRCalib::calibTypeText(int calib_type) const
{
    return EnumPrinter::toString(EVRCalibrationType(quint8(calib_type)));
}

bool PCVRCalib::isFullCalibration() const
{
    // False while no services are set, that is before initDependencies has run.
    return services() && services()->hasCalibrationType(int(EVRCalibrationType::FULL));
}

void PCVRCalib::updateDeviceControls()
{
    // Runs after the base so that its verdict on Send is applied last.
    AVNACalibPage::updateDeviceControls();
    if (widgets().upload)
        widgets().upload->setEnabled(presetsAvailable() && isFullCalibration());
}

void PCVRCalib::onCalibrationChanged()
{
    // Send follows the calibration while the device controls are at rest (a running transfer
    // unlocks them itself when it ends).
    if (widgets().download && widgets().download->isEnabled())
        updateDeviceControls();
}

// ---- connections -----------------------------------------------------------------------------------

bool PCVRCalib::loadConnections()
{
    // Connections are made only when the loaded transfer is a VR one. UniqueConnection keeps a
    // repeated load from doubling a slot. The failed request goes to the finished slot too, so a
    // failed read unlocks the page just as a finished one does.
    if (auto* transfer = qobject_cast<VRCalibTransfer*>(loadedTransfer())) {
        connect(transfer, &VRCalibTransfer::signalInitRequestCalibData, this, &PCVRCalib::slotInitRequestCalibData,
                Qt::UniqueConnection);
        connect(transfer, &VRCalibTransfer::signalFinishedRequestCalibData, this,
                &PCVRCalib::slotFinishedRequestCalibData, Qt::UniqueConnection);
        connect(transfer, &VRCalibTransfer::signalFailedRequestCalibData, this,
                &PCVRCalib::slotFinishedRequestCalibData, Qt::UniqueConnection);
        connect(transfer, &VRCalibTransfer::signalInitSendCalibData, this, &PCVRCalib::slotInitSendCalibData,
                Qt::UniqueConnection);
        connect(transfer, &VRCalibTransfer::signalFinishedSendCalibData, this, &PCVRCalib::slotFinishedSendCalibData,
                Qt::UniqueConnection);
    }
    return AVNACalibPage::loadConnections();
}

bool PCVRCalib::unloadConnections()
{
    // Mirrors loadConnections connection for connection; any signal added there must be removed
    // here, or a dropped transfer would keep calling this page.
    if (auto* transfer = qobject_cast<VRCalibTransfer*>(loadedTransfer())) {
        disconnect(transfer, &VRCalibTransfer::signalInitRequestCalibData, this, &PCVRCalib::slotInitRequestCalibData);
        disconnect(transfer, &VRCalibTransfer::signalFinishedRequestCalibData, this,
                   &PCVRCalib::slotFinishedRequestCalibData);
        disconnect(transfer, &VRCalibTransfer::signalFailedRequestCalibData, this,
                   &PCVRCalib::slotFinishedRequestCalibData);
        disconnect(transfer, &VRCalibTransfer::signalInitSendCalibData, this, &PCVRCalib::slotInitSendCalibData);
        disconnect(transfer, &VRCalibTransfer::signalFinishedSendCalibData, this,
                   &PCVRCalib::slotFinishedSendCalibData);
    }
    return AVNACalibPage::unloadConnections();
}

bool PCVRCalib::loadUIConnections()
{
    // Only Send is wired here; the base wires the other buttons.
    if (_ui)
        connect(_ui->b_vr_calib_upload, &QPushButton::released, this, &PCVRCalib::slotUploadCalib,
                Qt::UniqueConnection);
    return AVNACalibPage::loadUIConnections();
}

bool PCVRCalib::unloadUIConnections()
{
    if (_ui)
        disconnect(_ui->b_vr_calib_upload, &QPushButton::released, this, &PCVRCalib::slotUploadCalib);
    return AVNACalibPage::unloadUIConnections();
}

// ---- slot write ------------------------------------------------------------------------------------

void PCVRCalib::slotUploadCalib()
{
    // Without a slot list there is no target, so nothing is locked.
    if (!widgets().slot)
        return;
    // Locked at once so that no other preset or file action starts while the write waits for the
    // page to come to rest.
    setButtonsEnabled(presetControls(), false);
    setButtonsEnabled(fileAndKitControls(), false);
    // The slot is captured at the press, not when the deferred work runs, so a later change of the
    // list does not redirect the write.
    const int slot = selectedSlot();
    deferUntilRest([this, slot] {
        // Looked up now: the service rebuilds its transfer at each load.
        VRCalibTransfer* transfer = _vr_calib ? _vr_calib->getCalibTransfer() : nullptr;
        // Without a transfer or a loaded calibration there is nothing to send; setIdleControls
        // undoes the locking above.
        if (!transfer || !isCalibLoaded()) {
            setIdleControls();
            return;
        }
        // The instrument would keep whatever it is sent: only a whole calibration, only into a slot.
        if (slot < 1 || slot > int(MAX_PRESETS) || !isFullCalibration()) {
            // For example, slot 0 or MAX_PRESETS + 1 fails the range test; the message names the
            // slot or the incomplete calibration, whichever applies.
            qWarning().noquote() << tag() << ">> calibration not sent: slot" << slot
                                 << (isFullCalibration() ? "is no device slot" : "and the calibration is not full");
            setIdleControls();
            return;
        }
        // The target is set before the send starts, so the transfer writes into the captured slot.
        transfer->setTargetCalibIdx(quint16(slot));
        transfer->initSendCalibData();
    });
}

void PCVRCalib::slotInitSendCalibData()
{
    if (!widgets().upload)
        return;
    // Every calibration, preset and file control stays locked while the transfer runs; the yellow
    // colour marks the running send.
    setButtonsEnabled(calibButtons(), false);
    setButtonsEnabled(presetControls(), false);
    setButtonsEnabled(fileAndKitControls(), false);
    Utility::UI::setButtonColor(widgets().upload, Qt::yellow);
}

void PCVRCalib::slotFinishedSendCalibData()
{
    if (!widgets().upload)
        return;
    // Unlocks the page and gives Send back its default colour; after that the next calibration
    // change updates it again through onCalibrationChanged.
    setIdleControls();
    Utility::UI::setButtonColor(widgets().upload, getDefaultButtonColor());
}

} // namespace VR
} // namespace Controller
