/*
 * Drives a VNA calibration page: buttons measure or remove single calibration types, clear all
 * calibration data, read a calibration from a device slot, save or load calibration files and
 * create standards files. Widgets and services are injected through setWidgets() and setServices()
 * before the base protocol runs. initPage() groups the measure and remove buttons by calibration
 * type id. load() takes the service's kit manager and transfer, builds the file dialogs and the
 * status-bar indicator, and wires device, service and button signals. Each action that reaches the
 * instrument waits until the sweep rests, with controls held meanwhile and given back through
 * setIdleControls(). Button colours show state: yellow while running, green for a calibration type
 * that is present, and the palette's button colour otherwise.
 */
#include "ui/controllers/abstract/avnacalibpage.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/ui.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VNA/ascandeviceparams.h"
#include "core/services/VNA/avnacalibration.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/VNA/cal/acalibtransfer.h"
#include "core/services/VNA/cal/calibadjust.h"
#include "core/services/abstract/arangesliced.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/controllers/abstract/vnapageservices.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>

namespace Controller {
namespace Abstract {

namespace {

// Returns the first shared controller that is the settings page, or null when the repository holds
// none, so the theme connection is skipped rather than made on a null sender.
Controller::Shared::PCShSettings* settingsPage()
{
    for (APgController* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* settings = qobject_cast<Controller::Shared::PCShSettings*>(controller))
            return settings;
    return nullptr;
}

} // namespace

AVNACalibPage::AVNACalibPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
}

// After unloadResources() the dialogs are already null; deleting them here covers a controller
// destroyed while loaded. The taken spacer is non-null only while the preset row is hidden and the
// spacer is out of its layout, so the page owns it then.
AVNACalibPage::~AVNACalibPage()
{
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    delete _create_standards_dialog;
    _create_standards_dialog = nullptr;
    delete _taken_slot_spacer;
    _taken_slot_spacer = nullptr;
}

void AVNACalibPage::setWidgets(const Widgets& widgets)
{
    // Copied whole; the page does not own the widgets whose pointers the struct holds.
    _w = widgets;
}

void AVNACalibPage::setServices(std::unique_ptr<IVNAPageServices> services)
{
    // Takes ownership of the services; any previous services are destroyed here.
    _services = std::move(services);
}

ZData::VNA::CAL::ACalibTransfer* AVNACalibPage::loadedTransfer() const
{
    // Null before the first load and after unload, because loadResources() sets it and
    // unloadResources() clears it.
    return _calib_transfer;
}

// ---- set-up ----------------------------------------------------------------------------------------

void AVNACalibPage::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    // Base first, so the header exists before the page adds its button groups.
    APgController::initPage();
    // Without the form or any measure button no groups are made; every later use of the groups
    // checks them for null.
    if (!_ui || _w.measure.isEmpty())
        return;
    // Starting default colour comes from the first measure button; updateCalibButtonsColors()
    // later resets it from the application palette.
    _default_btn_color = _w.measure.first().second->palette().color(QPalette::Button);
    _do_group = new QButtonGroup(this);
    _remove_group = new QButtonGroup(this);
    // Non-exclusive, so each button acts on its own; the group only maps a press to the id given
    // to the button below.
    _do_group->setExclusive(false);
    _remove_group->setExclusive(false);
    // Each entry pairs a calibration type id with its button; that id identifies the button in
    // idReleased, button() and id().
    for (const auto& entry : qAsConst(_w.measure))
        _do_group->addButton(entry.second, entry.first);
    for (const auto& entry : qAsConst(_w.remove))
        _remove_group->addButton(entry.second, entry.first);
}

// ---- connections -----------------------------------------------------------------------------------

bool AVNACalibPage::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    using ZData::VNA::CAL::CalibAdjust;
    ZData::MDevice* device = &ZData::MDevice::instance();
    // UniqueConnection keeps a repeated load from connecting a slot twice.
    connect(device, &ZData::MDevice::signalStartupFinished, this, &AVNACalibPage::slotDeviceStartupFinished,
            Qt::UniqueConnection);
    connect(device, &ZData::MDevice::signalGotDeviceParam, this, &AVNACalibPage::slotGotDeviceParams,
            Qt::UniqueConnection);
    // Connected only when the services gave a kit manager in loadResources(), which the protocol
    // runs before the connections.
    if (_calib_adjust)
        connect(_calib_adjust, &CalibAdjust::signalLoadedNewStandards, this, &AVNACalibPage::slotLoadedNewStandards,
                Qt::UniqueConnection);
    if (ZData::VNA::AVNACalibration* calib = _services ? _services->calibration() : nullptr) {
        connect(calib, &ZData::VNA::AVNACalibration::signalFinishedCalibType, this,
                &AVNACalibPage::slotFinishedCalibType, Qt::UniqueConnection);
        connect(calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                &AVNACalibPage::slotFinishedCalibration, Qt::UniqueConnection);
    }
    if (ZData::VNA::AVNADataScan* ds = _services ? _services->dataScan() : nullptr)
        connect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AVNACalibPage::slotChangedUseCWMode,
                Qt::UniqueConnection);
    if (auto* settings = settingsPage())
        connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this,
                &AVNACalibPage::slotThemeChanged, Qt::UniqueConnection);
    // Base last, returning its result, as the connection hooks' protocol requires.
    return APgController::loadConnections();
}

// The transfer and the kit manager were taken from the service on load; by now the service may
// have deleted them (it unloads first), which ended those connections already.
bool AVNACalibPage::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    using ZData::VNA::CAL::CalibAdjust;
    ZData::MDevice* device = &ZData::MDevice::instance();
    // Disconnecting by sender, signal and slot does nothing when the connection was never made.
    disconnect(device, &ZData::MDevice::signalStartupFinished, this, &AVNACalibPage::slotDeviceStartupFinished);
    disconnect(device, &ZData::MDevice::signalGotDeviceParam, this, &AVNACalibPage::slotGotDeviceParams);
    if (ZData::VNA::AVNACalibration* calib = _services ? _services->calibration() : nullptr) {
        disconnect(calib, &ZData::VNA::AVNACalibration::signalFinishedCalibType, this,
                   &AVNACalibPage::slotFinishedCalibType);
        disconnect(calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                   &AVNACalibPage::slotFinishedCalibration);
    }
    if (ZData::VNA::AVNADataScan* ds = _services ? _services->dataScan() : nullptr)
        disconnect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AVNACalibPage::slotChangedUseCWMode);
    if (auto* settings = settingsPage())
        disconnect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this,
                   &AVNACalibPage::slotThemeChanged);
    // The kit manager pointer is still the one taken at load here, because unloadResources()
    // clears it only after the connections are unloaded.
    if (_calib_adjust)
        disconnect(_calib_adjust, &CalibAdjust::signalLoadedNewStandards, this, &AVNACalibPage::slotLoadedNewStandards);
    return APgController::unloadConnections();
}

bool AVNACalibPage::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    // idReleased passes the button's id, which is the calibration type set in initPage().
    if (_do_group)
        connect(_do_group, &QButtonGroup::idReleased, this, &AVNACalibPage::slotDoCalib, Qt::UniqueConnection);
    if (_remove_group)
        connect(_remove_group, &QButtonGroup::idReleased, this, &AVNACalibPage::slotRemoveCalib, Qt::UniqueConnection);
    // remove_all marks that the file and kit widgets were given; all seven are connected together
    // under that one check.
    if (_ui && _w.remove_all) {
        connect(_w.remove_all, &QPushButton::released, this, &AVNACalibPage::slotClearCalibData, Qt::UniqueConnection);
        connect(_w.download, &QPushButton::released, this, &AVNACalibPage::slotDownloadCalib, Qt::UniqueConnection);
        connect(_w.save_file, &QPushButton::released, this, &AVNACalibPage::slotCalibSaveFile, Qt::UniqueConnection);
        connect(_w.open_file, &QPushButton::released, this, &AVNACalibPage::slotCalibLoadFile, Qt::UniqueConnection);
        connect(_w.create_standards, &QPushButton::released, this, &AVNACalibPage::slotCalibCreateStandardsFile,
                Qt::UniqueConnection);
        connect(_w.open_standards_dir, &QPushButton::released, this, &AVNACalibPage::slotCalibOpenStandardsFolder,
                Qt::UniqueConnection);
        // QOverload selects the int form of currentIndexChanged.
        connect(_w.standards, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AVNACalibPage::slotUIChangedCombStandards, Qt::UniqueConnection);
    }
    // The dialogs exist only after loadResources(), which runs before the UI connections.
    if (_save_dialog)
        connect(_save_dialog, &QFileDialog::finished, this, &AVNACalibPage::slotProcessCalibSaveFile,
                Qt::UniqueConnection);
    if (_load_dialog)
        connect(_load_dialog, &QFileDialog::finished, this, &AVNACalibPage::slotProcessCalibLoadFile,
                Qt::UniqueConnection);
    if (_create_standards_dialog)
        connect(_create_standards_dialog, &QFileDialog::finished, this,
                &AVNACalibPage::slotProcessCalibCreateStandardsFile, Qt::UniqueConnection);
    return APgController::loadUIConnections();
}

bool AVNACalibPage::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_do_group)
        disconnect(_do_group, &QButtonGroup::idReleased, this, &AVNACalibPage::slotDoCalib);
    if (_remove_group)
        disconnect(_remove_group, &QButtonGroup::idReleased, this, &AVNACalibPage::slotRemoveCalib);
    if (_ui && _w.remove_all) {
        disconnect(_w.remove_all, &QPushButton::released, this, &AVNACalibPage::slotClearCalibData);
        disconnect(_w.download, &QPushButton::released, this, &AVNACalibPage::slotDownloadCalib);
        disconnect(_w.save_file, &QPushButton::released, this, &AVNACalibPage::slotCalibSaveFile);
        disconnect(_w.open_file, &QPushButton::released, this, &AVNACalibPage::slotCalibLoadFile);
        disconnect(_w.create_standards, &QPushButton::released, this, &AVNACalibPage::slotCalibCreateStandardsFile);
        disconnect(_w.open_standards_dir, &QPushButton::released, this, &AVNACalibPage::slotCalibOpenStandardsFolder);
        disconnect(_w.standards, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &AVNACalibPage::slotUIChangedCombStandards);
    }
    if (_save_dialog)
        disconnect(_save_dialog, &QFileDialog::finished, this, &AVNACalibPage::slotProcessCalibSaveFile);
    if (_load_dialog)
        disconnect(_load_dialog, &QFileDialog::finished, this, &AVNACalibPage::slotProcessCalibLoadFile);
    if (_create_standards_dialog)
        disconnect(_create_standards_dialog, &QFileDialog::finished, this,
                   &AVNACalibPage::slotProcessCalibCreateStandardsFile);
    return APgController::unloadUIConnections();
}

// ---- resources -------------------------------------------------------------------------------------

QFileDialog* AVNACalibPage::createDialog(bool save, bool existing, const QString& suffix) const
{
    // Parented to the main window; the page still deletes it itself in unloadResources() and the
    // destructor.
    auto* dialog = new QFileDialog(_parent);
    dialog->setViewMode(QFileDialog::Detail);
    // Clearing DontConfirmOverwrite keeps the overwrite confirmation on.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Save dialogs accept any file name; load dialogs accept only an existing file, e.g.
    // createDialog(false, true, suffix) gives an open dialog limited to existing files.
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The suffix is appended when the entered name has none.
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

void AVNACalibPage::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    // Base first here, the mirror of unloadResources(), which calls the base last.
    APgController::loadResources();
    // Borrowed from the services, not owned; both become null when there are no services.
    _calib_adjust = _services ? _services->calibAdjust() : nullptr;
    _calib_transfer = _services ? _services->calibTransfer() : nullptr;
    const QString suffix = QStringLiteral("cbinx");
    // Created only when absent, so a repeated load keeps the existing dialogs.
    if (!_save_dialog)
        _save_dialog = createDialog(true, false, suffix);
    if (!_load_dialog)
        _load_dialog = createDialog(false, true, suffix);
    // Inserted at position 0 of the status bar and shown; unloadResources() removes and deletes
    // it.
    if (!_calib_indicator && _ui) {
        _calib_indicator = createCalibIndicator();
        if (_calib_indicator) {
            _ui->sb_main->insertWidget(0, _calib_indicator, 0);
            _calib_indicator->show();
        }
    }
    if (!_create_standards_dialog)
        _create_standards_dialog = createDialog(true, false, QStringLiteral("yaml"));
    // Without the form or the standards box, the lists, colours and names below are not refreshed.
    if (!_ui || !_w.standards)
        return;
    // Item 0 of the standards box gets an empty string as its data.
    _w.standards->setItemData(0, QString(), Qt::UserRole);
    updateStandardsList();
    // What the page shows follows the services as they are now: no slot list left over from an
    // instrument that is gone.
    ZData::VNA::AScanDeviceParams* dp = _services ? _services->deviceParams() : nullptr;
    // getPresetsCount() returns an optional: when it holds a count, even zero, the list is
    // rebuilt. Otherwise the box is emptied, which leaves presetsAvailable() false and the preset
    // controls disabled.
    if (dp && dp->getPresetsCount()) {
        updatePresetsList();
    } else {
        // blockSignals() returns the former state, which is restored afterwards so an outer block
        // is not lifted.
        const bool blocked = _w.slot->blockSignals(true);
        _w.slot->clear();
        _w.slot->blockSignals(blocked);
        updateDeviceControls();
    }
    // A press left pending under the previous load (its services are gone) does not hold the page.
    setIdleControls();
    // The download and upload buttons go back to the palette colour, which clears a yellow left by
    // an interrupted transfer; upload only when it was given.
    Utility::UI::setButtonColor(_w.download, QApplication::palette().color(QPalette::Button));
    if (_w.upload)
        Utility::UI::setButtonColor(_w.upload, QApplication::palette().color(QPalette::Button));
    updateCalibButtonsColors();
    updateLoadedSourceName();
    // The label would stay empty until the next kit load otherwise.
    updateKitFileName();
    // Brings the main-menu button in line with the current CW mode, since the change signal
    // reports only later changes.
    if (ZData::VNA::AVNADataScan* ds = _services ? _services->dataScan() : nullptr)
        slotChangedUseCWMode(ds->isUseCWMode());
}

void AVNACalibPage::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    // Only the pointers are dropped; the objects belong to the services.
    _calib_adjust = nullptr;
    _calib_transfer = nullptr;
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    if (_calib_indicator) {
        // Taken out of the status bar before deletion when the form exists.
        if (_ui)
            _ui->sb_main->removeWidget(_calib_indicator);
        delete _calib_indicator;
        _calib_indicator = nullptr;
    }
    delete _create_standards_dialog;
    _create_standards_dialog = nullptr;
    clearStandardsList();
    // Base last, the reverse of loadResources().
    APgController::unloadResources();
}

// ---- control groups --------------------------------------------------------------------------------

QList<QWidget*> AVNACalibPage::calibButtons() const
{
    QList<QWidget*> buttons;
    // Measure and remove buttons together; a missing group adds nothing.
    for (QButtonGroup* group : {_do_group, _remove_group})
        if (group)
            for (QAbstractButton* button : group->buttons())
                buttons << button;
    return buttons;
}

QList<QWidget*> AVNACalibPage::doButtons() const
{
    QList<QWidget*> buttons;
    if (_do_group)
        for (QAbstractButton* button : _do_group->buttons())
            buttons << button;
    return buttons;
}

QList<QWidget*> AVNACalibPage::fileAndKitControls() const
{
    // Empty when the file and kit widgets were not given, so callers then do nothing.
    if (!_w.remove_all)
        return {};
    return {_w.remove_all,       _w.save_file,          _w.open_file,
            _w.create_standards, _w.open_standards_dir, _w.standards};
}

QList<QWidget*> AVNACalibPage::presetControls() const
{
    if (!_w.slot)
        return {};
    // upload may be null; setButtonsEnabled() skips null entries.
    return {_w.slot, _w.download, _w.upload};
}

void AVNACalibPage::setButtonsEnabled(const QList<QWidget*>& buttons, bool enabled)
{
    for (QWidget* button : buttons)
        if (button)
            button->setEnabled(enabled);
}

void AVNACalibPage::setButtonsColor(const QList<QWidget*>& buttons, const QColor& colour)
{
    for (QWidget* button : buttons)
        Utility::UI::setButtonColor(button, colour);
}

bool AVNACalibPage::presetsAvailable() const
{
    // Presets exist when the first item's data is a number of 1 or more. A real list stores slot
    // numbers from 1, the placeholder stores -1, and an empty box has no item; e.g. data -1 gives
    // false and data 1 gives true.
    if (!_w.slot || _w.slot->count() < 1)
        return false;
    bool ok = false;
    const qint64 value = _w.slot->itemData(0, Qt::UserRole).toLongLong(&ok);
    return ok && value >= 1;
}

int AVNACalibPage::selectedSlot() const
{
    // An empty box gives slot 0; otherwise the current item's data, e.g. 3 for the third entry, or
    // -1 for the placeholder.
    if (!_w.slot || _w.slot->count() < 1)
        return 0;
    return _w.slot->currentData(Qt::UserRole).toInt();
}

void AVNACalibPage::updateDeviceControls()
{
    // Slot box, download and upload are enabled together only when presets exist.
    setButtonsEnabled(presetControls(), presetsAvailable());
}

void AVNACalibPage::setIdleControls()
{
    if (!_ui)
        return;
    // Makes every control usable again, the preset ones only as far as presets exist; each
    // finished, refused or dropped action ends here.
    setButtonsEnabled(calibButtons(), true);
    setButtonsEnabled(fileAndKitControls(), true);
    updateDeviceControls();
}

// ---- waiting for the sweep -------------------------------------------------------------------------

// An action asked for while the sweep had a range is dropped when that range is gone by the time
// the sweep rests: the services were reloaded in between (the instrument was lost before its sweep
// came to rest), and a measurement or slot transfer meant for that instrument must not start on
// the next one. The page comes back idle from its reload.
void AVNACalibPage::deferUntilRest(std::function<void()> action)
{
    ZData::VNA::AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    QPointer<ZData::DS::ARangeSliced> range = _services ? _services->scanRange() : nullptr;
    // With no range at request time the action runs whenever the sweep rests; it is dropped only
    // when a range that existed was deleted in between, which turns the QPointer null.
    const bool had_range = !range.isNull();
    runWhenSweepRests(ds, this, [this, range, had_range, action = std::move(action)] {
        if (had_range && range.isNull()) {
            qWarning().noquote() << tag() << ">> dropped a calibration action asked for before the services reloaded";
            return;
        }
        action();
    });
}

bool AVNACalibPage::isCalibLoaded() const
{
    // Every deferred action checks this before it uses the services, so a page without services or
    // data only restores its controls.
    return _services && _services->hasCalibData();
}

// ---- standards -------------------------------------------------------------------------------------

void AVNACalibPage::slotDoCalib(int calib_type)
{
    QAbstractButton* button = _do_group ? _do_group->button(calib_type) : nullptr;
    // A missing button trips the assertion; the check below still returns when it is null.
    Z_ASSERT((button) != nullptr);
    if (!button || !_ui)
        return;
    // Calibration, file and transfer controls stay held until slotFinishedCalibType() or the
    // no-calibration path below calls setIdleControls().
    setButtonsEnabled(calibButtons(), false);
    setButtonsEnabled(fileAndKitControls(), false);
    if (_w.download)
        _w.download->setEnabled(false);
    if (_w.upload)
        _w.upload->setEnabled(false);
    qWarning().noquote() << tag() << ">> pressed do calib type: " + calibTypeText(calib_type);
    deferUntilRest([this, calib_type, button] {
        if (!isCalibLoaded()) {
            // Nothing will measure: the page must not wait for an end that never comes.
            setIdleControls();
            return;
        }
        // Yellow marks the type as measuring until slotFinishedCalibType() turns it green.
        Utility::UI::setButtonColor(button, Qt::yellow);
        _services->setupCalibration(calib_type);
        updateLoadedSourceName();
    });
}

void AVNACalibPage::slotFinishedCalibType(int calib_type)
{
    QAbstractButton* button = _do_group ? _do_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    // Controls return to idle even when the finished type has no button.
    setIdleControls();
    qInfo().noquote() << tag() << ">> finished calib type: " + calibTypeText(calib_type);
    if (button)
        Utility::UI::setButtonColor(button, Qt::green);
}

void AVNACalibPage::slotRemoveCalib(int calib_type)
{
    QAbstractButton* button = _remove_group ? _remove_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button)
        return;
    // Only the calibration buttons are held; they come back after the deferred removal whether or
    // not calibration data was loaded.
    setButtonsEnabled(calibButtons(), false);
    qWarning().noquote() << tag() << ">> pressed remove calib type: " + calibTypeText(calib_type);
    deferUntilRest([this, calib_type] {
        if (isCalibLoaded())
            _services->removeCalibration(calib_type);
        setButtonsEnabled(calibButtons(), true);
    });
}

void AVNACalibPage::slotClearCalibData()
{
    qWarning().noquote() << tag() << ">> pressed clear calibration data";
    // Nothing is disabled for a clear; afterwards every measure button takes the default colour,
    // whether or not data was reset.
    deferUntilRest([this] {
        if (isCalibLoaded())
            _services->resetCalibration();
        setButtonsColor(doButtons(), _default_btn_color);
    });
}

void AVNACalibPage::slotFinishedCalibration()
{
    // A whole calibration finished: the source name, the per-type colours and the page's own
    // reaction in onCalibrationChanged() are refreshed.
    updateLoadedSourceName();
    updateCalibButtonsColors();
    onCalibrationChanged();
}

void AVNACalibPage::updateCalibButtonsColors()
{
    // The default colour follows the current application palette, so a theme change is picked up
    // here too.
    _default_btn_color = QApplication::palette().color(QPalette::Button);
    if (!_do_group)
        return;
    for (QAbstractButton* button : _do_group->buttons()) {
        // Green for each type the services report as present, default otherwise; without services
        // every button is default.
        const bool present = _services && _services->hasCalibrationType(_do_group->id(button));
        Utility::UI::setButtonColor(button, present ? QColor(Qt::green) : _default_btn_color);
    }
}

void AVNACalibPage::updateLoadedSourceName()
{
    if (!_w.loaded_source)
        return;
    // Without services the translated "none" text is shown.
    _w.loaded_source->setText(_services ? _services->calibDisplayName() : qtTrId("nb_calib_loaded_none"));
}

// ---- device ----------------------------------------------------------------------------------------

void AVNACalibPage::slotDeviceStartupFinished()
{
    // showsDevicePresets() decides whether the slot controls are visible.
    setDevicePresetsShown(showsDevicePresets());
    updateStandardsList();
    // The list starts again from the directory; the kit in use stays selected.
    selectServiceKit();
}

void AVNACalibPage::setDevicePresetsShown(bool shown)
{
    // slot_row marks that the preset row widgets were given.
    if (!_w.slot_row)
        return;
    _w.device_title->setVisible(shown);
    _w.slot_title->setVisible(shown);
    _w.slot->setVisible(shown);
    _w.download->setVisible(shown);
    QHBoxLayout* row = _w.slot_row;
    QSpacerItem* spacer = _w.slot_spacer;
    if (!spacer)
        return;
    // The spacer is first taken out of the row, so it is never in the layout twice. While hidden
    // the page holds and owns it in _taken_slot_spacer; showing puts it back at index 1 and clears
    // the held pointer, e.g. hide then show removes, holds, reinserts at 1 and clears it.
    if (row->indexOf(spacer) >= 0)
        row->removeItem(spacer);
    _taken_slot_spacer = spacer;
    if (shown) {
        row->insertItem(1, spacer);
        _taken_slot_spacer = nullptr;
    }
}

void AVNACalibPage::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the presets count rebuilds the list; other options are logged and ignored.
    if (option == ZData::EDeviceOptions::PRESETS_COUNT)
        updatePresetsList();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void AVNACalibPage::updatePresetsList()
{
    QComboBox* slots_box = _w.slot;
    if (!slots_box)
        return;
    // Signals held while rebuilding so the box emits no index change, then restored to their
    // former state.
    const bool blocked = slots_box->blockSignals(true);
    slots_box->clear();
    ZData::VNA::AScanDeviceParams* dp = _services ? _services->deviceParams() : nullptr;
    Z_ASSERT((dp) != nullptr);
    const std::optional<quint32> count = dp ? dp->getPresetsCount() : std::nullopt;
    // No count: the box stays empty and the preset controls end up disabled.
    if (!count) {
        qWarning().noquote() << tag() << ">> failed to get presets count";
    } else if (*count >= 1) {
        // E.g. a count of 3 gives items "1", "2", "3" with data 1, 2, 3 and the first one current;
        // a count above MAX_PRESETS lists only the first MAX_PRESETS.
        quint32 listed = *count;
        if (listed > MAX_PRESETS) {
            qWarning().noquote() << tag() << ">> presets count" << *count << "is above" << MAX_PRESETS
                                 << ": listing the first" << MAX_PRESETS;
            listed = MAX_PRESETS;
        }
        QStringList texts;
        texts.reserve(int(listed));
        for (quint32 i = 1; i <= listed; ++i)
            texts << QString::number(i);
        slots_box->addItems(texts);
        for (quint32 i = 1; i <= listed; ++i)
            slots_box->setItemData(int(i - 1), QVariant::fromValue<uint>(i), Qt::UserRole);
        slots_box->setCurrentIndex(0);
    } else {
        // Zero presets: one translated placeholder with data -1, which presetsAvailable() reads as
        // no presets and slotRetranslate() translates again.
        slots_box->addItem(qtTrId("nb_pgcalib_no_calib_presets"), QVariant::fromValue<int>(-1));
    }
    slots_box->blockSignals(blocked);
    updateDeviceControls();
}

// ---- slot read -------------------------------------------------------------------------------------

void AVNACalibPage::slotDownloadCalib()
{
    if (!_ui || !_w.slot)
        return;
    // Slot box, transfer buttons and file controls are held; the calibration buttons stay enabled.
    setButtonsEnabled(presetControls(), false);
    setButtonsEnabled(fileAndKitControls(), false);
    // The slot is read at press time, so changing the box while the request waits does not alter
    // it.
    const int preset = selectedSlot();
    deferUntilRest([this, preset] {
        // A missing calibration or a refused request brings the page back to idle; an accepted one
        // leaves the controls held.
        if (!isCalibLoaded() || !_services->requestCalibData(quint16(preset)))
            setIdleControls();
    });
}

void AVNACalibPage::slotInitRequestCalibData()
{
    if (!_ui || !_w.download)
        return;
    // Marks a slot read in progress with every control held and the download button yellow, until
    // slotFinishedRequestCalibData() restores idle and the default colour.
    setButtonsEnabled(calibButtons(), false);
    setButtonsEnabled(presetControls(), false);
    setButtonsEnabled(fileAndKitControls(), false);
    updateLoadedSourceName();
    Utility::UI::setButtonColor(_w.download, Qt::yellow);
}

void AVNACalibPage::slotFinishedRequestCalibData()
{
    if (!_ui || !_w.download)
        return;
    setIdleControls();
    Utility::UI::setButtonColor(_w.download, _default_btn_color);
    updateCalibButtonsColors();
}

// ---- CW mode, theme, language ----------------------------------------------------------------------

void AVNACalibPage::slotChangedUseCWMode(bool cw_mode_enabled)
{
    // Leaving for the main menu is blocked while CW mode is on.
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

void AVNACalibPage::slotThemeChanged(int theme_index)
{
    Q_UNUSED(theme_index)
    _default_btn_color = QApplication::palette().color(QPalette::Button);
    // Calibration colours are recomputed only when the groups exist.
    if (_do_group)
        updateCalibButtonsColors();
    // Get and Send at rest take the new default too (yellow stays while a transfer runs).
    for (QPushButton* button : {_w.download, _w.upload})
        if (button && button->palette().color(QPalette::Button) != QColor(Qt::yellow))
            Utility::UI::setButtonColor(button, _default_btn_color);
}

void AVNACalibPage::updateSaveDialogFilters()
{
    if (!_save_dialog)
        return;
    const QString text = qtTrId("nb_pgcalib_calib_save_file_filters");
    const QStringList filters = Utility::ZString::splitNameFilters(text);
    // A catalogue with a single entry: offer what it has.
    if (filters.size() < 2) {
        // Fewer than two filters: the whole text is used.
        _save_dialog->setNameFilter(text);
        return;
    }
    // Two or more: only the second filter is offered and selected, e.g. a text of three filters
    // gives just the second.
    _save_dialog->setNameFilter(filters.at(1));
    _save_dialog->selectNameFilter(filters.at(1));
}

void AVNACalibPage::slotRetranslate()
{
    // Base first, which translates the header and back button.
    APgController::slotRetranslate();
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("nb_pgcalib_save_dialog_title"));
        updateSaveDialogFilters();
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("nb_pgcalib_load_dialog_title"));
        const QString text = qtTrId("nb_pgcalib_calib_load_file_filters");
        // The load dialog always gets the whole text; the chosen filter is kept by index only when
        // that index exists in the new text.
        _load_dialog->setNameFilter(text);
        const QStringList filters = Utility::ZString::splitNameFilters(text);
        const int selected = selectedLoadFilter();
        // A text with fewer filters is used whole.
        if (filters.size() >= 2 && selected >= 0 && selected < filters.size())
            _load_dialog->selectNameFilter(filters.at(selected));
    }
    // Only the placeholder item is translated again; numbered slots have no language text.
    if (_w.slot && !presetsAvailable() && _w.slot->count() > 0)
        _w.slot->setItemText(0, qtTrId("nb_pgcalib_no_calib_presets"));
    updateLoadedSourceName();
    // "no file" is a text of the language too.
    updateKitFileName();
    if (_create_standards_dialog) {
        _create_standards_dialog->setWindowTitle(qtTrId("nb_pgcalib_create_standards_dialog_title"));
        _create_standards_dialog->setNameFilter(qtTrId("nb_pgcalib_calib_standards_file_filters"));
    }
}

} // namespace Abstract
} // namespace Controller
