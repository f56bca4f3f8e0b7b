/*
 * Runs the SSA generator page, with its mode box, RF output level box, target frequency field and
 * through-calibration buttons. The calibration, data scan and device params come from the SSA
 * preset; loadConnections ties the device, generator, calibration and link-close signals to the
 * page. Each control change is written to the generator, and the generator's change signals show
 * the value back in the control with its signals blocked, so the two never loop.
 * Through-calibration actions wait for the sweep to rest, under _pending_actions; deleting and
 * remaking that object on unload, on a link close and at each refresh is how waiting actions are
 * dropped.
 */
#include "ui/controllers/SSA/pcssagenerator.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/ui.h"
#include "core/common/modules/zstring.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/translateregistry.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/components/clampedlineedit.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QPushButton>
#include <QStackedWidget>

using ZData::SSA::DS::SSAScanGenerator;

namespace Controller {
namespace SSA {

namespace {

// Converts the field's MHz into the Hz that TFrequency::fromHz takes: 2400.5 MHz becomes
// 2400500000 Hz.
constexpr double HZ_PER_MHZ = 1000000.0;
// Three decimals of a MHz value is kHz resolution, used both for display and by the validator.
constexpr int FREQ_DECIMALS = 3;
constexpr float FREQ_STEP_MHZ = 5.0f;
// Page indexes of sw_ssa_gen_options: the frequency page in most modes, the calibration page in
// S21.
constexpr int STACK_FREQ = 0;
constexpr int STACK_CALIB = 1;

QString levelText(qint8 level_dbm)
{
    // Builds one level label: the formatted level, a space, then the translated dBm unit, so
    // labels follow the current language.
    return Utility::ZString::formatInt(level_dbm, true, true) + QLatin1Char(' ')
        + ZCore::LM::TranslateRegistry::instance().units.decibel_milli_watt;
}

void setCurrentBlocked(QComboBox* box, int index)
{
    const bool was_blocked = box->blockSignals(true);
    // An index at or past the item count becomes -1, so with three items an index of 5 shows
    // nothing instead of a stale item.
    box->setCurrentIndex(index < box->count() ? index : -1);
    // The earlier block state is restored, not cleared, so a call inside fillRFOCombo, where
    // signals are already blocked, leaves them blocked.
    box->blockSignals(was_blocked);
}

} // namespace

PCSSAGenerator::PCSSAGenerator(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCSSAGenerator");
    // A child of the page, so it is deleted with the page even when never recreated.
    _pending_actions = new QObject(this);
}

PCSSAGenerator::~PCSSAGenerator() = default;

// ---- set-up --------------------------------------------------------------------------------------

void PCSSAGenerator::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_calib = preset ? dynamic_cast<ZData::SSA::SSSACalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_ssa_calib) != nullptr);
    _ssa_ds = preset ? dynamic_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_dp = preset ? dynamic_cast<ZData::SSA::SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_ssa_dp) != nullptr);
}

void PCSSAGenerator::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    if (!_ui)
        return;
    // The button's colour before any calibration colouring is kept, so updateThroughCalibButtons
    // can restore it when no calibration is set.
    _idle_button_color = _ui->b_ssa_gen_do_through->palette().color(QPalette::Current, QPalette::Button);
    _ui->le_ssa_gen_target_freq->init();
    _ui->le_ssa_gen_target_freq->setStep(FREQ_STEP_MHZ);
}

bool PCSSAGenerator::load()
{
    // The page is refreshed only when this load turns connections on, not when load is called on
    // an already loaded page.
    const bool was_loaded = _connections_loaded;
    const bool loaded = APgController::load();
    // The services are loaded by now, with a new generator: show it.
    if (!was_loaded && _connections_loaded)
        refreshFromServices();
    return loaded;
}

SSAScanGenerator* PCSSAGenerator::generator() const
{
    // Both pointers are checked at each call because the data scan can hand out a new generator;
    // callers treat a null result as "do nothing".
    Z_ASSERT((_ssa_ds) != nullptr);
    SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
    Z_ASSERT((scan_generator) != nullptr);
    return scan_generator;
}

// ---- resources -----------------------------------------------------------------------------------

void PCSSAGenerator::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // The validator is made once per load; its range stays 0 to 0 until slotChangedFreqMinMax sets
    // the generator's limits.
    if (!_ui || _target_freq_validator)
        return;
    _target_freq_validator = new Ui::Components::ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_ssa_gen_target_freq);
    _ui->le_ssa_gen_target_freq->setValidator(_target_freq_validator);
}

void PCSSAGenerator::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    if (_target_freq_validator) {
        // The field drops the validator before it is deleted, so it never keeps a pointer to a
        // deleted object.
        if (_ui)
            _ui->le_ssa_gen_target_freq->setValidator(nullptr);
        delete _target_freq_validator;
        _target_freq_validator = nullptr;
    }
    APgController::unloadResources();
}

// ---- connections ---------------------------------------------------------------------------------

bool PCSSAGenerator::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    ZData::MDevice& device = ZData::MDevice::instance();
    // Qt::UniqueConnection makes repeated loads harmless for these member-function connections.
    connect(&device, &ZData::MDevice::signalGotDeviceParam, this, &PCSSAGenerator::slotGotDeviceParams,
            Qt::UniqueConnection);
    connect(&device, &ZData::MDevice::signalFinishedParsingDeviceParams, this,
            &PCSSAGenerator::slotFinishedParsingDeviceParams, Qt::UniqueConnection);
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &PCSSAGenerator::slotPostDeviceStartup,
            Qt::UniqueConnection);
    if (SSAScanGenerator* scan_generator = generator()) {
        connect(scan_generator, &SSAScanGenerator::signalModeChanged, this, &PCSSAGenerator::slotChangedMode,
                Qt::UniqueConnection);
        connect(scan_generator, &SSAScanGenerator::signalRFOIndexChanged, this, &PCSSAGenerator::slotChangedRFOIndex,
                Qt::UniqueConnection);
        connect(scan_generator, &SSAScanGenerator::signalTargetFreqChanged, this,
                &PCSSAGenerator::slotChangedTargetFreq, Qt::UniqueConnection);
        connect(scan_generator, &SSAScanGenerator::signalAllowedRFOIndexesChanged, this,
                &PCSSAGenerator::slotAllowedRFOIndexesChanged, Qt::UniqueConnection);
        connect(scan_generator, &SSAScanGenerator::signalFreqMinMaxChanged, this,
                &PCSSAGenerator::slotChangedFreqMinMax, Qt::UniqueConnection);
    }
    if (_ssa_calib)
        connect(_ssa_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                &PCSSAGenerator::slotFinishedCalibration, Qt::UniqueConnection);
    // A through action waiting for the sweep never outlives the link it was asked on.
    if (_link_connections.isEmpty()) {
        _link_connections << connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
                                     [this] { refreshFromServices(); });
        _link_connections << connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
                                     [this] { refreshFromServices(); });
    }
    return APgController::loadConnections();
}

bool PCSSAGenerator::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    ZData::MDevice& device = ZData::MDevice::instance();
    disconnect(&device, &ZData::MDevice::signalGotDeviceParam, this, &PCSSAGenerator::slotGotDeviceParams);
    disconnect(&device, &ZData::MDevice::signalFinishedParsingDeviceParams, this,
               &PCSSAGenerator::slotFinishedParsingDeviceParams);
    disconnect(&device, &ZData::MDevice::signalStartupFinished, this, &PCSSAGenerator::slotPostDeviceStartup);
    // The generator's connections end with it; while it lives on, nothing of it reaches the page.
    if (SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr)
        disconnect(scan_generator, nullptr, this, nullptr);
    if (_ssa_calib)
        disconnect(_ssa_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                   &PCSSAGenerator::slotFinishedCalibration);
    for (const QMetaObject::Connection& connection : qAsConst(_link_connections))
        disconnect(connection);
    _link_connections.clear();
    // Deleting the holder drops any through action still waiting for the sweep, and an empty one
    // is made for the next load.
    delete _pending_actions;
    _pending_actions = new QObject(this);
    return APgController::unloadConnections();
}

bool PCSSAGenerator::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        connect(_ui->comb_ssa_gen_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSAGenerator::slotUiModeChanged, Qt::UniqueConnection);
        connect(_ui->b_ssa_gen_do_through, &QAbstractButton::released, this, &PCSSAGenerator::slotDoThroughCalib,
                Qt::UniqueConnection);
        connect(_ui->b_ssa_gen_remove_through, &QAbstractButton::released, this,
                &PCSSAGenerator::slotRemoveThroughCalib, Qt::UniqueConnection);
        connect(_ui->le_ssa_gen_target_freq, &QLineEdit::returnPressed, this, &PCSSAGenerator::slotUiTargetFreqChanged,
                Qt::UniqueConnection);
        connect(_ui->comb_ssa_gen_rfo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSAGenerator::slotUiRFOIndexChanged, Qt::UniqueConnection);
    }
    return APgController::loadUIConnections();
}

bool PCSSAGenerator::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui) {
        disconnect(_ui->comb_ssa_gen_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSAGenerator::slotUiModeChanged);
        disconnect(_ui->b_ssa_gen_do_through, &QAbstractButton::released, this, &PCSSAGenerator::slotDoThroughCalib);
        disconnect(_ui->b_ssa_gen_remove_through, &QAbstractButton::released, this,
                   &PCSSAGenerator::slotRemoveThroughCalib);
        disconnect(_ui->le_ssa_gen_target_freq, &QLineEdit::returnPressed, this,
                   &PCSSAGenerator::slotUiTargetFreqChanged);
        disconnect(_ui->comb_ssa_gen_rfo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSAGenerator::slotUiRFOIndexChanged);
    }
    return APgController::unloadUIConnections();
}

// ---- refresh -------------------------------------------------------------------------------------

void PCSSAGenerator::updateUI()
{
    // Mode goes first because it enables the level box and the field; the allowed levels are
    // marked before the current one is shown.
    slotChangedMode();
    slotAllowedRFOIndexesChanged();
    slotChangedRFOIndex();
    slotChangedTargetFreq();
}

void PCSSAGenerator::refreshFromServices()
{
    // Drops waiting actions first, since after a link close or reload they would act on a sweep
    // that no longer matches.
    delete _pending_actions;
    _pending_actions = new QObject(this);
    if (!_ui)
        return;
    // Both controls may still be disabled from a mode change or through action that will not be
    // answered any more; re-enabling them here unfreezes the page.
    _ui->comb_ssa_gen_mode->setEnabled(true);
    _ui->b_ssa_gen_do_through->setEnabled(true);
    if (_ssa_ds && _ssa_ds->getScanGenerator())
        updateUI();
    updateThroughCalibButtons();
}

void PCSSAGenerator::slotRetranslate()
{
    APgController::slotRetranslate();
    retranslateRFOCombo();
}

void PCSSAGenerator::slotPostDeviceStartup()
{
    updateUI();
    updateThroughCalibButtons();
}

// ---- device options ------------------------------------------------------------------------------

void PCSSAGenerator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the RF output option rebuilds the level list; any other option is only logged.
    if (option == ZData::EDeviceOptions::RF_OUTPUT)
        fillRFOCombo();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void PCSSAGenerator::fillRFOCombo()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_ssa_gen_rfo;
    // Signals are blocked while the box is cleared and refilled, so no interim index reaches the
    // generator as a level change.
    const bool was_blocked = box->blockSignals(true);
    box->clear();
    Z_ASSERT((_ssa_dp) != nullptr);
    const QVector<qint8> levels = _ssa_dp ? _ssa_dp->getRFOutputs() : QVector<qint8>();
    if (!levels.isEmpty()) {
        // Each item's data is its position, so a combo index and a generator RFO index are the
        // same number.
        for (int i = 0; i < levels.size(); ++i)
            box->addItem(levelText(levels.at(i)), i);
        // Nothing is shown until the generator's own index is applied; an empty level list leaves
        // the box empty.
        box->setCurrentIndex(-1);
        if (_ssa_ds && _ssa_ds->getScanGenerator()) {
            slotChangedRFOIndex();
            // The generator may have rebuilt its allowed levels before this list was made.
            slotAllowedRFOIndexesChanged();
        }
    }
    box->blockSignals(was_blocked);
}

void PCSSAGenerator::retranslateRFOCombo()
{
    Z_ASSERT((_ssa_dp) != nullptr);
    if (!_ui || !_ssa_dp)
        return;
    QComboBox* box = _ui->comb_ssa_gen_rfo;
    const QVector<qint8>& levels = _ssa_dp->getRFOutputs();
    // Only the texts change, and only up to the shorter of the level list and the box, so the
    // selection and enabled states stay.
    for (int i = 0; i < levels.size() && i < box->count(); ++i)
        box->setItemText(i, levelText(levels.at(i)));
}

void PCSSAGenerator::slotFinishedParsingDeviceParams()
{
    Z_ASSERT((_ssa_dp) != nullptr);
    if (!_ssa_dp)
        return;
    const bool has_levels = !_ssa_dp->getRFOutputs().isEmpty();
    // The page is hidden on an instrument without output levels and shown again when one has them.
    setPageVisible(has_levels);
    if (!has_levels) {
        // No RFO option this time: no list of an earlier instrument stays behind.
        fillRFOCombo();
        // The generator is sent to the DISABLED mode so it does not keep a mode from the earlier
        // instrument.
        slotUiModeChanged(int(ZData::SSA::ESSAGeneratorMode::DISABLED));
    }
}

// ---- mode ----------------------------------------------------------------------------------------

void PCSSAGenerator::slotUiModeChanged(int new_index)
{
    if (new_index < 0 || !_ui)
        return;
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator)
        return;
    // The mode box stays disabled until slotChangedMode reports the generator's answer and enables
    // it again.
    _ui->comb_ssa_gen_mode->setEnabled(false);
    // The index is clamped to 255 before being narrowed to quint8.
    scan_generator->setMode(quint8(qMin(new_index, 0xFF)));
}

void PCSSAGenerator::slotChangedMode()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_ui)
        return;
    _ui->comb_ssa_gen_mode->setEnabled(true);
    // An out-of-range mode from the generator leaves the box empty rather than on a wrong entry.
    setCurrentBlocked(_ui->comb_ssa_gen_mode, scan_generator->getMode());
    const bool enabled = scan_generator->isEnabled();
    // The level box and the frequency field are usable only while the generator reports itself
    // enabled.
    _ui->comb_ssa_gen_rfo->setEnabled(enabled);
    _ui->le_ssa_gen_target_freq->setEnabled(enabled);
    const bool s21 = scan_generator->getMode() == quint8(ZData::SSA::ESSAGeneratorMode::S21);
    _ui->sw_ssa_gen_options->setCurrentIndex(s21 ? STACK_CALIB : STACK_FREQ);
}

// ---- output level --------------------------------------------------------------------------------

void PCSSAGenerator::slotUiRFOIndexChanged(int new_index)
{
    if (new_index < 0)
        return;
    // Negative indexes from a cleared box are ignored; others are clamped to 255 and sent to the
    // generator.
    if (SSAScanGenerator* scan_generator = generator())
        scan_generator->setRFOIndex(quint8(qMin(new_index, 0xFF)));
}

void PCSSAGenerator::slotChangedRFOIndex()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_ui)
        return;
    setCurrentBlocked(_ui->comb_ssa_gen_rfo, scan_generator->getRFOIndex());
}

void PCSSAGenerator::slotAllowedRFOIndexesChanged()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_ui)
        return;
    QComboBox* box = _ui->comb_ssa_gen_rfo;
    const QByteArray& allowed = scan_generator->getAllowedRFOIndexes();
    // The allowed list holds one byte per allowed index: with bytes {0, 2} and four items, items 0
    // and 2 are enabled, 1 and 3 disabled.
    for (int i = 0; i < box->count(); ++i)
        Utility::UI::setComboBoxItemEnabled(box, i, allowed.contains(char(quint8(i))));
}

// ---- target frequency ----------------------------------------------------------------------------

void PCSSAGenerator::slotUiTargetFreqChanged()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_ui)
        return;
    Ui::Components::ZFreqLineEdit* field = _ui->le_ssa_gen_target_freq;
    // Read only on Return; a value that is no confirmed number gives an empty result and the
    // branch below.
    const std::optional<double> mhz = Ui::Components::readConfirmedNumber(field);
    if (!mhz) {
        // No number: nothing changes, the field shows the target again (also while focused).
        qDebug().noquote() << tag() << ">> ignored a target frequency that is no number: " + field->text();
        field->setText(field->formatDouble(scan_generator->getTargetFreq().toMHz(), FREQ_DECIMALS));
        return;
    }
    // The generator gets the value in Hz and answers through signalTargetFreqChanged, which
    // rewrites the field.
    scan_generator->setTargetFreq(ZCommon::TFrequency::fromHz(*mhz * HZ_PER_MHZ));
}

void PCSSAGenerator::slotChangedTargetFreq()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_ui)
        return;
    _ui->le_ssa_gen_target_freq->setValue(scan_generator->getTargetFreq().toMHz(), FREQ_DECIMALS);
}

void PCSSAGenerator::slotChangedFreqMinMax()
{
    SSAScanGenerator* scan_generator = generator();
    if (!scan_generator || !_target_freq_validator)
        return;
    // The validator takes its limits in MHz; before loadResources has made it, the limits are not
    // applied.
    _target_freq_validator->setRange(scan_generator->getFreqMin().toMHz(), scan_generator->getFreqMax().toMHz());
}

// ---- through calibration -------------------------------------------------------------------------

void PCSSAGenerator::whenSweepRests(std::function<void()> action)
{
    ZData::SSA::SSSADataScan* ds = _ssa_ds;
    Z_ASSERT((ds) != nullptr);
    if (!ds)
        return;
    Abstract::runWhenSweepRests(
        ds, _pending_actions, [ds] { ds->requestRewind(ZData::SSA::ESSARangeNo::FIRST); }, std::move(action));
}

void PCSSAGenerator::slotDoThroughCalib()
{
    if (!_ui)
        return;
    // Both buttons stay disabled until the calibration finishes or the page is refreshed, so a
    // second press cannot queue a second action.
    _ui->b_ssa_gen_do_through->setEnabled(false);
    _ui->b_ssa_gen_remove_through->setEnabled(false);
    qWarning().noquote() << tag() << ">> pressed do through calib";
    whenSweepRests([this] {
        // Yellow marks a calibration in progress; updateThroughCalibButtons turns the button green
        // or back to its idle colour when it finishes.
        Utility::UI::setButtonColor(_ui->b_ssa_gen_do_through, QColor(Qt::yellow));
        Z_ASSERT((_ssa_calib) != nullptr);
        if (_ssa_calib)
            _ssa_calib->setupCalibration();
    });
}

void PCSSAGenerator::slotRemoveThroughCalib()
{
    if (!_ui)
        return;
    _ui->b_ssa_gen_do_through->setEnabled(false);
    _ui->b_ssa_gen_remove_through->setEnabled(false);
    qWarning().noquote() << tag() << ">> pressed remove through calib";
    whenSweepRests([this] {
        Z_ASSERT((_ssa_calib) != nullptr);
        if (_ssa_calib)
            _ssa_calib->removeCalibration();
    });
}

void PCSSAGenerator::slotFinishedCalibration()
{
    // Only the do button is re-enabled here; the remove button follows whether a calibration now
    // exists.
    if (_ui)
        _ui->b_ssa_gen_do_through->setEnabled(true);
    updateThroughCalibButtons();
}

void PCSSAGenerator::updateThroughCalibButtons()
{
    Z_ASSERT((_ssa_calib) != nullptr);
    if (!_ssa_calib || !_ui)
        return;
    const bool calibrated = _ssa_calib->isCalibrated();
    // Green means calibrated; otherwise the colour saved in initPage returns, and removing is
    // allowed only while calibrated.
    Utility::UI::setButtonColor(_ui->b_ssa_gen_do_through, calibrated ? QColor(Qt::green) : _idle_button_color);
    _ui->b_ssa_gen_remove_through->setEnabled(calibrated);
}

} // namespace SSA
} // namespace Controller
