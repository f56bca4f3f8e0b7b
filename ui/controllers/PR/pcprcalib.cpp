#include "ui/controllers/PR/pcprcalib.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/ui.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/abstract/sweeprest.h"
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


using ZData::PR::EPRScanChannels;
using ZData::PR::CAL::EPRCalibrationType;

namespace Controller {
namespace PR {

namespace {

constexpr int CALIB_TYPE_IDS[] = {int(EPRCalibrationType::OPEN), int(EPRCalibrationType::SHORT),
                                  int(EPRCalibrationType::LOAD), int(EPRCalibrationType::THROUGH)};

QString calibTypeName(int calib_type)
{
    return EnumPrinter::toString(EPRCalibrationType(quint8(calib_type)));
}

Controller::Shared::PCShSettings* settingsPage()
{
    for (Abstract::APgController* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* settings = qobject_cast<Controller::Shared::PCShSettings*>(controller))
            return settings;
    return nullptr;
}

} // namespace

PCPRCalib::PCPRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRCalib");
}

PCPRCalib::~PCPRCalib()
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

// ---- set-up ----------------------------------------------------------------------------------------

void PCPRCalib::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_calib = preset ? qobject_cast<ZData::PR::SPRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_dp = preset ? qobject_cast<ZData::PR::SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_dp) != nullptr);
}

void PCPRCalib::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    if (!_ui)
        return;
    _ui->b_pr_calib_upload->hide();
    _default_btn_color = _ui->b_pr_calib_do_open->palette().color(QPalette::Button);

    _do_group = new QButtonGroup(this);
    _remove_group = new QButtonGroup(this);
    _do_group->setExclusive(false);
    _remove_group->setExclusive(false);
    QPushButton* const do_buttons[] = {_ui->b_pr_calib_do_open, _ui->b_pr_calib_do_short, _ui->b_pr_calib_do_load,
                                       _ui->b_pr_calib_do_through};
    QPushButton* const remove_buttons[] = {_ui->b_pr_calib_remove_open, _ui->b_pr_calib_remove_short,
                                           _ui->b_pr_calib_remove_load, _ui->b_pr_calib_remove_through};
    for (int i = 0; i < 4; ++i)
        _do_group->addButton(do_buttons[i], CALIB_TYPE_IDS[i]);
    for (int i = 0; i < 4; ++i)
        _remove_group->addButton(remove_buttons[i], CALIB_TYPE_IDS[i]);
}

// ---- connections -----------------------------------------------------------------------------------

bool PCPRCalib::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    using ZData::PR::CAL::PRCalibAdjust;
    using ZData::PR::CAL::PRCalibTransfer;
    ZData::MDevice* device = &ZData::MDevice::instance();
    connect(device, &ZData::MDevice::signalStartupFinished, this, &PCPRCalib::slotDeviceStartupFinished);
    connect(device, &ZData::MDevice::signalGotDeviceParam, this, &PCPRCalib::slotGotDeviceParams);
    if (_pr_calib_transfer) {
        connect(_pr_calib_transfer, &PRCalibTransfer::signalInitRequestCalibData, this,
                &PCPRCalib::slotInitRequestCalibData);
        connect(_pr_calib_transfer, &PRCalibTransfer::signalFinishedRequestCalibData, this,
                &PCPRCalib::slotFinishedRequestCalibData);
        connect(_pr_calib_transfer, &PRCalibTransfer::signalFailedRequestCalibData, this,
                &PCPRCalib::slotFinishedRequestCalibData);
    }
    if (_pr_calib_adjust)
        connect(_pr_calib_adjust, &PRCalibAdjust::signalLoadedNewStandards, this, &PCPRCalib::slotLoadedNewStandards);
    if (_pr_calib) {
        connect(_pr_calib, &ZData::PR::SPRCalibration::signalFinishedCalibType, this,
                &PCPRCalib::slotFinishedCalibType);
        connect(_pr_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                &PCPRCalib::slotFinishedCalibration);
    }
    if (_pr_ds) {
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                &PCPRCalib::slotChangedActiveScanChannel);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRCalib::slotChangedUseCWMode);
    }
    if (auto* settings = settingsPage())
        connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this, &PCPRCalib::slotThemeChanged,
                Qt::UniqueConnection);
    return APgController::loadConnections();
}

// The transfer and the kit manager are taken from the service on load; by now the service may have
// deleted them (it unloads first), which ended those connections already.
bool PCPRCalib::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    using ZData::PR::CAL::PRCalibAdjust;
    using ZData::PR::CAL::PRCalibTransfer;
    ZData::MDevice* device = &ZData::MDevice::instance();
    disconnect(device, &ZData::MDevice::signalStartupFinished, this, &PCPRCalib::slotDeviceStartupFinished);
    disconnect(device, &ZData::MDevice::signalGotDeviceParam, this, &PCPRCalib::slotGotDeviceParams);
    if (_pr_calib) {
        disconnect(_pr_calib, &ZData::PR::SPRCalibration::signalFinishedCalibType, this,
                   &PCPRCalib::slotFinishedCalibType);
        disconnect(_pr_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                   &PCPRCalib::slotFinishedCalibration);
    }
    if (_pr_ds) {
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                   &PCPRCalib::slotChangedActiveScanChannel);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRCalib::slotChangedUseCWMode);
    }
    if (auto* settings = settingsPage())
        disconnect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this,
                   &PCPRCalib::slotThemeChanged);
    if (_pr_calib_transfer) {
        disconnect(_pr_calib_transfer, &PRCalibTransfer::signalInitRequestCalibData, this,
                   &PCPRCalib::slotInitRequestCalibData);
        disconnect(_pr_calib_transfer, &PRCalibTransfer::signalFinishedRequestCalibData, this,
                   &PCPRCalib::slotFinishedRequestCalibData);
        disconnect(_pr_calib_transfer, &PRCalibTransfer::signalFailedRequestCalibData, this,
                   &PCPRCalib::slotFinishedRequestCalibData);
    }
    if (_pr_calib_adjust)
        disconnect(_pr_calib_adjust, &PRCalibAdjust::signalLoadedNewStandards, this,
                   &PCPRCalib::slotLoadedNewStandards);
    return APgController::unloadConnections();
}

bool PCPRCalib::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_do_group)
        connect(_do_group, &QButtonGroup::idReleased, this, &PCPRCalib::slotDoCalib);
    if (_remove_group)
        connect(_remove_group, &QButtonGroup::idReleased, this, &PCPRCalib::slotRemoveCalib);
    if (_ui) {
        connect(_ui->b_pr_calib_remove_all, &QPushButton::released, this, &PCPRCalib::slotClearCalibData);
        connect(_ui->b_pr_calib_download, &QPushButton::released, this, &PCPRCalib::slotDownloadCalib);
        connect(_ui->b_pr_calib_save_file, &QPushButton::released, this, &PCPRCalib::slotCalibSaveFile);
        connect(_ui->b_pr_calib_open_file, &QPushButton::released, this, &PCPRCalib::slotCalibLoadFile);
        connect(_ui->b_pr_calib_create_standards, &QPushButton::released, this,
                &PCPRCalib::slotCalibCreateStandardsFile);
        connect(_ui->b_pr_calib_open_standards_dir, &QPushButton::released, this,
                &PCPRCalib::slotCalibOpenStandardsFolder);
        connect(_ui->comb_pr_calib_standards, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRCalib::slotUIChangedCombStandards);
    }
    if (_save_dialog)
        connect(_save_dialog, &QFileDialog::finished, this, &PCPRCalib::slotProcessCalibSaveFile);
    if (_load_dialog)
        connect(_load_dialog, &QFileDialog::finished, this, &PCPRCalib::slotProcessCalibLoadFile);
    if (_create_standards_dialog)
        connect(_create_standards_dialog, &QFileDialog::finished, this,
                &PCPRCalib::slotProcessCalibCreateStandardsFile);
    return APgController::loadUIConnections();
}

bool PCPRCalib::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_do_group)
        disconnect(_do_group, &QButtonGroup::idReleased, this, &PCPRCalib::slotDoCalib);
    if (_remove_group)
        disconnect(_remove_group, &QButtonGroup::idReleased, this, &PCPRCalib::slotRemoveCalib);
    if (_ui) {
        disconnect(_ui->b_pr_calib_remove_all, &QPushButton::released, this, &PCPRCalib::slotClearCalibData);
        disconnect(_ui->b_pr_calib_download, &QPushButton::released, this, &PCPRCalib::slotDownloadCalib);
        disconnect(_ui->b_pr_calib_save_file, &QPushButton::released, this, &PCPRCalib::slotCalibSaveFile);
        disconnect(_ui->b_pr_calib_open_file, &QPushButton::released, this, &PCPRCalib::slotCalibLoadFile);
        disconnect(_ui->b_pr_calib_create_standards, &QPushButton::released, this,
                   &PCPRCalib::slotCalibCreateStandardsFile);
        disconnect(_ui->b_pr_calib_open_standards_dir, &QPushButton::released, this,
                   &PCPRCalib::slotCalibOpenStandardsFolder);
        disconnect(_ui->comb_pr_calib_standards, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRCalib::slotUIChangedCombStandards);
    }
    if (_save_dialog)
        disconnect(_save_dialog, &QFileDialog::finished, this, &PCPRCalib::slotProcessCalibSaveFile);
    if (_load_dialog)
        disconnect(_load_dialog, &QFileDialog::finished, this, &PCPRCalib::slotProcessCalibLoadFile);
    if (_create_standards_dialog)
        disconnect(_create_standards_dialog, &QFileDialog::finished, this,
                   &PCPRCalib::slotProcessCalibCreateStandardsFile);
    return APgController::unloadUIConnections();
}

// ---- resources -------------------------------------------------------------------------------------

QFileDialog* PCPRCalib::createDialog(bool save, bool existing, const QString& suffix) const
{
    auto* dialog = new QFileDialog(_parent);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

void PCPRCalib::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    _pr_calib_adjust = _pr_calib ? _pr_calib->getCalibAdjust() : nullptr;
    _pr_calib_transfer = _pr_calib ? _pr_calib->getCalibTransfer() : nullptr;
    const QString suffix = QStringLiteral("cbinx");
    if (!_save_dialog)
        _save_dialog = createDialog(true, false, suffix);
    if (!_load_dialog)
        _load_dialog = createDialog(false, true, suffix);
    if (!_pr_calib_indicator && _ui) {
        _pr_calib_indicator = new Ui::Components::PR::PRCalibIndicator(_pr_calib, _pr_ds, _parent);
        _ui->sb_main->insertWidget(0, _pr_calib_indicator, 0);
        _pr_calib_indicator->show();
    }
    if (!_create_standards_dialog)
        _create_standards_dialog = createDialog(true, false, QStringLiteral("yaml"));
    if (!_ui)
        return;
    _ui->comb_pr_calib_standards->setItemData(0, QString(), Qt::UserRole);
    updateStandardsList();
    // What the page shows follows the services as they are now: no preset list left over from an
    // instrument that is gone.
    if (_pr_dp && _pr_dp->getPresetsCount()) {
        updatePresetsList();
    } else {
        const bool blocked = _ui->comb_pr_calib_slot->blockSignals(true);
        _ui->comb_pr_calib_slot->clear();
        _ui->comb_pr_calib_slot->blockSignals(blocked);
        updatePresetControls();
    }
    // A press left pending under the previous load (its services are gone) does not hold the page.
    setIdleControls();
    Utility::UI::setButtonColor(_ui->b_pr_calib_download, QApplication::palette().color(QPalette::Button));
    updateCalibButtonsColors();
    updateLoadedSourceName();
    // The label would stay empty until the next kit load otherwise.
    updateKitFileName();
    if (_pr_ds)
        slotChangedUseCWMode(_pr_ds->isUseCWMode());
}

void PCPRCalib::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    _pr_calib_adjust = nullptr;
    _pr_calib_transfer = nullptr;
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    if (_pr_calib_indicator) {
        if (_ui)
            _ui->sb_main->removeWidget(_pr_calib_indicator);
        delete _pr_calib_indicator;
        _pr_calib_indicator = nullptr;
    }
    delete _create_standards_dialog;
    _create_standards_dialog = nullptr;
    clearStandardsList();
    APgController::unloadResources();
}

// ---- control groups --------------------------------------------------------------------------------

QList<QWidget*> PCPRCalib::calibButtons() const
{
    QList<QWidget*> buttons;
    for (QButtonGroup* group : {_do_group, _remove_group})
        if (group)
            for (QAbstractButton* button : group->buttons())
                buttons << button;
    return buttons;
}

QList<QWidget*> PCPRCalib::doButtons() const
{
    QList<QWidget*> buttons;
    if (_do_group)
        for (QAbstractButton* button : _do_group->buttons())
            buttons << button;
    return buttons;
}

QList<QWidget*> PCPRCalib::fileAndKitControls() const
{
    if (!_ui)
        return {};
    return {_ui->b_pr_calib_save_file, _ui->b_pr_calib_open_file, _ui->b_pr_calib_create_standards,
            _ui->b_pr_calib_open_standards_dir, _ui->comb_pr_calib_standards};
}

QList<QWidget*> PCPRCalib::presetControls() const
{
    if (!_ui)
        return {};
    return {_ui->comb_pr_calib_slot, _ui->b_pr_calib_download, _ui->b_pr_calib_upload};
}

void PCPRCalib::setButtonsEnabled(const QList<QWidget*>& buttons, bool enabled)
{
    for (QWidget* button : buttons)
        if (button)
            button->setEnabled(enabled);
}

void PCPRCalib::setButtonsColor(const QList<QWidget*>& buttons, const QColor& colour)
{
    for (QWidget* button : buttons)
        Utility::UI::setButtonColor(button, colour);
}

bool PCPRCalib::presetsAvailable() const
{
    if (!_ui || _ui->comb_pr_calib_slot->count() < 1)
        return false;
    bool ok = false;
    const qint64 value = _ui->comb_pr_calib_slot->itemData(0, Qt::UserRole).toLongLong(&ok);
    return ok && value >= 0;
}

void PCPRCalib::updatePresetControls()
{
    setButtonsEnabled(presetControls(), presetsAvailable());
}

void PCPRCalib::setIdleControls()
{
    if (!_ui)
        return;
    setButtonsEnabled(calibButtons(), true);
    _ui->b_pr_calib_remove_all->setEnabled(true);
    setButtonsEnabled(fileAndKitControls(), true);
    updatePresetControls();
}

// ---- waiting for the sweep -------------------------------------------------------------------------

// An action asked for while the sweep had a range is dropped when that range is gone by the time
// the sweep rests: the PR services were reloaded in between (the instrument was lost before its
// sweep came to rest), and a measurement or read-out meant for that instrument must not start on
// the next one. The page comes back idle from its reload.
void PCPRCalib::deferUntilRest(std::function<void()> action)
{
    QPointer<ZData::PR::DS::PRRangeSliced> range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    const bool had_range = !range.isNull();
    Abstract::runWhenSweepRests(_pr_ds, this, [this, range, had_range, action = std::move(action)] {
        if (had_range && range.isNull()) {
            qWarning().noquote() << tag() << ">> dropped a calibration action asked for before the services reloaded";
            return;
        }
        action();
    });
}

bool PCPRCalib::isCalibLoaded() const
{
    return _pr_calib && _pr_calib->getCalibData();
}

// ---- standards -------------------------------------------------------------------------------------

void PCPRCalib::slotDoCalib(int calib_type)
{
    QAbstractButton* button = _do_group ? _do_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button || !_ui)
        return;
    setButtonsEnabled(calibButtons(), false);
    _ui->b_pr_calib_remove_all->setEnabled(false);
    _ui->b_pr_calib_download->setEnabled(false);
    _ui->b_pr_calib_upload->setEnabled(false);
    setButtonsEnabled(fileAndKitControls(), false);
    qWarning().noquote() << tag() << ">> pressed do calib type: " + calibTypeName(calib_type);
    deferUntilRest([this, calib_type, button] {
        if (!isCalibLoaded()) {
            // Nothing will measure: the page must not wait for an end that never comes.
            setIdleControls();
            return;
        }
        Utility::UI::setButtonColor(button, Qt::yellow);
        _pr_calib->setupCalibration(EPRCalibrationType(quint8(calib_type)));
        updateLoadedSourceName();
    });
}

void PCPRCalib::slotFinishedCalibType(int calib_type)
{
    QAbstractButton* button = _do_group ? _do_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    setIdleControls();
    qInfo().noquote() << tag() << ">> finished calib type: " + calibTypeName(calib_type);
    if (button)
        Utility::UI::setButtonColor(button, Qt::green);
}

void PCPRCalib::slotRemoveCalib(int calib_type)
{
    QAbstractButton* button = _remove_group ? _remove_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button)
        return;
    setButtonsEnabled(calibButtons(), false);
    qWarning().noquote() << tag() << ">> pressed remove calib type: " + calibTypeName(calib_type);
    deferUntilRest([this, calib_type] {
        if (isCalibLoaded())
            _pr_calib->removeCalibration(EPRCalibrationType(quint8(calib_type)));
        setButtonsEnabled(calibButtons(), true);
    });
}

void PCPRCalib::slotClearCalibData()
{
    qWarning().noquote() << tag() << ">> pressed clear calibration data";
    deferUntilRest([this] {
        if (isCalibLoaded())
            _pr_calib->resetCalibration();
        setButtonsColor(doButtons(), _default_btn_color);
    });
}

void PCPRCalib::slotFinishedCalibration()
{
    updateLoadedSourceName();
    updateCalibButtonsColors();
}

void PCPRCalib::updateCalibButtonsColors()
{
    _default_btn_color = QApplication::palette().color(QPalette::Button);
    if (!_do_group)
        return;
    const ZData::PR::CAL::PRCalibData* data = _pr_calib ? _pr_calib->getCalibData() : nullptr;
    for (int id : CALIB_TYPE_IDS) {
        const bool present = data && data->hasCalibrationType(EPRCalibrationType(quint8(id)));
        Utility::UI::setButtonColor(_do_group->button(id), present ? QColor(Qt::green) : _default_btn_color);
    }
}

void PCPRCalib::updateLoadedSourceName()
{
    if (!_ui)
        return;
    const ZData::PR::CAL::PRCalibData* data = _pr_calib ? _pr_calib->getCalibData() : nullptr;
    _ui->l_pr_calib_loaded_source_name->setText(data ? data->displayName() : qtTrId("nb_calib_loaded_none"));
}

void PCPRCalib::slotChangedActiveScanChannel(EPRScanChannels new_channel)
{
    updateCalibTypesVisibility(new_channel);
}

void PCPRCalib::updateCalibTypesVisibility(EPRScanChannels channel)
{
    if (!_ui)
        return;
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
    default:
        return;
    }
    for (QWidget* button : {_ui->b_pr_calib_do_open, _ui->b_pr_calib_remove_open, _ui->b_pr_calib_do_short,
                            _ui->b_pr_calib_remove_short, _ui->b_pr_calib_do_load, _ui->b_pr_calib_remove_load})
        button->setVisible(reflection);
    for (QWidget* button : {_ui->b_pr_calib_do_through, _ui->b_pr_calib_remove_through})
        button->setVisible(transmission);
}

// ---- device ----------------------------------------------------------------------------------------

void PCPRCalib::slotDeviceStartupFinished()
{
    const bool shown = ZData::MDevice::instance().deviceInfo().type() != quint16(ZData::EDeviceTypes::LINNET);
    setDevicePresetsShown(shown);
    updateStandardsList();
}

void PCPRCalib::setDevicePresetsShown(bool shown)
{
    if (!_ui)
        return;
    _ui->l_pr_calib_device_calib_title->setVisible(shown);
    _ui->l_pr_calib_slot_title->setVisible(shown);
    _ui->comb_pr_calib_slot->setVisible(shown);
    _ui->b_pr_calib_download->setVisible(shown);
    QHBoxLayout* row = _ui->hl_pr_calib_slot;
    QSpacerItem* spacer = _ui->pr_calib_slot_spacer;
    if (!spacer)
        return;
    if (row->indexOf(spacer) >= 0)
        row->removeItem(spacer);
    _taken_slot_spacer = spacer;
    if (shown) {
        row->insertItem(1, spacer);
        _taken_slot_spacer = nullptr;
    }
}

void PCPRCalib::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::PRESETS_COUNT)
        updatePresetsList();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void PCPRCalib::updatePresetsList()
{
    if (!_ui)
        return;
    QComboBox* slots_box = _ui->comb_pr_calib_slot;
    const bool blocked = slots_box->blockSignals(true);
    slots_box->clear();
    Z_ASSERT((_pr_dp) != nullptr);
    const std::optional<quint32> count = _pr_dp ? _pr_dp->getPresetsCount() : std::nullopt;
    if (!count) {
        qWarning().noquote() << tag() << ">> failed to get presets count";
    } else if (*count >= 1) {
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
        slots_box->addItem(qtTrId("nb_pgcalib_no_calib_presets"), QVariant::fromValue<int>(-1));
    }
    slots_box->blockSignals(blocked);
    updatePresetControls();
}

// ---- preset read-out -------------------------------------------------------------------------------

void PCPRCalib::slotDownloadCalib()
{
    if (!_ui)
        return;
    _ui->b_pr_calib_download->setEnabled(false);
    _ui->comb_pr_calib_slot->setEnabled(false);
    _ui->b_pr_calib_remove_all->setEnabled(false);
    _ui->b_pr_calib_upload->setEnabled(false);
    setButtonsEnabled(fileAndKitControls(), false);
    const QVariant value = _ui->comb_pr_calib_slot->currentData(Qt::UserRole);
    const int preset = _ui->comb_pr_calib_slot->count() > 0 ? value.toInt() : 0;
    deferUntilRest([this, preset] {
        ZData::PR::CAL::PRCalibTransfer* transfer = _pr_calib ? _pr_calib->getCalibTransfer() : nullptr;
        if (!transfer || !isCalibLoaded()) {
            setIdleControls();
            return;
        }
        transfer->setTargetCalibIdx(quint16(preset));
        transfer->initRequestCalibData();
    });
}

void PCPRCalib::slotInitRequestCalibData()
{
    if (!_ui)
        return;
    setButtonsEnabled(calibButtons(), false);
    setButtonsEnabled(presetControls(), false);
    _ui->b_pr_calib_remove_all->setEnabled(false);
    setButtonsEnabled(fileAndKitControls(), false);
    updateLoadedSourceName();
    Utility::UI::setButtonColor(_ui->b_pr_calib_download, Qt::yellow);
}

void PCPRCalib::slotFinishedRequestCalibData()
{
    if (!_ui)
        return;
    setIdleControls();
    Utility::UI::setButtonColor(_ui->b_pr_calib_download, _default_btn_color);
    updateCalibButtonsColors();
}

// ---- CW mode, theme, language ----------------------------------------------------------------------

void PCPRCalib::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

void PCPRCalib::slotThemeChanged(int theme_index)
{
    Q_UNUSED(theme_index)
    _default_btn_color = QApplication::palette().color(QPalette::Button);
    if (_do_group)
        updateCalibButtonsColors();
    // Get at rest takes the new default too (yellow stays while a read-out runs).
    if (_ui && _ui->b_pr_calib_download->palette().color(QPalette::Button) != QColor(Qt::yellow))
        Utility::UI::setButtonColor(_ui->b_pr_calib_download, _default_btn_color);
}

void PCPRCalib::updateSaveDialogFilters()
{
    if (!_save_dialog)
        return;
    const QString text = qtTrId("nb_pgcalib_calib_save_file_filters");
    const QStringList filters = Utility::ZString::splitNameFilters(text);
    // A catalogue with a single entry: offer what it has.
    if (filters.size() < 2) {
        _save_dialog->setNameFilter(text);
        return;
    }
    _save_dialog->setNameFilter(filters.at(1));
    _save_dialog->selectNameFilter(filters.at(1));
}

void PCPRCalib::slotRetranslate()
{
    APgController::slotRetranslate();
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("nb_pgcalib_save_dialog_title"));
        updateSaveDialogFilters();
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("nb_pgcalib_load_dialog_title"));
        const QString text = qtTrId("nb_pgcalib_calib_load_file_filters");
        _load_dialog->setNameFilter(text);
        const QStringList filters = Utility::ZString::splitNameFilters(text);
        if (filters.size() >= 2)
            _load_dialog->selectNameFilter(filters.at(1));
    }
    if (_ui && !presetsAvailable() && _ui->comb_pr_calib_slot->count() > 0)
        _ui->comb_pr_calib_slot->setItemText(0, qtTrId("nb_pgcalib_no_calib_presets"));
    updateLoadedSourceName();
    // "no file" is a text of the language too.
    updateKitFileName();
    if (_create_standards_dialog) {
        _create_standards_dialog->setWindowTitle(qtTrId("nb_pgcalib_create_standards_dialog_title"));
        _create_standards_dialog->setNameFilter(qtTrId("nb_pgcalib_calib_standards_file_filters"));
    }
}

} // namespace PR
} // namespace Controller
