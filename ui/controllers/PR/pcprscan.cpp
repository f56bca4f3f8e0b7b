#include "ui/controllers/PR/pcprscan.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/zstring.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/translateregistry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/components/PR/prprocessindicator.h"
#include "ui/components/PR/prscanparamsindicator.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIntValidator>
#include <QSpinBox>
#include <QStatusBar>

#include <memory>

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;
using ZCommon::TFrequency;
using ZData::PR::DS::PRRangeSliced;

namespace Controller {
namespace PR {

namespace {

constexpr quint64 MHZ = 1000000;
constexpr int FREQ_DECIMALS = 3;
constexpr float FREQ_STEP_MHZ = 5.0f;
constexpr int EL_DELAY_MIN_PS = -9999;
constexpr int EL_DELAY_MAX_PS = 9999;
constexpr int REF_RESIST_MIN_OHM = 25;
constexpr int REF_RESIST_MAX_OHM = 100;

template <typename W, typename F>
void withBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set();
    widget->blockSignals(was_blocked);
}

void setValidatorRange(ZDoubleValidator* validator, const TFrequency& min, const TFrequency& max)
{
    if (validator)
        validator->setRange(min.toMHz(), max.toMHz());
}

QString bandwidthText(float bandwidth_hz)
{
    return Utility::ZString::engineeringText(double(bandwidth_hz), ZCore::LM::TranslateRegistry::instance().units.hertz);
}

} // namespace

PCPRScan::PCPRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRScan");
}

PCPRScan::~PCPRScan() = default;

// ---- set-up --------------------------------------------------------------------------------------

void PCPRScan::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_calib = preset ? dynamic_cast<ZData::PR::SPRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    _pr_ds = preset ? dynamic_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_dp = preset ? dynamic_cast<ZData::PR::SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_dp) != nullptr);
}

void PCPRScan::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    if (!_ui)
        return;
    for (ClampedLineEdit* field : {static_cast<ClampedLineEdit*>(_ui->le_pr_scan_start),
                                   static_cast<ClampedLineEdit*>(_ui->le_pr_scan_stop),
                                   static_cast<ClampedLineEdit*>(_ui->le_pr_scan_center),
                                   static_cast<ClampedLineEdit*>(_ui->le_pr_scan_span)}) {
        field->init();
        field->setStep(FREQ_STEP_MHZ);
    }
    _ui->le_pr_scan_el_delay_value->init();
    _ui->le_pr_scan_cw_mode_value->init();
    _ui->le_pr_scan_cw_mode_value->setStep(FREQ_STEP_MHZ);
    _ui->le_pr_scan_ref_resist_value->init();
    fillPointsList();
}

void PCPRScan::fillPointsList()
{
    QComboBox* box = _ui->comb_pr_scan_points;
    withBlocked(box, [box] {
        box->clear();
        for (int n = 100; n <= 1000; n += 100)
            box->addItem(QString::number(n), n);
    });
}

// ---- resources -----------------------------------------------------------------------------------

void PCPRScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    if (!_ui)
        return;
    _start_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_pr_scan_start);
    _ui->le_pr_scan_start->setValidator(_start_validator);
    _stop_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_pr_scan_stop);
    _ui->le_pr_scan_stop->setValidator(_stop_validator);
    _center_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_pr_scan_center);
    _ui->le_pr_scan_center->setValidator(_center_validator);
    _span_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_pr_scan_span);
    _ui->le_pr_scan_span->setValidator(_span_validator);
    _el_delay_validator = new QIntValidator(EL_DELAY_MIN_PS, EL_DELAY_MAX_PS, _ui->le_pr_scan_el_delay_value);
    _ui->le_pr_scan_el_delay_value->setValidator(_el_delay_validator);
    _cw_mode_validator = new ZDoubleValidator(0.0, 0.0, FREQ_DECIMALS, _ui->le_pr_scan_cw_mode_value);
    _ui->le_pr_scan_cw_mode_value->setValidator(_cw_mode_validator);
    _ref_resist_validator = new QIntValidator(REF_RESIST_MIN_OHM, REF_RESIST_MAX_OHM, _ui->le_pr_scan_ref_resist_value);
    _ui->le_pr_scan_ref_resist_value->setValidator(_ref_resist_validator);
    // A frequency range the instrument reported before this load still limits the CW field.
    updateCWModeLimits();

    // Normal area: index 1, after the calibration page's indicator (index 0), whichever page loads
    // first; the process indicator leads the permanent area, whose first index is the number of
    // normal widgets. The bar holds no other widgets, so both are counted from the PR indicators
    // (an index past the end would only be appended with a warning).
    QStatusBar* bar = _ui->sb_main;
    const int calib_indicators = bar->findChildren<Ui::Components::PR::PRCalibIndicator*>(QString(), Qt::FindDirectChildrenOnly).size();
    _scan_params_indicator = new Ui::Components::PR::PRScanParamsIndicator(_pr_calib, _pr_ds, _pr_dp, _parent);
    bar->insertWidget(qMin(1, calib_indicators), _scan_params_indicator, 0);
    _process_indicator = new Ui::Components::PR::PRProcessIndicator(_pr_calib, _pr_ds, _parent);
    bar->insertPermanentWidget(calib_indicators + 1, _process_indicator, 0);

    slotRangeUpdated();
}

void PCPRScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    if (_ui) {
        const auto drop = [](QLineEdit* field, auto*& validator) {
            if (!validator)
                return;
            field->setValidator(nullptr);
            delete validator;
            validator = nullptr;
        };
        drop(_ui->le_pr_scan_start, _start_validator);
        drop(_ui->le_pr_scan_stop, _stop_validator);
        drop(_ui->le_pr_scan_center, _center_validator);
        drop(_ui->le_pr_scan_span, _span_validator);
        drop(_ui->le_pr_scan_el_delay_value, _el_delay_validator);
        drop(_ui->le_pr_scan_cw_mode_value, _cw_mode_validator);
        drop(_ui->le_pr_scan_ref_resist_value, _ref_resist_validator);
        if (_scan_params_indicator)
            _ui->sb_main->removeWidget(_scan_params_indicator);
        if (_process_indicator)
            _ui->sb_main->removeWidget(_process_indicator);
    }
    delete _scan_params_indicator;
    _scan_params_indicator = nullptr;
    delete _process_indicator;
    _process_indicator = nullptr;
    APgController::unloadResources();
}

// ---- connections ---------------------------------------------------------------------------------

bool PCPRScan::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this, &PCPRScan::slotGotDeviceParams);
    if (_pr_ds) {
        // The range object is new on every load of the service; its connection ends when it is
        // deleted, so each load connects to the current one.
        if (PRRangeSliced* range = _pr_ds->getScanRange())
            connect(range, &PRRangeSliced::signalUpdated, this, &PCPRScan::slotRangeUpdated, Qt::UniqueConnection);
    }
    if (_pr_calib)
        connect(_pr_calib, &ZData::PR::SPRCalibration::signalChangedBandwidthIdx, this,
                &PCPRScan::slotChangedBandwidthIndex);
    if (_pr_ds) {
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this, &PCPRScan::slotScanChangedPostProcess);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRScan::slotChangedUseCWMode);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalCWModeEnabledSent, this, &PCPRScan::slotCWModeEnabledSent);
        // The CW state in force when the class is entered: its enable rules, and no CW switch can be
        // pending for this load.
        slotChangedUseCWMode(_pr_ds->isUseCWMode());
        slotCWModeEnabledSent();
    }
    // The scan page stays reachable in CW mode: it is where the mode is switched off.
    if (_main_menu_button)
        _main_menu_button->setEnabled(true);
    return APgController::loadConnections();
}

bool PCPRScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
               &PCPRScan::slotGotDeviceParams);
    if (_pr_calib)
        disconnect(_pr_calib, &ZData::PR::SPRCalibration::signalChangedBandwidthIdx, this,
                   &PCPRScan::slotChangedBandwidthIndex);
    if (_pr_ds) {
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this,
                   &PCPRScan::slotScanChangedPostProcess);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRScan::slotChangedUseCWMode);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalCWModeEnabledSent, this, &PCPRScan::slotCWModeEnabledSent);
    }
    return APgController::unloadConnections();
}

bool PCPRScan::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        connect(_ui->le_pr_scan_start, &QLineEdit::returnPressed, this,
                [this] { applyRangeField(_ui->le_pr_scan_start, EParseScanRangeOptions::START); });
        connect(_ui->le_pr_scan_stop, &QLineEdit::returnPressed, this,
                [this] { applyRangeField(_ui->le_pr_scan_stop, EParseScanRangeOptions::STOP); });
        connect(_ui->le_pr_scan_center, &QLineEdit::returnPressed, this,
                [this] { applyRangeField(_ui->le_pr_scan_center, EParseScanRangeOptions::CENTER); });
        connect(_ui->le_pr_scan_span, &QLineEdit::returnPressed, this,
                [this] { applyRangeField(_ui->le_pr_scan_span, EParseScanRangeOptions::SPAN); });
        connect(_ui->comb_pr_scan_points, &QComboBox::currentTextChanged, this, [this] {
            slotParseScanRangeOptions(_ui->comb_pr_scan_points->currentText(), EParseScanRangeOptions::POINTS);
        });
        connect(_ui->comb_pr_scan_band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRScan::slotCombBandwidthChanged);
        connect(_ui->le_pr_scan_el_delay_value, &QLineEdit::returnPressed, this, &PCPRScan::slotUiChangedElDelayValue);
        connect(_ui->cb_pr_scan_el_delay_enabled, &QCheckBox::stateChanged, this, &PCPRScan::slotUiChangedApplyElDelay);
        connect(_ui->le_pr_scan_cw_mode_value, &QLineEdit::returnPressed, this, &PCPRScan::slotUiChangedCWModeValue);
        connect(_ui->cb_pr_scan_cw_mode_enabled, &QCheckBox::stateChanged, this, &PCPRScan::slotUiChangedUseCWMode);
        connect(_ui->sb_pr_scan_time_avg_value, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &PCPRScan::slotUiChangedTimeAvgWindowSize);
        connect(_ui->cb_pr_scan_time_avg_enabled, &QCheckBox::stateChanged, this, &PCPRScan::slotUiChangedApplyTimeAvg);
        connect(_ui->le_pr_scan_ref_resist_value, &QLineEdit::returnPressed, this,
                &PCPRScan::slotUiChangedRefResistValue);
        connect(_ui->cb_pr_scan_ref_resist_enabled, &QCheckBox::stateChanged, this,
                &PCPRScan::slotUiChangedApplyRefResist);
    }
    return APgController::loadUIConnections();
}

bool PCPRScan::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui) {
        // Every connection from these signals to the page, the function objects included.
        disconnect(_ui->le_pr_scan_start, &QLineEdit::returnPressed, this, nullptr);
        disconnect(_ui->le_pr_scan_stop, &QLineEdit::returnPressed, this, nullptr);
        disconnect(_ui->le_pr_scan_center, &QLineEdit::returnPressed, this, nullptr);
        disconnect(_ui->le_pr_scan_span, &QLineEdit::returnPressed, this, nullptr);
        disconnect(_ui->comb_pr_scan_points, &QComboBox::currentTextChanged, this, nullptr);
        disconnect(_ui->comb_pr_scan_band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRScan::slotCombBandwidthChanged);
        disconnect(_ui->le_pr_scan_el_delay_value, &QLineEdit::returnPressed, this,
                   &PCPRScan::slotUiChangedElDelayValue);
        disconnect(_ui->cb_pr_scan_el_delay_enabled, &QCheckBox::stateChanged, this,
                   &PCPRScan::slotUiChangedApplyElDelay);
        disconnect(_ui->le_pr_scan_cw_mode_value, &QLineEdit::returnPressed, this, &PCPRScan::slotUiChangedCWModeValue);
        disconnect(_ui->cb_pr_scan_cw_mode_enabled, &QCheckBox::stateChanged, this, &PCPRScan::slotUiChangedUseCWMode);
        disconnect(_ui->sb_pr_scan_time_avg_value, QOverload<int>::of(&QSpinBox::valueChanged), this,
                   &PCPRScan::slotUiChangedTimeAvgWindowSize);
        disconnect(_ui->cb_pr_scan_time_avg_enabled, &QCheckBox::stateChanged, this,
                   &PCPRScan::slotUiChangedApplyTimeAvg);
        disconnect(_ui->le_pr_scan_ref_resist_value, &QLineEdit::returnPressed, this,
                   &PCPRScan::slotUiChangedRefResistValue);
        disconnect(_ui->cb_pr_scan_ref_resist_enabled, &QCheckBox::stateChanged, this,
                   &PCPRScan::slotUiChangedApplyRefResist);
    }
    return APgController::unloadUIConnections();
}

// ---- refresh -------------------------------------------------------------------------------------

void PCPRScan::slotRetranslate()
{
    APgController::slotRetranslate();
    retranslateBandwidthList();
}

void PCPRScan::slotRangeUpdated()
{
    Z_ASSERT((_pr_ds) != nullptr);
    PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    TFrequency min;
    TFrequency max;
    scan_range->getStartLimits(min, max);
    setValidatorRange(_start_validator, min, max);
    scan_range->getStopLimits(min, max);
    setValidatorRange(_stop_validator, min, max);
    scan_range->getCenterLimits(min, max);
    setValidatorRange(_center_validator, min, max);
    scan_range->getSpanLimits(min, max);
    setValidatorRange(_span_validator, min, max);
    updateUI();
}

void PCPRScan::updateUI()
{
    if (!_ui)
        return;
    Z_ASSERT((_pr_ds) != nullptr);
    PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range) {
        _ui->le_pr_scan_start->setValue(scan_range->getStart().toMHz(), FREQ_DECIMALS);
        _ui->le_pr_scan_stop->setValue(scan_range->getStop().toMHz(), FREQ_DECIMALS);
        _ui->le_pr_scan_center->setValue(scan_range->getCenter().toMHz(), FREQ_DECIMALS);
        _ui->le_pr_scan_span->setValue(scan_range->getSpan().toMHz(), FREQ_DECIMALS);
        QComboBox* points = _ui->comb_pr_scan_points;
        withBlocked(points, [points, scan_range] { points->setCurrentText(QString::number(scan_range->getPoints())); });
    }
    if (_pr_calib) {
        QComboBox* band = _ui->comb_pr_scan_band;
        const int idx = _pr_calib->getBandwidthIdx();
        withBlocked(band, [band, idx] {
            if (idx < band->count())
                band->setCurrentIndex(idx);
        });
    }
    updateElDelayUI();
    updateCWModeUI();
    updateTimeAvgUI();
    updateRefResistUI();
}

void PCPRScan::showRangeValues()
{
    PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    if (!_ui || !scan_range)
        return;
    const auto show = [](ClampedLineEdit* field, const TFrequency& f) {
        field->setText(field->formatDouble(f.toMHz(), FREQ_DECIMALS));
    };
    show(_ui->le_pr_scan_start, scan_range->getStart());
    show(_ui->le_pr_scan_stop, scan_range->getStop());
    show(_ui->le_pr_scan_center, scan_range->getCenter());
    show(_ui->le_pr_scan_span, scan_range->getSpan());
}

// ---- frequency range and points ------------------------------------------------------------------

bool PCPRScan::setRangeValue(EParseScanRangeOptions option, double hz)
{
    PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    const TFrequency f = TFrequency::fromHz(hz);
    switch (option) {
    case EParseScanRangeOptions::START:
        scan_range->setStart(f, true);
        return true;
    case EParseScanRangeOptions::STOP:
        scan_range->setStop(f, true);
        return true;
    case EParseScanRangeOptions::CENTER:
        scan_range->setCenter(f, true);
        return true;
    case EParseScanRangeOptions::SPAN:
        scan_range->setSpan(f, true);
        return true;
    default:
        return false;
    }
}

void PCPRScan::applyRangeField(ClampedLineEdit* field, EParseScanRangeOptions option)
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds)
        return;
    // Clamped into the field's range (the instrument's limits in MHz) before it becomes Hz.
    const std::optional<double> mhz = Ui::Components::readConfirmedNumber(field);
    if (!mhz) {
        qDebug().noquote() << tag() << ">> ignored a confirmed text that is no number: " + field->text();
        showRangeValues();
        return;
    }
    setRangeValue(option, *mhz * double(MHZ));
    updateUI();
}

void PCPRScan::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    if (quint8(option) > quint8(EParseScanRangeOptions::POINTS))
        return;
    if (option == EParseScanRangeOptions::POINTS) {
        const std::optional<qint64> points = Ui::Components::readConfirmedInteger(source_text, 0, PRRangeSliced::MAX_POINTS);
        if (points)
            deferPointsChange(int(*points));
    } else {
        const std::optional<double> mhz = Ui::Components::parseConfirmedNumber(source_text);
        if (mhz)
            setRangeValue(option, *mhz * double(MHZ));
    }
    updateUI();
}

void PCPRScan::deferPointsChange(int points)
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    _ui->comb_pr_scan_points->setEnabled(false);
    Abstract::runWhenSweepRests(_pr_ds, this, [this, points] {
        // Looked up now: the services may have been unloaded since the change was asked for.
        if (PRRangeSliced* scan_range = _pr_ds->getScanRange()) {
            scan_range->setPoints(points, true);
            _pr_ds->setIsPaused(false, true);
        }
        _ui->comb_pr_scan_points->setEnabled(!_pr_ds->isUseCWMode());
    });
}

// ---- bandwidth -----------------------------------------------------------------------------------

void PCPRScan::slotCombBandwidthChanged(int new_index)
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || new_index < 0)
        return;
    deferBandwidthChange(new_index);
}

void PCPRScan::deferBandwidthChange(int bandwidth_idx)
{
    if (!_pr_ds || !_ui)
        return;
    _ui->comb_pr_scan_band->setEnabled(false);
    Abstract::runWhenSweepRests(_pr_ds, this, [this, bandwidth_idx] {
        if (_pr_ds->getScanRange()) {
            Z_ASSERT((_pr_calib) != nullptr);
            if (_pr_calib)
                _pr_calib->setBandwidthIdx(quint8(qBound(0, bandwidth_idx, 0xFF)));
            _pr_ds->setIsPaused(false, true);
        }
        _ui->comb_pr_scan_band->setEnabled(!_pr_ds->isUseCWMode());
    });
}

void PCPRScan::slotChangedBandwidthIndex(int new_index)
{
    if (!_ui)
        return;
    QComboBox* band = _ui->comb_pr_scan_band;
    withBlocked(band, [band, new_index] {
        if (new_index < band->count())
            band->setCurrentIndex(new_index);
    });
}

void PCPRScan::fillBandwidthList()
{
    if (!_ui)
        return;
    QComboBox* band = _ui->comb_pr_scan_band;
    withBlocked(band, [this, band] {
        band->clear();
        Z_ASSERT((_pr_dp) != nullptr);
        if (!_pr_dp)
            return;
        const QVector<float>& bandwidths = _pr_dp->getBandwidths();
        for (int i = 0; i < bandwidths.size(); ++i)
            band->addItem(bandwidthText(bandwidths.at(i)), i);
        if (!bandwidths.isEmpty() && _pr_calib) {
            const int idx = _pr_calib->getBandwidthIdx();
            if (idx < band->count())
                band->setCurrentIndex(idx);
        }
    });
}

void PCPRScan::retranslateBandwidthList()
{
    if (!_ui)
        return;
    Z_ASSERT((_pr_dp) != nullptr);
    if (!_pr_dp)
        return;
    QComboBox* band = _ui->comb_pr_scan_band;
    const QVector<float>& bandwidths = _pr_dp->getBandwidths();
    for (int i = 0; i < bandwidths.size() && i < band->count(); ++i)
        band->setItemText(i, bandwidthText(bandwidths.at(i)));
}

// ---- device options ------------------------------------------------------------------------------

void PCPRScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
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

void PCPRScan::updateCWModeLimits()
{
    Z_ASSERT((_pr_dp) != nullptr);
    if (!_pr_dp || !_cw_mode_validator)
        return;
    const std::optional<quint64>& min = _pr_dp->getScanRangeMin();
    const std::optional<quint64>& max = _pr_dp->getScanRangeMax();
    if (!min || !max)
        return;
    _cw_mode_validator->setRange(TFrequency::fromHz(double(*min)).toMHz(), TFrequency::fromHz(double(*max)).toMHz());
}

// ---- post-processing groups ----------------------------------------------------------------------

void PCPRScan::slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp)
{
    switch (changing_pp) {
    case ZData::PR::EPRScanPP::REF_RESIST:
        updateRefResistUI();
        break;
    case ZData::PR::EPRScanPP::EL_DELAY:
        updateElDelayUI();
        break;
    default:
        break;
    }
}

void PCPRScan::slotUiChangedElDelayValue()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    const std::optional<qint64> ps = Ui::Components::readConfirmedInteger(
        _ui->le_pr_scan_el_delay_value->text(), EL_DELAY_MIN_PS, EL_DELAY_MAX_PS);
    if (!ps) {
        updateElDelayUI();
        return;
    }
    _pr_ds->setElDelayValue(int(*ps));
}

void PCPRScan::slotUiChangedApplyElDelay()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    _pr_ds->setElDelayEnabled(_ui->cb_pr_scan_el_delay_enabled->isChecked());
    updateElDelayUI();
}

void PCPRScan::slotUiChangedTimeAvgWindowSize()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    _pr_ds->setTimeAvgWindowSize(quint16(qBound(1, _ui->sb_pr_scan_time_avg_value->value(), 100)));
}

void PCPRScan::slotUiChangedApplyTimeAvg()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    _pr_ds->setTimeAvgEnabled(_ui->cb_pr_scan_time_avg_enabled->isChecked());
    updateTimeAvgUI();
}

void PCPRScan::slotUiChangedRefResistValue()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    // Clamped before the narrowing to 16 bits, so no text wraps around into the range.
    const std::optional<qint64> ohm = Ui::Components::readConfirmedInteger(
        _ui->le_pr_scan_ref_resist_value->text(), REF_RESIST_MIN_OHM, REF_RESIST_MAX_OHM);
    if (!ohm) {
        updateRefResistUI();
        return;
    }
    _pr_ds->setRefResistValue(quint16(*ohm));
}

void PCPRScan::slotUiChangedApplyRefResist()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    _pr_ds->setRefResistEnabled(_ui->cb_pr_scan_ref_resist_enabled->isChecked());
    updateRefResistUI();
}

void PCPRScan::updateElDelayUI()
{
    if (!_pr_ds || !_ui)
        return;
    _ui->le_pr_scan_el_delay_value->setText(QString::number(_pr_ds->getElDelayValue()));
    const bool on = _pr_ds->isElDelayEnabled();
    QCheckBox* box = _ui->cb_pr_scan_el_delay_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    _ui->le_pr_scan_el_delay_value->setEnabled(on && !_pr_ds->isUseCWMode());
}

void PCPRScan::updateTimeAvgUI()
{
    if (!_pr_ds || !_ui)
        return;
    QSpinBox* spin = _ui->sb_pr_scan_time_avg_value;
    const int window = _pr_ds->getTimeAvgWindowSize();
    withBlocked(spin, [spin, window] { spin->setValue(window); });
    const bool on = _pr_ds->isTimeAvgEnabled();
    QCheckBox* box = _ui->cb_pr_scan_time_avg_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    spin->setEnabled(on && !_pr_ds->isUseCWMode());
}

void PCPRScan::updateRefResistUI()
{
    if (!_pr_ds || !_ui)
        return;
    ClampedLineEdit* field = _ui->le_pr_scan_ref_resist_value;
    const quint16 ohm = _pr_ds->getRefResistValue();
    withBlocked(field, [field, ohm] { field->setText(QString::number(ohm)); });
    const bool on = _pr_ds->isRefResistEnabled();
    QCheckBox* box = _ui->cb_pr_scan_ref_resist_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    field->setEnabled(on);
}

// ---- continuous wave -----------------------------------------------------------------------------

void PCPRScan::slotUiChangedCWModeValue()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    const std::optional<double> mhz = Ui::Components::parseConfirmedNumber(_ui->le_pr_scan_cw_mode_value->text());
    std::optional<quint64> min;
    std::optional<quint64> max;
    if (_pr_dp) {
        min = _pr_dp->getScanRangeMin();
        max = _pr_dp->getScanRangeMax();
    }
    // Before the instrument has told its frequency range there is nothing to clamp into: a value
    // confirmed then would be a 0 Hz generator request.
    if (!mhz || !min.has_value() || !max.has_value()) {
        if (mhz)
            qWarning().noquote() << tag() << ">> CW frequency ignored: the instrument has not reported its range yet";
        ClampedLineEdit* field = _ui->le_pr_scan_cw_mode_value;
        field->setText(field->formatDouble(_pr_ds->getCWModeValue().toMHz(), FREQ_DECIMALS));
        return;
    }
    const double hz = qBound(double(min.value()), *mhz * double(MHZ), double(max.value()));
    _pr_ds->setCWModeValue(TFrequency::fromHz(hz));
    updateCWModeUI();
}

void PCPRScan::slotUiChangedUseCWMode()
{
    Z_ASSERT((_pr_ds) != nullptr);
    if (!_pr_ds || !_ui)
        return;
    QCheckBox* box = _ui->cb_pr_scan_cw_mode_enabled;
    const bool on = box->isChecked();
    if (on == _pr_ds->isUseCWMode()) {
        // Nothing to switch, so no confirmation will come.
        updateCWModeUI();
        return;
    }
    box->setEnabled(false);
    _pr_ds->setUseCWMode(on);
}

void PCPRScan::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (!_ui || !_pr_ds)
        return;
    updateCWModeUI();
    const bool e = !cw_mode_enabled;
    for (QWidget* w : std::initializer_list<QWidget*>{_ui->le_pr_scan_start, _ui->le_pr_scan_stop, _ui->le_pr_scan_center,
                                                      _ui->le_pr_scan_span, _ui->comb_pr_scan_points,
                                                      _ui->comb_pr_scan_band, _ui->cb_pr_scan_el_delay_enabled,
                                                      _ui->cb_pr_scan_time_avg_enabled})
        w->setEnabled(e);
    _ui->le_pr_scan_el_delay_value->setEnabled(e && _pr_ds->isElDelayEnabled());
    _ui->sb_pr_scan_time_avg_value->setEnabled(e && _pr_ds->isTimeAvgEnabled());
}

void PCPRScan::slotCWModeEnabledSent()
{
    if (_ui)
        _ui->cb_pr_scan_cw_mode_enabled->setEnabled(true);
}

void PCPRScan::updateCWModeUI()
{
    if (!_pr_ds || !_ui)
        return;
    _ui->le_pr_scan_cw_mode_value->setValue(_pr_ds->getCWModeValue().toMHz(), FREQ_DECIMALS);
    const bool on = _pr_ds->isUseCWMode();
    QCheckBox* box = _ui->cb_pr_scan_cw_mode_enabled;
    withBlocked(box, [box, on] { box->setChecked(on); });
    _ui->le_pr_scan_cw_mode_value->setEnabled(on);
}

} // namespace PR
} // namespace Controller
