/*
 * Implements the scan-page controller shared by the vector classes. loadResources builds the
 * validators and the status-bar indicators, loadConnections subscribes to the device manager and
 * to the objects behind _services, and loadUIConnections wires the form's widgets to the slots;
 * each step is undone by its unload counterpart. A widget slot parses confirmed text and writes it
 * into the data scan, range or calibration reached through _services, and the page then redraws
 * its widgets from that state with the update*UI methods. Programmatic widget updates run through
 * withBlocked, so showing a value does not re-enter the slot that would write it back. The leaf
 * must call setWidgets and setServices before the hooks run, and most methods check for both and
 * return early.
 */
#include "ui/controllers/abstract/avnascanpage.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/zstring.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/translateregistry.h"
#include "core/services/VNA/ascandeviceparams.h"
#include "core/services/VNA/avnacalibration.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/abstract/arangesliced.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/controllers/abstract/vnapageservices.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIntValidator>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;
using ZCommon::TFrequency;
using ZData::DS::ARangeSliced;
using ZData::VNA::AVNADataScan;

namespace Controller {
namespace Abstract {

namespace {

constexpr quint64 MHZ = 1000000;
// The same decimals as the range fields, so the CW field is formatted like the four frequency
// fields.
constexpr int FREQ_DECIMALS = ScanRangeFields::DECIMALS;
// The limits are taken from AVNADataScan, so the validators and readConfirmedInteger clamp into
// the same ranges the data scan uses.
constexpr int EL_DELAY_MIN_PS = AVNADataScan::EL_DELAY_MIN_PS;
constexpr int EL_DELAY_MAX_PS = AVNADataScan::EL_DELAY_MAX_PS;
constexpr int REF_RESIST_MIN_OHM = AVNADataScan::REF_RESIST_MIN_OHM;
constexpr int REF_RESIST_MAX_OHM = AVNADataScan::REF_RESIST_MAX_OHM;

// Runs set with the widget's signals blocked and then restores the earlier blocking state instead
// of unblocking. An outer block on the same widget therefore stays in force after a nested call.
template <typename W, typename F>
void withBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set();
    widget->blockSignals(was_blocked);
}

// Text of one bandwidth entry, built from the value in hertz and the hertz unit of the current
// translation, so the texts must be rebuilt after a language change.
QString bandwidthText(float bandwidth_hz)
{
    return Utility::ZString::engineeringText(double(bandwidth_hz), ZCore::LM::TranslateRegistry::instance().units.hertz);
}

} // namespace

AVNAScanPage::AVNAScanPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
}

// Defined here, where IVNAPageServices is a complete type, as std::unique_ptr needs for its
// deletion.
AVNAScanPage::~AVNAScanPage() = default;

// Replaces the widget set and rebuilds the range fields for it. The fields get the range through a
// lambda, so they always see the current service's range object, or null before setServices.
void AVNAScanPage::setWidgets(const Widgets& widgets)
{
    _w = widgets;
    delete _range_fields;
    _range_fields = new ScanRangeFields(_w.range, [this]() -> ZData::DS::ARangeWindow* {
        return _services ? _services->scanRange() : nullptr;
    }, this);
    // A confirmed range field refreshes the whole page, so the points list and the other groups
    // follow the reconciled range.
    connect(_range_fields, &ScanRangeFields::signalConfirmed, this, [this] { updateUI(); });
}

void AVNAScanPage::setServices(std::unique_ptr<IVNAPageServices> services)
{
    _services = std::move(services);
}

// ---- set-up --------------------------------------------------------------------------------------

void AVNAScanPage::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    // The same guard as loadUIConnections: without setWidgets there are no fields to initialise.
    if (!_range_fields || !_w.points)
        return;
    _range_fields->init();
    _w.el_delay_value->init();
    _w.cw_value->init();
    // The CW field steps by the same amount as the frequency fields.
    _w.cw_value->setStep(ScanRangeFields::STEP_MHZ);
    _w.ref_resist_value->init();
    fillPointsList();
}

void AVNAScanPage::fillPointsList()
{
    QComboBox* box = _w.points;
    if (!box)
        return;
    // Blocked so that clearing and refilling does not emit currentTextChanged into
    // slotParseScanRangeOptions.
    withBlocked(box, [box] {
        box->clear();
        // Ten entries, 100 to 1000 in steps of 100, each carrying its count as item data.
        for (int n = 100; n <= 1000; n += 100)
            box->addItem(QString::number(n), n);
    });
}

// ---- resources -----------------------------------------------------------------------------------

void AVNAScanPage::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    if (!_ui || !_range_fields)
        return;
    _range_fields->createValidators();
    // Each validator is created once per load; unloadResources deletes it and resets the pointer,
    // so the next load builds a new one.
    if (!_el_delay_validator) {
        _el_delay_validator = new QIntValidator(EL_DELAY_MIN_PS, EL_DELAY_MAX_PS, _w.el_delay_value);
        _w.el_delay_value->setValidator(_el_delay_validator);
    }
    if (!_cw_mode_validator) {
        // The range is 0 to 0 until updateCWModeLimits sets the instrument's range.
        _cw_mode_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _w.cw_value);
        _w.cw_value->setValidator(_cw_mode_validator);
    }
    if (!_ref_resist_validator) {
        _ref_resist_validator = new QIntValidator(REF_RESIST_MIN_OHM, REF_RESIST_MAX_OHM, _w.ref_resist_value);
        _w.ref_resist_value->setValidator(_ref_resist_validator);
    }
    // A frequency range the instrument reported before this load still limits the CW field.
    updateCWModeLimits();

    // Normal area: index 1, after the calibration page's indicator (index 0), whichever page loads
    // first; the process indicator leads the permanent area, whose first index is the number of
    // normal widgets. The bar holds no other widgets, so both are counted from the class's
    // indicators (an index past the end would only be appended with a warning).
    QStatusBar* bar = _ui->sb_main;
    const int calib_indicators = calibIndicatorsInBar(bar);
    if (!_scan_params_indicator) {
        _scan_params_indicator = createScanParamsIndicator();
        if (_scan_params_indicator)
            bar->insertWidget(qMin(1, calib_indicators), _scan_params_indicator, 0);
    }
    if (!_process_indicator) {
        _process_indicator = createProcessIndicator();
        if (_process_indicator)
            bar->insertPermanentWidget(calib_indicators + (_scan_params_indicator ? 1 : 0), _process_indicator, 0);
    }

    // Sets the range limits and widget values from the current range once the validators and
    // indicators exist.
    slotRangeUpdated();
}

// Releases what loadResources built, then lets the base class unload last.
void AVNAScanPage::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    if (_range_fields)
        _range_fields->deleteValidators();
    // auto*& lets one lambda handle both the QIntValidator and ZDoubleValidator members. Each
    // validator is detached from its field before it is deleted, and its pointer is reset.
    const auto drop = [](QLineEdit* field, auto*& validator) {
        if (!validator)
            return;
        if (field)
            field->setValidator(nullptr);
        delete validator;
        validator = nullptr;
    };
    drop(_w.el_delay_value, _el_delay_validator);
    drop(_w.cw_value, _cw_mode_validator);
    drop(_w.ref_resist_value, _ref_resist_validator);
    // Each indicator is removed from the bar and deleted, and its member is nulled so the next
    // loadResources creates a new one.
    for (QWidget** indicator : {&_scan_params_indicator, &_process_indicator}) {
        if (!*indicator)
            continue;
        if (_ui)
            _ui->sb_main->removeWidget(*indicator);
        delete *indicator;
        *indicator = nullptr;
    }
    APgController::unloadResources();
}

// ---- connections ---------------------------------------------------------------------------------

bool AVNAScanPage::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    // Qt::UniqueConnection keeps repeated loads from stacking duplicate connections.
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this, &AVNAScanPage::slotGotDeviceParams,
            Qt::UniqueConnection);
    if (_services) {
        // The range object is new on every load of the service: each load connects to the current
        // one (a connection ends when its range is deleted).
        if (ARangeSliced* range = _services->scanRange())
            connect(range, &ARangeSliced::signalUpdated, this, &AVNAScanPage::slotRangeUpdated, Qt::UniqueConnection);
        // A bandwidth index changed in the calibration is mirrored into the combobox by
        // slotChangedBandwidthIndex.
        if (ZData::VNA::AVNACalibration* calib = _services->calibration())
            connect(calib, &ZData::VNA::AVNACalibration::signalChangedBandwidthIdx, this,
                    &AVNAScanPage::slotChangedBandwidthIndex, Qt::UniqueConnection);
        if (AVNADataScan* ds = _services->dataScan()) {
            connect(ds, &AVNADataScan::signalChangedUseCWMode, this, &AVNAScanPage::slotChangedUseCWMode,
                    Qt::UniqueConnection);
            // The CW state in force when the class is entered.
            slotChangedUseCWMode(ds->isUseCWMode());
        }
    }
    // The scan page stays reachable in CW mode: it is where the mode is switched off.
    if (_main_menu_button)
        _main_menu_button->setEnabled(true);
    return APgController::loadConnections();
}

bool AVNAScanPage::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    // Mirrors loadConnections signal by signal, for the objects the services hold now.
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
               &AVNAScanPage::slotGotDeviceParams);
    if (_services) {
        if (ARangeSliced* range = _services->scanRange())
            disconnect(range, &ARangeSliced::signalUpdated, this, &AVNAScanPage::slotRangeUpdated);
        if (ZData::VNA::AVNACalibration* calib = _services->calibration())
            disconnect(calib, &ZData::VNA::AVNACalibration::signalChangedBandwidthIdx, this,
                       &AVNAScanPage::slotChangedBandwidthIndex);
        if (AVNADataScan* ds = _services->dataScan())
            disconnect(ds, &AVNADataScan::signalChangedUseCWMode, this, &AVNAScanPage::slotChangedUseCWMode);
    }
    return APgController::unloadConnections();
}

bool AVNAScanPage::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_range_fields && _w.points) {
        _range_fields->connectFields();
        // The lambda reads the combobox's current text and tags it as a point count, so both the
        // list and typed text take the same parse path.
        connect(_w.points, &QComboBox::currentTextChanged, this,
                [this] { slotParseScanRangeOptions(_w.points->currentText(), EParseScanRangeOptions::POINTS); });
        // QOverload picks the int variant of the overloaded currentIndexChanged signal.
        connect(_w.band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AVNAScanPage::slotCombBandwidthChanged);
        // The line edits apply only on Return, not on every keystroke. The spin box below applies
        // on every value change.
        connect(_w.el_delay_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedElDelayValue);
        connect(_w.el_delay_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedApplyElDelay);
        connect(_w.cw_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedCWModeValue);
        connect(_w.cw_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedUseCWMode);
        connect(_w.time_avg_value, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &AVNAScanPage::slotUiChangedTimeAvgWindowSize);
        connect(_w.time_avg_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedApplyTimeAvg);
        connect(_w.ref_resist_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedRefResistValue);
        connect(_w.ref_resist_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedApplyRefResist);
    }
    return APgController::loadUIConnections();
}

bool AVNAScanPage::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_range_fields && _w.points) {
        _range_fields->disconnectFields();
        // Every connection from these signals to the page, the function objects included.
        disconnect(_w.points, &QComboBox::currentTextChanged, this, nullptr);
        disconnect(_w.band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &AVNAScanPage::slotCombBandwidthChanged);
        disconnect(_w.el_delay_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedElDelayValue);
        disconnect(_w.el_delay_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedApplyElDelay);
        disconnect(_w.cw_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedCWModeValue);
        disconnect(_w.cw_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedUseCWMode);
        disconnect(_w.time_avg_value, QOverload<int>::of(&QSpinBox::valueChanged), this,
                   &AVNAScanPage::slotUiChangedTimeAvgWindowSize);
        disconnect(_w.time_avg_enabled, &QCheckBox::stateChanged, this, &AVNAScanPage::slotUiChangedApplyTimeAvg);
        disconnect(_w.ref_resist_value, &QLineEdit::returnPressed, this, &AVNAScanPage::slotUiChangedRefResistValue);
        disconnect(_w.ref_resist_enabled, &QCheckBox::stateChanged, this,
                   &AVNAScanPage::slotUiChangedApplyRefResist);
    }
    return APgController::unloadUIConnections();
}

// ---- refresh -------------------------------------------------------------------------------------

void AVNAScanPage::slotRetranslate()
{
    APgController::slotRetranslate();
    // The bandwidth texts carry a translated unit, so they are rebuilt after the base
    // retranslation.
    retranslateBandwidthList();
}

// Called when the range object changes. The data scan is only asserted; the method needs just the
// range and stops only without it.
void AVNAScanPage::slotRangeUpdated()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    ARangeSliced* scan_range = _services ? _services->scanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range || !_range_fields)
        return;
    // Limits first, then values through updateUI, so the values are shown against the range's
    // current limits.
    _range_fields->updateLimits(scan_range);
    updateUI();
}

// Redraws every group from the services: the range fields, the points, the bandwidth and the four
// option groups.
void AVNAScanPage::updateUI()
{
    if (!_ui || !_w.points)
        return;
    ARangeSliced* scan_range = _services ? _services->scanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range) {
        _range_fields->showValues(scan_range);
        QComboBox* points = _w.points;
        // Blocked so that showing the count does not fire currentTextChanged and defer a new point
        // change.
        withBlocked(points, [points, scan_range] { points->setCurrentText(QString::number(scan_range->getPoints())); });
    }
    if (ZData::VNA::AVNACalibration* calib = _services ? _services->calibration() : nullptr) {
        QComboBox* band = _w.band;
        const int idx = calib->getBandwidthIdx();
        withBlocked(band, [band, idx] {
            // An index the list does not hold yet, for example before the bandwidths are reported,
            // leaves the selection as it is.
            if (idx < band->count())
                band->setCurrentIndex(idx);
        });
    }
    updateElDelayUI();
    updateCWModeUI();
    updateTimeAvgUI();
    updateRefResistUI();
}

// ---- frequency range and points ------------------------------------------------------------------

void AVNAScanPage::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    // Rejects enum values above POINTS (4) that came in by a cast.
    if (quint8(option) > quint8(EParseScanRangeOptions::POINTS))
        return;
    if (option == EParseScanRangeOptions::POINTS) {
        ARangeSliced* scan_range = _services ? _services->scanRange() : nullptr;
        // Without a range object the cap is 1000, the largest entry of the points list.
        const int max_points = scan_range ? scan_range->getMaxPoints() : 1000;
        // Non-numeric text yields nothing; a number is clamped, so "1500" against a maximum of
        // 1000 defers a change to 1000 points.
        const std::optional<qint64> points = Ui::Components::readConfirmedInteger(source_text, 0, max_points);
        if (points)
            deferPointsChange(int(*points));
    } else {
        // The cast below maps by number, so ScanRangeFields::EField must number START to SPAN as 0
        // to 3 in this order. Example: "12.5" becomes 12 500 000 Hz.
        const std::optional<double> mhz = Ui::Components::parseConfirmedNumber(source_text);
        ARangeSliced* scan_range = _services ? _services->scanRange() : nullptr;
        Z_ASSERT((scan_range) != nullptr);
        if (mhz)
            ScanRangeFields::applyTo(scan_range, ScanRangeFields::EField(quint8(option)),
                                     TFrequency::fromHz(*mhz * double(MHZ)));
    }
    // Runs on failure too, so a rejected text is replaced by the current values.
    updateUI();
}

void AVNAScanPage::deferPointsChange(int points)
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.points)
        return;
    // The list stays disabled until the handler runs, so the user cannot pick another count
    // meanwhile.
    _w.points->setEnabled(false);
    runWhenSweepRests(ds, this, [this, ds, points] {
        // Looked up now: the services may have been unloaded since the change was asked for.
        if (ARangeSliced* scan_range = _services->scanRange()) {
            scan_range->setPoints(points, true);
            // Resumes the sweep with the new count.
            ds->setIsPaused(false, true);
        }
        // Re-enabled only outside CW mode, matching slotChangedUseCWMode.
        _w.points->setEnabled(!ds->isUseCWMode());
    });
}

// ---- bandwidth -----------------------------------------------------------------------------------

void AVNAScanPage::slotCombBandwidthChanged(int new_index)
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    // A combobox emptied by fillBandwidthList reports index -1, which is not a bandwidth.
    if (!ds || new_index < 0)
        return;
    deferBandwidthChange(new_index);
}

void AVNAScanPage::deferBandwidthChange(int bandwidth_idx)
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_w.band)
        return;
    _w.band->setEnabled(false);
    runWhenSweepRests(ds, this, [this, ds, bandwidth_idx] {
        if (_services->scanRange()) {
            Z_ASSERT((_services->calibration()) != nullptr);
            // Bounded before the narrowing to 8 bits, so an index of 300 becomes 255 instead of
            // wrapping to 44.
            _services->setBandwidthIdx(quint8(qBound(0, bandwidth_idx, 0xFF)));
            ds->setIsPaused(false, true);
        }
        // As for the points list, the combobox stays disabled while CW mode is on.
        _w.band->setEnabled(!ds->isUseCWMode());
    });
}

// Mirrors a bandwidth index that the calibration reports.
void AVNAScanPage::slotChangedBandwidthIndex(int new_index)
{
    QComboBox* band = _w.band;
    if (!band)
        return;
    // Blocked so the mirrored index does not loop back into slotCombBandwidthChanged and defer
    // another change.
    withBlocked(band, [band, new_index] {
        if (new_index < band->count())
            band->setCurrentIndex(new_index);
    });
}

// Rebuilds the list from the device's bandwidths, with each entry's position as its item data,
// then reselects the calibration's index.
void AVNAScanPage::fillBandwidthList()
{
    QComboBox* band = _w.band;
    if (!band)
        return;
    withBlocked(band, [this, band] {
        band->clear();
        ZData::VNA::AScanDeviceParams* dp = _services ? _services->deviceParams() : nullptr;
        Z_ASSERT((dp) != nullptr);
        if (!dp)
            return;
        const QVector<float>& bandwidths = dp->getBandwidths();
        for (int i = 0; i < bandwidths.size(); ++i)
            band->addItem(bandwidthText(bandwidths.at(i)), i);
        ZData::VNA::AVNACalibration* calib = _services->calibration();
        if (!bandwidths.isEmpty() && calib) {
            const int idx = calib->getBandwidthIdx();
            if (idx < band->count())
                band->setCurrentIndex(idx);
        }
    });
}

// Changes only the entry texts, leaving indexes, data and selection as they are, and stops at the
// shorter of the two lists.
void AVNAScanPage::retranslateBandwidthList()
{
    if (!_w.band)
        return;
    ZData::VNA::AScanDeviceParams* dp = _services ? _services->deviceParams() : nullptr;
    Z_ASSERT((dp) != nullptr);
    if (!dp)
        return;
    QComboBox* band = _w.band;
    const QVector<float>& bandwidths = dp->getBandwidths();
    for (int i = 0; i < bandwidths.size() && i < band->count(); ++i)
        band->setItemText(i, bandwidthText(bandwidths.at(i)));
}

// ---- device options ------------------------------------------------------------------------------

void AVNAScanPage::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the scan range and bandwidth options concern this page; other options are logged and
    // ignored.
    switch (option) {
    case ZData::EDeviceOptions::SCAN_RANGE:
        updateCWModeLimits();
        break;
    case ZData::EDeviceOptions::BANDWIDTH:
        fillBandwidthList();
        break;
    default:
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
        break;
    }
}

// Sets the CW validator to the instrument's frequency range, converted from hertz to megahertz.
void AVNAScanPage::updateCWModeLimits()
{
    ZData::VNA::AScanDeviceParams* dp = _services ? _services->deviceParams() : nullptr;
    Z_ASSERT((dp) != nullptr);
    // Before loadResources there is no validator; loadResources calls this again once it has built
    // one.
    if (!dp || !_cw_mode_validator)
        return;
    const std::optional<quint64>& min = dp->getScanRangeMin();
    const std::optional<quint64>& max = dp->getScanRangeMax();
    // Until both ends are reported the validator keeps its range, which is 0 to 0 after a first
    // load.
    if (!min || !max)
        return;
    _cw_mode_validator->setRange(TFrequency::fromHz(double(*min)).toMHz(), TFrequency::fromHz(double(*max)).toMHz());
}

// ---- post-processing groups ----------------------------------------------------------------------

void AVNAScanPage::postProcessChanged(quint16 bit)
{
    // Only the delay and resistance bits have a group to redraw; other bits change nothing here.
    switch (bit) {
    case AVNADataScan::PP_REF_RESIST:
        updateRefResistUI();
        break;
    case AVNADataScan::PP_EL_DELAY:
        updateElDelayUI();
        break;
    default:
        break;
    }
}

void AVNAScanPage::slotUiChangedElDelayValue()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.el_delay_value)
        return;
    const std::optional<qint64> ps =
        Ui::Components::readConfirmedInteger(_w.el_delay_value->text(), EL_DELAY_MIN_PS, EL_DELAY_MAX_PS);
    // Non-numeric text puts the stored delay back into the field.
    if (!ps) {
        updateElDelayUI();
        return;
    }
    ds->setElDelayValue(int(*ps));
}

void AVNAScanPage::slotUiChangedApplyElDelay()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.el_delay_enabled)
        return;
    ds->setElDelayEnabled(_w.el_delay_enabled->isChecked());
    updateElDelayUI();
}

void AVNAScanPage::slotUiChangedTimeAvgWindowSize()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.time_avg_value)
        return;
    // Bounded to 1..100 before the narrowing to 16 bits.
    ds->setTimeAvgWindowSize(quint16(qBound(1, _w.time_avg_value->value(), 100)));
}

void AVNAScanPage::slotUiChangedApplyTimeAvg()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.time_avg_enabled)
        return;
    ds->setTimeAvgEnabled(_w.time_avg_enabled->isChecked());
    updateTimeAvgUI();
}

void AVNAScanPage::slotUiChangedRefResistValue()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.ref_resist_value)
        return;
    // Clamped before the narrowing to 16 bits, so no text wraps around into the range.
    const std::optional<qint64> ohm =
        Ui::Components::readConfirmedInteger(_w.ref_resist_value->text(), REF_RESIST_MIN_OHM, REF_RESIST_MAX_OHM);
    if (!ohm) {
        updateRefResistUI();
        return;
    }
    ds->setRefResistValue(quint16(*ohm));
}

void AVNAScanPage::slotUiChangedApplyRefResist()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.ref_resist_enabled)
        return;
    ds->setRefResistEnabled(_w.ref_resist_enabled->isChecked());
    updateRefResistUI();
}

void AVNAScanPage::updateElDelayUI()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_w.el_delay_value)
        return;
    _w.el_delay_value->setText(QString::number(ds->getElDelayValue()));
    const bool on = ds->isElDelayEnabled();
    QCheckBox* box = _w.el_delay_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    // The value is editable only while the delay is on and CW mode is off.
    _w.el_delay_value->setEnabled(on && !ds->isUseCWMode());
}

void AVNAScanPage::updateTimeAvgUI()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_w.time_avg_value)
        return;
    QSpinBox* spin = _w.time_avg_value;
    const int window = ds->getTimeAvgWindowSize();
    withBlocked(spin, [spin, window] { spin->setValue(window); });
    const bool on = ds->isTimeAvgEnabled();
    QCheckBox* box = _w.time_avg_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    // Example: with averaging on, a class whose averaging follows CW, and CW on, the spin box is
    // disabled.
    spin->setEnabled(on && !(timeAverageFollowsCW() && ds->isUseCWMode()));
}

void AVNAScanPage::updateRefResistUI()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_w.ref_resist_value)
        return;
    ClampedLineEdit* field = _w.ref_resist_value;
    const quint16 ohm = ds->getRefResistValue();
    withBlocked(field, [field, ohm] { field->setText(QString::number(ohm)); });
    const bool on = ds->isRefResistEnabled();
    QCheckBox* box = _w.ref_resist_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    // Unlike the other groups, the resistance field does not depend on CW mode.
    field->setEnabled(on);
}

// ---- continuous wave -----------------------------------------------------------------------------

void AVNAScanPage::slotUiChangedCWModeValue()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.cw_value)
        return;
    const std::optional<double> mhz = Ui::Components::parseConfirmedNumber(_w.cw_value->text());
    std::optional<quint64> min;
    std::optional<quint64> max;
    if (ZData::VNA::AScanDeviceParams* dp = _services->deviceParams()) {
        min = dp->getScanRangeMin();
        max = dp->getScanRangeMax();
    }
    // Before the instrument has told its frequency range there is nothing to clamp into: a value
    // confirmed then would be a 0 Hz generator request.
    if (!mhz || !min.has_value() || !max.has_value()) {
        if (mhz)
            qWarning().noquote() << tag() << ">> CW frequency ignored: the instrument has not reported its range yet";
        ClampedLineEdit* field = _w.cw_value;
        // The field shows the stored CW frequency again.
        field->setText(field->formatDouble(ds->getCWModeValue().toMHz(), FREQ_DECIMALS));
        return;
    }
    // Example: with a reported range of 1 to 100 MHz, a typed 150 is stored as 100 MHz.
    const double hz = qBound(double(min.value()), *mhz * double(MHZ), double(max.value()));
    ds->setCWModeValue(TFrequency::fromHz(hz));
    updateCWModeUI();
}

void AVNAScanPage::slotUiChangedUseCWMode()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    Z_ASSERT((ds) != nullptr);
    if (!ds || !_w.cw_enabled)
        return;
    const bool on = _w.cw_enabled->isChecked();
    // A box already in the service's state, such as after a redraw, needs no switch.
    if (on == ds->isUseCWMode()) {
        // Nothing to switch, so no confirmation will come.
        updateCWModeUI();
        return;
    }
    // The hook runs before the service is told, so the leaf sees the request first.
    onCWSwitchRequested();
    // The widgets follow when the data scan reports the new state through signalChangedUseCWMode.
    _services->setUseCWMode(on);
}

void AVNAScanPage::slotChangedUseCWMode(bool cw_mode_enabled)
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_range_fields || !_w.points)
        return;
    updateCWModeUI();
    // e is true outside CW mode; the sweep controls are enabled only then.
    const bool e = !cw_mode_enabled;
    _range_fields->setEnabled(e);
    for (QWidget* w : std::initializer_list<QWidget*>{_w.points, _w.band, _w.el_delay_enabled})
        w->setEnabled(e);
    // The delay value also needs its check box on, as in updateElDelayUI.
    _w.el_delay_value->setEnabled(e && ds->isElDelayEnabled());
    // Only classes whose time averaging follows CW lock those controls.
    if (timeAverageFollowsCW()) {
        _w.time_avg_enabled->setEnabled(e);
        _w.time_avg_value->setEnabled(e && ds->isTimeAvgEnabled());
    }
}

// Shows the stored CW frequency and state.
void AVNAScanPage::updateCWModeUI()
{
    AVNADataScan* ds = _services ? _services->dataScan() : nullptr;
    if (!ds || !_w.cw_value)
        return;
    _w.cw_value->setValue(ds->getCWModeValue().toMHz(), FREQ_DECIMALS);
    const bool on = ds->isUseCWMode();
    QCheckBox* box = _w.cw_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    // The CW frequency field is editable only while CW mode is on.
    _w.cw_value->setEnabled(on);
}

} // namespace Abstract
} // namespace Controller
