// The SSA chart view: structure, life cycle, connections, axes and settings.
#include "charts/SSA/zssachartview.h"

#include "charts/SSA/ssachartaxestransformer.h"
#include "charts/SSA/ssachartenumprinter.h"
#include "charts/SSA/ssachartscandataprocessor.h"
#include "charts/SSA/ssadatamarkprocessor.h"
#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/common/seriestools.h"
#include "charts/common/settingsscalar.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/managers/translateregistry.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace ZChart {
namespace SSA {

namespace {

// Whether any SSA view has been given its corner yet in this process.
bool s_first_arrange_done = false;

constexpr int CORNERS_COUNT = 4;

const QString& keyChartType()
{
    static const QString key = QStringLiteral("chart_type");
    return key;
}

} // namespace

ZSSAChartView::ZSSAChartView(QWidget* parent) : AChartView(parent)
{
    _chart_arrange = 0;
    initWidget();
    acquireServices();
}

ZSSAChartView::~ZSSAChartView()
{
    // Marks are items of the scene and children of the view: they go before either does.
    removeMarksOverlays();
    // A view still loaded at exit takes its trace series off the chart before the chart goes.
    clearTraceSeries();
    delete _scan_data_processor;
    delete _data_mark_processor;
    delete _axes_transformer;
    // A view still loaded at exit has its configuration yet; the chart belongs to the QChartView.
    delete _chart_config;
}

QString ZSSAChartView::tag() const
{
    // Reads _chart_arrange directly and clamps it silently: getChartArrange's warning itself calls
    // tag(), so going through it would recurse. Corner 7, for example, is shown as corner 0.
    const int corner = _chart_arrange >= 0 && _chart_arrange < CORNERS_COUNT ? _chart_arrange : 0;
    return QStringLiteral("ZSSAChartView [ %1 ]")
        .arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))));
}

void ZSSAChartView::setChartArrange(int corner)
{
    // An invalid corner resets the view to corner 0 rather than keeping the previous one.
    if (corner < 0 || corner >= CORNERS_COUNT) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> setChartArrange: invalid value %1, fallback to UPPER_LEFT").arg(corner);
        _chart_arrange = 0;
        return;
    }
    // The line still shows the previous corner in its tag.
    const QString text =
        QStringLiteral("setChartArrange(%1)").arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))));
    // The flag is shared by every view, so only the first corner assignment in the process logs at
    // info level; all later ones, of any view, log at debug.
    if (!s_first_arrange_done) {
        s_first_arrange_done = true;
        qInfo().noquote() << tag() << ">> first" << text;
    } else {
        qDebug().noquote() << tag() << ">>" << text;
    }
    _chart_arrange = corner;
}

int ZSSAChartView::getChartArrange() const
{
    if (_chart_arrange < 0 || _chart_arrange >= CORNERS_COUNT) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> getChartArrange: invalid value %1, fallback to UPPER_LEFT")
                                    .arg(_chart_arrange);
        return 0;
    }
    return _chart_arrange;
}

ZData::SSA::ESSARangeNo ZSSAChartView::getTargetScanRange() const
{
    // The corner index doubles as the scan range number: the view at corner 2 follows
    // ESSARangeNo(2).
    return ZData::SSA::ESSARangeNo(getChartArrange());
}

void ZSSAChartView::getXRange(double* min, double* max) const
{
    // Without a range, *min and *max are left untouched, so callers initialise them;
    // slotRangeChanged then emits 0 and 0.
    const ZData::SSA::DS::SSARangeSliced* scan_range = _ssa_ds ? _ssa_ds->getScanRange(getTargetScanRange()) : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    if (min)
        *min = scan_range->getStart().toMHz();
    if (max)
        *max = scan_range->getStop().toMHz();
}

void ZSSAChartView::initWidget()
{
    AChartView::initWidget();
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_MouseTracking);
}

void ZSSAChartView::acquireServices()
{
    _ssa_calib = findSSACalibration();
    Z_ASSERT((_ssa_calib) != nullptr);
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_dp = findSSADeviceParams();
    Z_ASSERT((_ssa_dp) != nullptr);
    _ssa_traces = findSSATraces();
    Z_ASSERT((_ssa_traces) != nullptr);
    _scan_data_processor = new SSAChartScanDataProcessor(this);
    _scan_data_processor->create();
    _data_mark_processor = new SSADataMarkProcessor(this);
    _data_mark_processor->create();
    _axes_transformer = new SSAChartAxesTransformer(this);
    _axes_transformer->create();
}

// ---- chart ---------------------------------------------------------------------------------------

void ZSSAChartView::createOverlays()
{
    AChartView::createOverlays();
    createMarksOverlays();
    applyAxes();
}

void ZSSAChartView::createChart()
{
    createChartFrame(_chart, _axis_x, _axis_y);
    // The SSA chart is drawn on white in the high-contrast theme, which resets the title font.
    _chart->setTheme(QChart::ChartThemeHighContrast);
    _chart->setBackgroundVisible(true);
    _chart->setBackgroundBrush(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    QFont title_font = _chart->titleFont();
    title_font.setPixelSize(18);
    _chart->setTitleFont(title_font);

    _spectrum_series = new QLineSeries();
    _holder_series = new QLineSeries();
    _chart->legend()->hide();
    _chart->addSeries(_spectrum_series);
    _chart->addSeries(_holder_series);

    _axis_y->setTickCount(10);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    for (QLineSeries* series : {_spectrum_series, _holder_series}) {
        series->attachAxis(_axis_x);
        series->attachAxis(_axis_y);
    }
    // Only the spectrum series takes the first shared series colour; the holder series keeps the
    // colour the chart gave it.
    _spectrum_series->setColor(seriesColors().at(0));
}

void ZSSAChartView::removeChart()
{
    if (!_chart)
        return;
    // Iterates over pointers to the members so each one is nulled after deletion; a second call
    // finds nothing left to remove. Series go before the axes they are attached to, and _chart
    // itself stays.
    for (QLineSeries** series : {&_spectrum_series, &_holder_series}) {
        if (*series) {
            _chart->removeSeries(*series);
            delete *series;
            *series = nullptr;
        }
    }
    for (QValueAxis** axis : {&_axis_x, &_axis_y}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

void ZSSAChartView::applyAxes()
{
    // Restores the earlier blocked state instead of unblocking, so an outer block set by a caller
    // survives. The transformer is called even when there is no chart.
    const bool was_blocked = _chart ? _chart->blockSignals(true) : false;
    _axes_transformer->applyAxesRange();
    _axes_transformer->applyAxesTitles();
    if (_chart)
        _chart->blockSignals(was_blocked);
}

void ZSSAChartView::updateMinMaxIdxs(quint16 series_idx)
{
    const QXYSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return;
    // Grows the table to cover the index with default entries; for example, index 3 on a table of
    // size 1 resizes it to 4. An empty or missing series leaves its entry unchanged.
    if (_min_max_idxs.size() < series_idx + 1)
        _min_max_idxs.resize(series_idx + 1);
    _min_max_idxs[series_idx] = _scan_data_processor->getMinMaxIndexes(series->pointsVector());
}

// ---- chart type and title ------------------------------------------------------------------------

ESSAChartType ZSSAChartView::getChartType() const
{
    // Returns 0xFFFF between unloadResources and the next loadResources, when no configuration
    // exists.
    return _chart_config ? _chart_config->getChartType() : ESSAChartType(ZSSAChartConfig::NO_CHART_TYPE);
}

void ZSSAChartView::setChartType(ESSAChartType new_type)
{
    // Rejects values such as END or 0xFFFF; the assertion is followed by a return so builds
    // without assertions ignore the value instead of storing it.
    if (!(( new_type >= ESSAChartType( 0 ) ) && ( new_type < ESSAChartType::END ))) {
        Z_ASSERT(( new_type >= ESSAChartType( 0 ) ) && ( new_type < ESSAChartType::END ));
        return;
    }
    Z_ASSERT((_chart_config) != nullptr);
    if (!_chart_config)
        return;
    // Setting the same type again redoes nothing: no title, axes, signal or redraw.
    if (new_type == _chart_config->getChartType()) {
        qDebug().noquote() << tag() << ">> tried to set same chart type:" << EnumPrinter::toString(new_type);
        return;
    }
    // The type is stored first because the title, the axes and the scan data all read it; trace
    // series are redrawn only when some are held.
    _chart_config->setChartType(new_type);
    updateChartTitle();
    applyAxes();
    Q_EMIT signalChangedChartType();
    updateScanData();
    if (!_trace_series_stores.isEmpty())
        redrawTraceSeries();
}

void ZSSAChartView::updateChartTitle()
{
    if (!_chart)
        return;
    const ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    Z_ASSERT((scan_generator) != nullptr);
    if (!scan_generator)
        return;
    // The S21 generator mode takes precedence over the chart type. Outside S21, a type other than
    // SPECTRUM leaves the current title unchanged.
    if (scan_generator->getMode() == quint8(ZData::SSA::ESSAGeneratorMode::S21))
        _chart->setTitle(ZCore::LM::TranslateRegistry::instance().axis_titles.s21);
    else if (getChartType() == ESSAChartType::SPECTRUM)
        _chart->setTitle(EnumPrinter::toString(ESSAChartType::SPECTRUM));
}

// ---- reactions -----------------------------------------------------------------------------------

void ZSSAChartView::slotLangLoaded()
{
    updateChartTitle();
    // A language change touches only the titles, not the axis ranges.
    const bool was_blocked = _chart ? _chart->blockSignals(true) : false;
    _axes_transformer->applyAxesTitles();
    if (_chart)
        _chart->blockSignals(was_blocked);
}

void ZSSAChartView::slotRangeChanged()
{
    // The axes are set first so that relocateMarks places the marks on the new range. The holder
    // is cleared because its points belong to the old range.
    applyAxes();
    relocateMarks();
    double start = 0.0;
    double stop = 0.0;
    getXRange(&start, &stop);
    clearHolder();
    Q_EMIT signalAxesRangeChanged(start, stop);
}

void ZSSAChartView::markRangeChanged()
{
    // Connected to the same range signal right after slotRangeChanged, so the flag is raised after
    // the axes and marks have already moved.
    _range_changed = true;
}

void ZSSAChartView::clearHolder()
{
    _holder.clear();
    _holder_scan_points.clear();
}

void ZSSAChartView::slotConfigChanged()
{
    // The axes come first so that the trace series and the scan data are redrawn against the new
    // limits.
    applyAxes();
    updateTraceSeries();
    updateScanData();
    Q_EMIT signalConfigChangesApplied();
}

void ZSSAChartView::slotScanGeneratorModeChanged()
{
    updateChartTitle();
    applyAxes();
    updateMarksText();
}

void ZSSAChartView::slotFinishedCalibration()
{
    applyAxes();
    updateMarksText();
}

void ZSSAChartView::slotScanClearedBuffersData(ZData::SSA::ESSARangeNo range_no)
{
    // Only the view's own range matters: the flag drops when its buffers are cleared and rises
    // when its last slice has been processed.
    if (range_no == getTargetScanRange())
        _sweep_completed = false;
}

void ZSSAChartView::slotScanProcessedLastSlice(ZData::SSA::ESSARangeNo range_no)
{
    if (range_no == getTargetScanRange())
        _sweep_completed = true;
}

// ---- service life cycle --------------------------------------------------------------------------

void ZSSAChartView::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // The table restarts with one (0, 0) entry. A fresh configuration holds the default limits and
    // type 0xFFFF, so the next restore's setChartType always differs from it and takes effect.
    _min_max_idxs.clear();
    _min_max_idxs.reserve(7);
    _min_max_idxs.append(qMakePair(0, 0));
    delete _chart_config;
    _chart_config = new ZSSAChartConfig();
    _reported_missing_type = false;
}

void ZSSAChartView::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // With no configuration, getChartType returns 0xFFFF and saveSettings writes neither the type
    // nor the limits.
    delete _chart_config;
    _chart_config = nullptr;
    _min_max_idxs.clear();
    _traces_synced = false;
    clearTraceSeries();
}

bool ZSSAChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    // These connections follow settings, language and traces whether or not the view is switched
    // on; unloadConnections disconnects each of them.
    _connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            &ZSSAChartView::generateDefaultSettings)
                 << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZSSAChartView::saveSettings)
                 << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            &ZSSAChartView::restoreSettings)
                 << connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                            &ZSSAChartView::slotLangLoaded);
    if (_ssa_traces)
        _connections << connect(_ssa_traces, &ZData::TrM::ATracesService::signalRestoringSettings, this,
                                &ZSSAChartView::slotTracesRestoringSettings);
    using ZData::SSA::TrM::SSATracesStore;
    if (SSATracesStore* traces_store = tracesStore()) {
        // Connected only when a traces store is found at load time; a store that appears later is
        // not followed.
        _connections << connect(traces_store, &SSATracesStore::signalLoadedTrace, this, &ZSSAChartView::slotLoadedTrace)
                     << connect(traces_store, &SSATracesStore::signalLoadedTraceHolder, this,
                                &ZSSAChartView::slotLoadedTraceHolder)
                     << connect(traces_store, &SSATracesStore::signalRemovingTrace, this,
                                &ZSSAChartView::slotRemovingTrace)
                     << connect(traces_store, &SSATracesStore::signalRemovedTraceHolder, this,
                                &ZSSAChartView::slotRemovingTraceHolder)
                     << connect(traces_store, &SSATracesStore::signalClearedTraces, this,
                                &ZSSAChartView::slotClearedTraces);
    }
    return true;
}

bool ZSSAChartView::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return true;
}

bool ZSSAChartView::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    using ZData::SSA::SSSADataScan;
    Z_ASSERT((_ssa_ds) != nullptr);
    if (_ssa_ds) {
        _active_connections << connect(_ssa_ds, &SSSADataScan::signalProcessedScanRangeData, this,
                                       &ZSSAChartView::slotProcessedScanRangeData)
                            << connect(_ssa_ds, &SSSADataScan::signalClearedBuffersData, this,
                                       &ZSSAChartView::slotScanClearedBuffersData)
                            << connect(_ssa_ds, &SSSADataScan::signalProcessedLastRangeSlice, this,
                                       &ZSSAChartView::slotScanProcessedLastSlice);
        // Both range connections come from the view's own scan range, chosen by its corner at the
        // time of loading; a corner changed afterwards is not followed until reload.
        ZData::SSA::DS::SSARangeSliced* scan_range = _ssa_ds->getScanRange(getTargetScanRange());
        Z_ASSERT((scan_range) != nullptr);
        if (scan_range) {
            using ZData::DS::ARangeWindow;
            _active_connections
                << connect(scan_range, &ARangeWindow::signalRangeChanged, this, &ZSSAChartView::slotRangeChanged)
                << connect(scan_range, &ARangeWindow::signalRangeChanged, this, &ZSSAChartView::markRangeChanged);
        }
    }
    // The configuration must already exist, so loadResources has to run before this. Otherwise
    // restored limits never reach slotConfigChanged.
    if (_chart_config)
        _active_connections << connect(_chart_config, &ZSSAChartConfig::signalConfigChanged, this,
                                       &ZSSAChartView::slotConfigChanged);
    loadMarksConnections();
    // The view of the first corner alone follows the generator and the calibration.
    if (getChartArrange() == 0) {
        ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
        Z_ASSERT((scan_generator) != nullptr);
        if (scan_generator)
            _active_connections << connect(scan_generator, &ZData::SSA::DS::SSAScanGenerator::signalModeChanged, this,
                                           &ZSSAChartView::slotScanGeneratorModeChanged);
        Z_ASSERT((_ssa_calib) != nullptr);
        if (_ssa_calib)
            _active_connections << connect(_ssa_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                                           &ZSSAChartView::slotFinishedCalibration);
    }
    return true;
}

bool ZSSAChartView::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    for (const QMetaObject::Connection& connection : qAsConst(_active_connections))
        disconnect(connection);
    _active_connections.clear();
    return true;
}

// The data scan sweeps the ranges of the views switched on: a view tells it its range once, however
// often it is switched.
bool ZSSAChartView::switchOn()
{
    // The early return keeps the data scan's count of active ranges from being raised twice for
    // one view.
    if (isActive())
        return true;
    ASwitchable::switchOn();
    if (_ssa_ds)
        _ssa_ds->updateActiveRangesCount(getTargetScanRange(), true);
    switchMarksStore(true);
    // Sets the axes and announces the current range at once, since range changes made while the
    // view was off were not followed.
    slotRangeChanged();
    updateMarksTableGeometry();
    return true;
}

bool ZSSAChartView::switchOff()
{
    // The count is lowered only when this call actually turns the view off, matching the single
    // increment in switchOn. The sweep flag and the marks store are reset on every call.
    const bool was_active = isActive();
    ASwitchable::switchOff();
    _sweep_completed = false;
    switchMarksStore(false);
    if (was_active && _ssa_ds)
        _ssa_ds->updateActiveRangesCount(getTargetScanRange(), false);
    return true;
}

// ---- settings ------------------------------------------------------------------------------------

void ZSSAChartView::generateDefaultSettings()
{
    // A null return means the corner group could not be opened for writing. The configuration's
    // own defaults write nothing, so only the chart type and the marks defaults are stored.
    ZCore::ZSettings* settings = beginCornerWrite("generateDefaultSettings", "nb_err_cant_write_default_settings");
    if (!settings)
        return;
    settings->setValue(keyChartType(), quint16(ESSAChartType::SPECTRUM));
    generateMarksDefaults(*settings);
    endCornerWrite(settings);
}

void ZSSAChartView::saveSettings()
{
    ZCore::ZSettings* settings = beginCornerWrite("saveSettings", "nb_err_cant_write_settings");
    if (!settings)
        return;
    // After unloadResources the type and limits are skipped, while marks and traces are still
    // saved.
    if (_chart_config) {
        settings->setValue(keyChartType(), quint16(_chart_config->getChartType()));
        _chart_config->saveSettings(*settings);
    }
    saveMarksSettings(*settings);
    saveTracesSettings(*settings);
    endCornerWrite(settings);
}

void ZSSAChartView::restoreSettings()
{
    // The settings are read from a copy filled by beginCornerRead; nothing is restored if that
    // fails.
    ZCore::ZSettings copy;
    if (!beginCornerRead(copy, "restoreSettings"))
        return;
    const ZCore::ZSettings& settings = copy;
    quint16 type = readSettingsScalar<quint16>(settings, keyChartType(), quint16(ESSAChartType::SPECTRUM));
    // A missing or unreadable type reads as SPECTRUM; a stored value at or above END, such as
    // 0xFFFF, is replaced by SPECTRUM with a warning.
    if (type >= quint16(ESSAChartType::END)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored chart type %1 is not an SSA chart type, using %2")
                                    .arg(type)
                                    .arg(EnumPrinter::toString(ESSAChartType::SPECTRUM));
        type = quint16(ESSAChartType::SPECTRUM);
    }
    // The type is set before the limits are restored, so the signal that restoreSettings emits
    // carries the restored type, and slotConfigChanged applies the restored limits.
    setChartType(ESSAChartType(type));
    if (_chart_config)
        _chart_config->restoreSettings(settings);
    restoreMarksTableSettings(settings);
    // The marks come back with the first live data after this restore.
    _series_dependent_restored = false;
    updateMarksTableGeometry();
    restoreTracesSettings(settings);
    // Closes every group still open on the copy.
    settings.endAllGroups();
}

} // namespace SSA
} // namespace ZChart
