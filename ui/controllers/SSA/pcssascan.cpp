/*
 * Drives the SSA scan page: start, stop, center and span fields plus the bandwidth, RF input and
 * scan mode combos, all acting on the scan range of the selected SSA chart view. The window's view
 * selection binds the page to that view's range through connectScanRange, and the range's signals
 * refresh the fields and combos. A combo pick disables the combo and is applied only once the
 * sweep rests, through runWhenSweepRests with _pending_changes as context. Deleting that context
 * drops every waiting change; this happens on first load, on unload and when a link closes.
 * Bandwidth and RF input items are rebuilt from the device params as each option arrives.
 */
#include "ui/controllers/SSA/pcssascan.h"

#include "charts/SSA/zssachartview.h"
#include "core/common/enumprinter.h"
#include "core/common/modules/zstring.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/translateregistry.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "ui/components/confirmednumber.h"
#include "ui/controllers/abstract/scanrangefields.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QThread>

using ZData::SSA::DS::SSARangeSliced;

namespace Controller {
namespace SSA {

namespace {

// Fields are in MHz: 2400.5 becomes 2 400 500 000 Hz before TFrequency::fromHz.
constexpr double HZ_PER_MHZ = 1000000.0;

QString bandwidthText(float bandwidth_hz)
{
    // The unit is fetched from the registry on every call, so retranslation picks up the current
    // language.
    return Utility::ZString::engineeringText(double(bandwidth_hz), ZCore::LM::TranslateRegistry::instance().units.hertz);
}

QString levelText(qint8 level_db)
{
    return Utility::ZString::formatInt(level_db, true, true) + QLatin1Char(' ')
        + ZCore::LM::TranslateRegistry::instance().units.decibel;
}

} // namespace

PCSSAScan::PCSSAScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCSSAScan");
    // The context exists from construction, so deferChange always has one, even before the first
    // load.
    _pending_changes = new QObject(this);
    // Without a form there are no range fields, and every step that checks _range_fields does
    // nothing.
    if (!_ui)
        return;
    const Abstract::ScanRangeFields::Fields fields{_ui->le_ssa_scan_start, _ui->le_ssa_scan_stop,
                                                   _ui->le_ssa_scan_center, _ui->le_ssa_scan_span};
    // ScanRangeFields calls this getter whenever it needs the range; it returns null while no view
    // is bound.
    _range_fields = new Abstract::ScanRangeFields(fields, [this]() -> ZData::DS::ARangeWindow* {
        Z_ASSERT((_selected_chartview) != nullptr);
        return targetRange();
    }, this);
    // After a confirmed field edit the page shows the range again, combos included.
    connect(_range_fields, &Abstract::ScanRangeFields::signalConfirmed, this, [this] { updateUI(); });
}

PCSSAScan::~PCSSAScan() = default;

ZChart::SSA::ZSSAChartView* PCSSAScan::selectedChartView() const
{
    return _selected_chartview.data();
}

SSARangeSliced* PCSSAScan::boundScanRange() const
{
    return _scan_range.data();
}

// ---- set-up --------------------------------------------------------------------------------------

void PCSSAScan::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_ds = preset ? dynamic_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_dp = preset ? dynamic_cast<ZData::SSA::SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_ssa_dp) != nullptr);
}

void PCSSAScan::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    if (_range_fields)
        _range_fields->init();
}

bool PCSSAScan::load()
{
    // Taken before the base load so the binding below runs only on the step from unloaded to
    // loaded, not on repeated load calls.
    const bool was_loaded = _connections_loaded;
    const bool loaded = APgController::load();
    if (!was_loaded && _connections_loaded) {
        // The services are loaded by now (with new ranges): bind to the view the window has
        // selected, if it is one of ours, and show the combos enabled.
        auto* view = _parent ? qobject_cast<ZChart::SSA::ZSSAChartView*>(_parent->selectedChartView()) : nullptr;
        // When the window's selection is no SSA view, the pointer is cleared and targetRange then
        // returns null.
        if (view)
            slotSelectedNewChartView();
        else
            _selected_chartview = nullptr;
        // Re-enables the combos and shows the bound range's current rows.
        dropPendingChanges();
    }
    return loaded;
}

// ---- resources -----------------------------------------------------------------------------------

void PCSSAScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // Validators exist only while resources are loaded; unloadResources deletes them before the
    // base unload.
    if (_range_fields)
        _range_fields->createValidators();
}

void PCSSAScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    if (_range_fields)
        _range_fields->deleteValidators();
    APgController::unloadResources();
}

// ---- connections ---------------------------------------------------------------------------------

bool PCSSAScan::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    // UniqueConnection keeps repeated loads from connecting the slot twice.
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this, &PCSSAScan::slotGotDeviceParams,
            Qt::UniqueConnection);
    if (_parent)
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSAScan::slotSelectedNewChartView,
                Qt::UniqueConnection);
    // A change waiting for the sweep never outlives the link it was asked on.
    if (_link_connections.isEmpty()) {
        // The emptiness check stands in for UniqueConnection, which lambdas cannot use, so a
        // second load adds no duplicate handlers.
        _link_connections << connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
                                     [this] { dropPendingChanges(); });
        _link_connections << connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
                                     [this] { dropPendingChanges(); });
    }
    return APgController::loadConnections();
}

bool PCSSAScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
               &PCSSAScan::slotGotDeviceParams);
    if (_parent)
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSAScan::slotSelectedNewChartView);
    // Lambda connections can only be broken through their handles, which is why they are kept.
    for (const QMetaObject::Connection& connection : qAsConst(_link_connections))
        disconnect(connection);
    _link_connections.clear();
    // The range and the destroyed-watch are released so a stale view cannot call back after
    // unload.
    disconnectScanRange();
    if (_chartview_destroyed_connection) {
        disconnect(_chartview_destroyed_connection);
        _chartview_destroyed_connection = QMetaObject::Connection();
    }
    // The services unload with the class: nothing waiting may act after the next load.
    delete _pending_changes;
    // A fresh context lets deferChange attach new actions after the next load.
    _pending_changes = new QObject(this);
    return APgController::unloadConnections();
}

bool PCSSAScan::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui && _range_fields) {
        // Fields and combos are connected only when both the form and the range fields exist,
        // matching unloadUIConnections.
        _range_fields->connectFields();
        connect(_ui->comb_ssa_scan_band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSAScan::slotUiBWIndexChanged, Qt::UniqueConnection);
        connect(_ui->comb_ssa_scan_rfi, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSAScan::slotUiRFIIndexChanged, Qt::UniqueConnection);
        connect(_ui->comb_ssa_scan_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSAScan::slotUiScanModeChanged, Qt::UniqueConnection);
    }
    return APgController::loadUIConnections();
}

bool PCSSAScan::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui && _range_fields) {
        _range_fields->disconnectFields();
        disconnect(_ui->comb_ssa_scan_band, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSAScan::slotUiBWIndexChanged);
        disconnect(_ui->comb_ssa_scan_rfi, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSAScan::slotUiRFIIndexChanged);
        disconnect(_ui->comb_ssa_scan_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSAScan::slotUiScanModeChanged);
    }
    return APgController::unloadUIConnections();
}

// ---- the selected view and its range -------------------------------------------------------------

void PCSSAScan::slotSelectedNewChartView()
{
    // The old range's connections go first, so signals from the previously selected view stop
    // refreshing this page.
    disconnectScanRange();
    if (_chartview_destroyed_connection) {
        disconnect(_chartview_destroyed_connection);
        _chartview_destroyed_connection = QMetaObject::Connection();
    }
    auto* chart_view = _parent ? qobject_cast<ZChart::SSA::ZSSAChartView*>(_parent->selectedChartView()) : nullptr;
    // Outside debug builds a null view still reaches connectScanRange, which stores a null range
    // and returns.
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (chart_view) {
        // When the view dies, the range connections are dropped along with the pointer.
        _chartview_destroyed_connection = connect(chart_view, &QObject::destroyed, this, [this] {
            qInfo().noquote() << tag() << ">> selected ZSSAChartView destroyed -> nullifying pointer";
            _selected_chartview = nullptr;
            disconnectScanRange();
        });
    }
    connectScanRange();
    // An immediate refresh shows the new range's bounds and values without waiting for its
    // signalUpdated.
    slotRangeUpdated();
}

SSARangeSliced* PCSSAScan::targetRange() const
{
    if (!_selected_chartview || !_ssa_ds)
        return nullptr;
    // The view names its target range and the data scan maps that to its SSARangeSliced.
    SSARangeSliced* scan_range = _ssa_ds->getScanRange(_selected_chartview->getTargetScanRange());
    Z_ASSERT((scan_range) != nullptr);
    return scan_range;
}

void PCSSAScan::connectScanRange()
{
    SSARangeSliced* scan_range = targetRange();
    _scan_range = scan_range;
    if (!scan_range)
        return;
    // UniqueConnection lets the same range be rebound without doubling its slots.
    connect(scan_range, &SSARangeSliced::signalUpdated, this, &PCSSAScan::slotRangeUpdated, Qt::UniqueConnection);
    connect(scan_range, &SSARangeSliced::signalChangedBWIndex, this, &PCSSAScan::slotChangedBWIndex,
            Qt::UniqueConnection);
    connect(scan_range, &SSARangeSliced::signalChangedRFIIndex, this, &PCSSAScan::slotChangedRFIIndex,
            Qt::UniqueConnection);
    connect(scan_range, &SSARangeSliced::signalChangedScanMode, this, &PCSSAScan::slotChangedScanMode,
            Qt::UniqueConnection);
}

void PCSSAScan::disconnectScanRange()
{
    // Called from another thread, the call is re-queued onto the controller's thread and returns
    // at once; the range stays bound until then.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { disconnectScanRange(); }, Qt::QueuedConnection);
        return;
    }
    // The flag turns away a nested call while a disconnect is under way.
    if (_disconnecting_range)
        return;
    _disconnecting_range = true;
    if (SSARangeSliced* scan_range = _scan_range.data()) {
        // Manual disconnects run only from the range's own thread; otherwise Qt removes the
        // connections when either object is destroyed.
        if (scan_range->thread() == QThread::currentThread()) {
            disconnect(scan_range, &SSARangeSliced::signalUpdated, this, &PCSSAScan::slotRangeUpdated);
            disconnect(scan_range, &SSARangeSliced::signalChangedBWIndex, this, &PCSSAScan::slotChangedBWIndex);
            disconnect(scan_range, &SSARangeSliced::signalChangedRFIIndex, this, &PCSSAScan::slotChangedRFIIndex);
            disconnect(scan_range, &SSARangeSliced::signalChangedScanMode, this, &PCSSAScan::slotChangedScanMode);
        } else {
            qInfo().noquote() << tag()
                              << ">> skip manual disconnect (scan_range thread != controller thread). Rely on auto-disconnect";
        }
    }
    // The pointer is cleared in both branches, so no later refresh uses it.
    _scan_range = nullptr;
    _disconnecting_range = false;
}

// ---- showing the range ---------------------------------------------------------------------------

void PCSSAScan::slotRangeUpdated()
{
    if (!_selected_chartview) {
        qWarning().noquote() << tag() << ">> slotRangeUpdated(): _selected_chartview is null (probably destroyed)";
        return;
    }
    SSARangeSliced* scan_range = targetRange();
    if (!scan_range)
        return;
    // The fields' bounds follow the range first, then updateUI shows its values and combo rows.
    if (_range_fields)
        _range_fields->updateLimits(scan_range);
    updateUI();
}

void PCSSAScan::updateUI()
{
    SSARangeSliced* scan_range = targetRange();
    if (!scan_range)
        return;
    if (_range_fields)
        _range_fields->showValues(scan_range);
    // The combos are refreshed too, so a newly bound view shows its own bandwidth, input and mode.
    slotChangedBWIndex();
    slotChangedRFIIndex();
    slotChangedScanMode();
}

void PCSSAScan::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    SSARangeSliced* scan_range = targetRange();
    // Only options up to SPAN map to fields; the option's number is used as the field's number, so
    // both enums must list the fields in the same order.
    if (!scan_range || quint8(option) > quint8(EParseScanRangeOptions::SPAN))
        return;
    // A text that is no number changes nothing; the fields show the range again.
    if (const std::optional<double> mhz = Ui::Components::parseConfirmedNumber(source_text))
        Abstract::ScanRangeFields::applyTo(scan_range, Abstract::ScanRangeFields::EField(quint8(option)),
                                           ZCommon::TFrequency::fromHz(*mhz * HZ_PER_MHZ));
    else if (_range_fields)
        _range_fields->showValuesForced(scan_range);
    // Runs after either branch so the fields match the range.
    updateUI();
}

// ---- bandwidth, RF input, scan mode --------------------------------------------------------------

QComboBox* PCSSAScan::combo(ECombo which) const
{
    if (!_ui)
        return nullptr;
    switch (which) {
    case BANDWIDTH:
        return _ui->comb_ssa_scan_band;
    case RF_INPUT:
        return _ui->comb_ssa_scan_rfi;
    case SCAN_MODE:
        return _ui->comb_ssa_scan_mode;
    // Any other value gives no combo, and callers skip it.
    default:
        return nullptr;
    }
}

void PCSSAScan::showRow(ECombo which, int row)
{
    QComboBox* box = combo(which);
    if (!box)
        return;
    // Signals are blocked so showing a row cannot re-enter deferChange; the earlier state is
    // restored, so an outer block such as fillBandwidths' stays in place.
    const bool was_blocked = box->blockSignals(true);
    // A row beyond the items, such as 5 with three items, shows no selection (-1).
    box->setCurrentIndex(row < box->count() ? row : -1);
    box->blockSignals(was_blocked);
    // Records the row actually shown; deferChange restores it when a pick cannot be applied.
    _shown_rows[which] = box->currentIndex();
}

void PCSSAScan::deferChange(ECombo which, int new_index)
{
    // A cleared combo reports -1: nothing was picked.
    if (new_index < 0)
        return;
    Z_ASSERT((_ssa_ds) != nullptr);
    QComboBox* box = combo(which);
    SSARangeSliced* scan_range = targetRange();
    if (!_ssa_ds || !box || !scan_range) {
        // Nothing is bound: the pick is not applied, so the combo does not pretend it was.
        showRow(which, _shown_rows[which]);
        return;
    }
    // The combo stays disabled until the change is applied or dropped, so the user cannot stack
    // picks.
    box->setEnabled(false);
    // The rewind request takes the range's number, not the pointer.
    const ZData::SSA::ESSARangeNo range_no = scan_range->getRangeNo();
    ZData::SSA::SSSADataScan* ds = _ssa_ds;
    // If the range is deleted before the sweep rests, the value is skipped but the combo is still
    // re-enabled.
    QPointer<SSARangeSliced> target = scan_range;
    // The first callable asks the data scan to rewind the range and the second runs once the sweep
    // rests; both belong to _pending_changes, so deleting it drops the action.
    Abstract::runWhenSweepRests(
        ds, _pending_changes, [ds, range_no] { ds->requestRewind(range_no); },
        [this, ds, which, target, new_index] {
            if (target) {
                // The index is capped to fit quint8: 300 becomes 255.
                const quint8 value = quint8(qMin(new_index, 0xFF));
                switch (which) {
                case BANDWIDTH:
                    target->setBWIndex(value);
                    break;
                case RF_INPUT:
                    target->setRFIIndex(value);
                    break;
                default:
                    target->setScanMode(value);
                    break;
                }
                // The data scan is unpaused once the new value is set.
                ds->setIsPaused(false, true);
            }
            // The combo is looked up again rather than captured, so a missing form is handled.
            if (QComboBox* c = combo(which))
                c->setEnabled(true);
            // The selection may have moved on meanwhile: show the range now bound.
            switch (which) {
            case BANDWIDTH:
                slotChangedBWIndex();
                break;
            case RF_INPUT:
                slotChangedRFIIndex();
                break;
            default:
                slotChangedScanMode();
                break;
            }
        });
}

void PCSSAScan::dropPendingChanges()
{
    delete _pending_changes;
    _pending_changes = new QObject(this);
    // Every combo is re-enabled, since a dropped pick left its combo disabled.
    for (ECombo which : {BANDWIDTH, RF_INPUT, SCAN_MODE})
        if (QComboBox* box = combo(which))
            box->setEnabled(true);
    // The bound range's rows are shown, which undoes picks that were never applied.
    slotChangedBWIndex();
    slotChangedRFIIndex();
    slotChangedScanMode();
}

void PCSSAScan::slotUiBWIndexChanged(int new_index)
{
    deferChange(BANDWIDTH, new_index);
}

void PCSSAScan::slotUiRFIIndexChanged(int new_index)
{
    deferChange(RF_INPUT, new_index);
}

void PCSSAScan::slotUiScanModeChanged(int new_index)
{
    deferChange(SCAN_MODE, new_index);
}

void PCSSAScan::slotChangedBWIndex()
{
    if (SSARangeSliced* scan_range = targetRange())
        showRow(BANDWIDTH, scan_range->getBWIndex());
}

void PCSSAScan::slotChangedRFIIndex()
{
    if (SSARangeSliced* scan_range = targetRange())
        showRow(RF_INPUT, scan_range->getRFIIndex());
}

void PCSSAScan::slotChangedScanMode()
{
    if (SSARangeSliced* scan_range = targetRange())
        showRow(SCAN_MODE, scan_range->getScanMode());
}

// ---- device options ------------------------------------------------------------------------------

void PCSSAScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // RF input items are rebuilt for either the RF_INPUT option or the params' raw ports option,
    // compared as quint32.
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        fillBandwidths();
    else if (option == ZData::EDeviceOptions::RF_INPUT
             || quint32(option) == ZData::SSA::SSSADeviceParams::RF_INPUT_PORTS_OPTION)
        fillRFInputs();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void PCSSAScan::fillBandwidths()
{
    QComboBox* box = combo(BANDWIDTH);
    if (!box)
        return;
    // Signals are blocked during the rebuild, so clear and addItem send nothing to deferChange.
    const bool was_blocked = box->blockSignals(true);
    box->clear();
    // -1 is recorded because the cleared combo shows nothing.
    _shown_rows[BANDWIDTH] = -1;
    Z_ASSERT((_ssa_dp) != nullptr);
    // An empty bandwidth list leaves the combo empty.
    if (_ssa_dp && !_ssa_dp->getBandwidths().isEmpty()) {
        const QVector<float>& bandwidths = _ssa_dp->getBandwidths();
        for (int i = 0; i < bandwidths.size(); ++i)
            box->addItem(bandwidthText(bandwidths.at(i)), i);
        // Cleared first, then set to the bound range's row; with no range bound it stays at -1.
        box->setCurrentIndex(-1);
        slotChangedBWIndex();
    }
    box->blockSignals(was_blocked);
}

void PCSSAScan::retranslateBandwidths()
{
    QComboBox* box = combo(BANDWIDTH);
    Z_ASSERT((_ssa_dp) != nullptr);
    if (!box || !_ssa_dp)
        return;
    const QVector<float>& bandwidths = _ssa_dp->getBandwidths();
    // Only texts of existing items are rewritten, up to the shorter of list and combo; the
    // selection is kept.
    for (int i = 0; i < bandwidths.size() && i < box->count(); ++i)
        box->setItemText(i, bandwidthText(bandwidths.at(i)));
}

void PCSSAScan::fillRFInputs()
{
    QComboBox* box = combo(RF_INPUT);
    if (!box || !_ui)
        return;
    const bool was_blocked = box->blockSignals(true);
    box->clear();
    _shown_rows[RF_INPUT] = -1;
    Z_ASSERT((_ssa_dp) != nullptr);
    const QVector<qint8> levels = _ssa_dp ? _ssa_dp->getRFInputs() : QVector<qint8>();
    const QVector<qint8> ports = _ssa_dp ? _ssa_dp->getRFInputPorts() : QVector<qint8>();
    if (!levels.isEmpty()) {
        // The combo and its label show only with two or more choices: one port with three levels
        // is listed and filled with levels, while one of each hides an empty combo.
        const bool listed = ports.size() >= 2 || levels.size() >= 2;
        box->setVisible(listed);
        _ui->label_ssa_scan_rfi->setVisible(listed);
        // Ports take precedence and are shown 1-based: ports 0 and 1 appear as "1" and "2".
        if (ports.size() >= 2) {
            for (int i = 0; i < ports.size(); ++i)
                box->addItem(QString::number(int(ports.at(i)) + 1), i);
        } else if (levels.size() >= 2) {
            for (int i = 0; i < levels.size(); ++i)
                box->addItem(levelText(levels.at(i)), i);
        }
        box->setCurrentIndex(-1);
        slotChangedRFIIndex();
    }
    box->blockSignals(was_blocked);
}

void PCSSAScan::retranslateRFInputs()
{
    QComboBox* box = combo(RF_INPUT);
    Z_ASSERT((_ssa_dp) != nullptr);
    // Port numbers carry no translated text, so only a combo listing levels is rewritten.
    if (!box || !_ssa_dp || _ssa_dp->getRFInputPorts().size() >= 2)
        return;
    const QVector<qint8>& levels = _ssa_dp->getRFInputs();
    for (int i = 0; i < levels.size() && i < box->count(); ++i)
        box->setItemText(i, levelText(levels.at(i)));
}

void PCSSAScan::slotRetranslate()
{
    APgController::slotRetranslate();
    // Bandwidth and level texts carry translated units, so they are rewritten after the base
    // retranslation.
    retranslateBandwidths();
    retranslateRFInputs();
}

} // namespace SSA
} // namespace Controller
