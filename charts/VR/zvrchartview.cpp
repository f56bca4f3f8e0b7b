// The VR chart view: structure, life cycle, connections and settings.
#include "charts/VR/zvrchartview.h"

#include "charts/VR/vrchartaxestransformer.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrchartscandataprocessor.h"
#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/vrtraceseriesstore.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "charts/common/settingsscalar.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <QChart>
#include <QDebug>
#include <QValueAxis>

using namespace QtCharts;

namespace ZChart {
namespace VR {

namespace {

// Whether any VR view has been given its corner yet in this process.
bool s_first_arrange_done = false;

// Default chart type, written as a quint16 by generateDefaultSettings and used by restoreSettings
// when "chart_type" is missing or holds a value at or past EVRChartType::END.
constexpr quint16 DEFAULT_CHART_TYPE = quint16(EVRChartType::LOG_MAG);

} // namespace

// The services and helpers are found and built once, at construction, before any load; every later
// use of the services still checks them for null.
ZVRChartView::ZVRChartView(QWidget* parent) : AVNAChartView(parent)
{
    initWidget();
    resolveServices();
}

// Trace series go first, then the configuration and the three helpers made in resolveServices;
// after unloadResources _chart_config is already null, so deleting it here does nothing.
ZVRChartView::~ZVRChartView()
{
    clearTraceSeries();
    delete _chart_config;
    delete _scan_processor;
    delete _axes_transformer;
    delete _data_mark_processor;
}

QString ZVRChartView::tag() const
{
    return QStringLiteral("ZVRChartView [ %1 ]").arg(cornerName());
}

void ZVRChartView::setChartArrange(int corner)
{
    // The line still shows the previous corner in its tag.
    const QString text = QStringLiteral("setChartArrange(%1)").arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))));
    // The flag is shared by every VR view in the process: only the very first arrange call of any
    // view logs at info level, and all later calls log at debug level.
    if (!s_first_arrange_done) {
        s_first_arrange_done = true;
        qInfo().noquote() << tag() << ">> first" << text;
    } else {
        qDebug().noquote() << tag() << ">>" << text;
    }
    // Stored only after logging, which is why the logged tag still names the old corner.
    _chart_arrange = corner;
}

int ZVRChartView::getChartArrange() const
{
    return _chart_arrange;
}

// Mouse tracking is set on both the view and its viewport, so move events reach the view without a
// button held down.
void ZVRChartView::initWidget()
{
    AVNAChartView::initWidget();
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_MouseTracking);
}

// Each service is taken from the VNA_VR preset through dynamic_cast, so a missing preset or an
// object of another type gives null and trips the assertion. The helpers get this view and are
// initialised at once, before any load.
void ZVRChartView::resolveServices()
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_calib = preset ? dynamic_cast<ZData::VR::SVRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
    _vr_ds = preset ? dynamic_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    _vr_traces = preset ? dynamic_cast<ZData::VR::SVRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_vr_traces) != nullptr);
    _scan_processor = new VRChartScanDataProcessor(this);
    _scan_processor->initFactory();
    _axes_transformer = new VRChartAxesTransformer(this);
    _axes_transformer->initFactory();
    _data_mark_processor = new VRDataMarkProcessor(this);
    _data_mark_processor->create();
}

// The store is asked of the traces service on every call, so it can differ from the one held in
// _connected_traces_store.
ZData::VR::TrM::VRTracesStore* ZVRChartView::tracesStore() const
{
    ZData::VR::TrM::VRTracesStore* traces_store = _vr_traces ? _vr_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    return traces_store;
}

// A fresh configuration is made on every load, and the once-per-load "chart type must be set"
// report is re-armed here.
void ZVRChartView::loadResources()
{
    resetSeriesIndexes();
    _chart_config = new ZVRChartConfig();
    _reported_missing_type = false;
}

void ZVRChartView::unloadResources()
{
    // Nulled after delete so the getters see "unloaded" and the destructor's delete does nothing.
    delete _chart_config;
    _chart_config = nullptr;
    releaseSeriesState();
}

bool ZVRChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    connectSettingsAndLanguage(true);
    if (_vr_traces)
        connect(_vr_traces, &ZData::VR::SVRTraces::signalRestoringSettings, this,
                &ZVRChartView::slotTracesRestoringSettings);
    // Remembered so unloadConnections disconnects from this same store even if the service has
    // made a new one in the meantime.
    _connected_traces_store = tracesStore();
    if (_connected_traces_store) {
        using Store = ZData::TrM::ATracesStore;
        connect(_connected_traces_store, &Store::signalLoadedTrace, this, &ZVRChartView::slotLoadedTrace);
        connect(_connected_traces_store, &Store::signalRemovingTrace, this, &ZVRChartView::slotRemovingTrace);
        connect(_connected_traces_store, &Store::signalClearedTraces, this, &ZVRChartView::slotClearedTraces);
    }
    // Always reports success; a missing service or store just means fewer connections.
    return true;
}

bool ZVRChartView::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    connectSettingsAndLanguage(false);
    if (_vr_traces)
        disconnect(_vr_traces, &ZData::VR::SVRTraces::signalRestoringSettings, this,
                   &ZVRChartView::slotTracesRestoringSettings);
    // The QPointer is null if the store has already been deleted, and then the three disconnects
    // are skipped.
    if (_connected_traces_store) {
        using Store = ZData::TrM::ATracesStore;
        disconnect(_connected_traces_store, &Store::signalLoadedTrace, this, &ZVRChartView::slotLoadedTrace);
        disconnect(_connected_traces_store, &Store::signalRemovingTrace, this, &ZVRChartView::slotRemovingTrace);
        disconnect(_connected_traces_store, &Store::signalClearedTraces, this, &ZVRChartView::slotClearedTraces);
        _connected_traces_store = nullptr;
    }
    return true;
}

bool ZVRChartView::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    // Scan-data, scan-range, configuration and plot-area connections are each made only when their
    // source exists. The configuration exists only between loadResources and unloadResources.
    if (_vr_ds) {
        connect(_vr_ds, &ZData::VR::SVRDataScan::signalProcessedScanChannelData, this,
                &ZVRChartView::slotGotScanChannelData);
        connect(_vr_ds, &ZData::VR::SVRDataScan::signalClearedBufferData, this, &ZVRChartView::slotScanClearedBufferData);
        connect(_vr_ds, &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                &ZVRChartView::slotScanProcessedLastSlice);
        ZData::VR::DS::VRRangeSliced* scan_range = _vr_ds->getScanRange();
        Z_ASSERT((scan_range) != nullptr);
        // The range connection needs a non-null range; the assertion flags a null one, but the
        // code still goes on without it.
        if (scan_range)
            connect(scan_range, &ZData::VR::DS::VRRangeSliced::signalRangeChanged, this, &ZVRChartView::slotRangeChanged);
    }
    if (_chart_config)
        connect(_chart_config, &ZVRChartConfig::signalConfigChanged, this, &ZVRChartView::slotConfigChanged);
    if (_chart)
        connect(_chart, &QChart::plotAreaChanged, this, &ZVRChartView::slotPlotAreaChanged);
    return true;
}

bool ZVRChartView::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    if (_vr_ds) {
        disconnect(_vr_ds, &ZData::VR::SVRDataScan::signalProcessedScanChannelData, this,
                   &ZVRChartView::slotGotScanChannelData);
        disconnect(_vr_ds, &ZData::VR::SVRDataScan::signalClearedBufferData, this,
                   &ZVRChartView::slotScanClearedBufferData);
        disconnect(_vr_ds, &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                   &ZVRChartView::slotScanProcessedLastSlice);
        if (ZData::VR::DS::VRRangeSliced* scan_range = _vr_ds->getScanRange())
            disconnect(scan_range, &ZData::VR::DS::VRRangeSliced::signalRangeChanged, this,
                       &ZVRChartView::slotRangeChanged);
    }
    if (_chart_config)
        disconnect(_chart_config, &ZVRChartConfig::signalConfigChanged, this, &ZVRChartView::slotConfigChanged);
    if (_chart)
        disconnect(_chart, &QChart::plotAreaChanged, this, &ZVRChartView::slotPlotAreaChanged);
    return true;
}

bool ZVRChartView::switchOn()
{
    // The order is base switch first, then marks, then slotRangeChanged to bring axes, the DTF
    // window and mark places in line with the current range. After a restore, _skip_dtf_reset
    // keeps that call from resetting the DTF window.
    ASwitchable::switchOn();
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->switchOn();
    slotRangeChanged();
    updateDecorations();
    refitMarksTable();
    return true;
}

bool ZVRChartView::switchOff()
{
    ASwitchable::switchOff();
    // Cleared so refitMarksTable stops moving marks until a new sweep reports its last slice.
    _is_last_slice_processed = false;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->switchOff();
    return true;
}

void ZVRChartView::createChart()
{
    AVNAChartView::createChart();
    // Falls back to 6 X ticks and 7 Y ticks when no configuration exists, i.e. the chart is built
    // while unloaded.
    const quint16 x_ticks = _chart_config ? _chart_config->getXAxisDefaultTicks() : 6;
    const quint16 y_ticks = _chart_config ? _chart_config->getYAxisDefaultTicks() : 7;
    _axis_x->setTickCount(x_ticks);
    _axis_y->setTickCount(y_ticks);
}

void ZVRChartView::slotLangLoaded()
{
    // The title is the translated name of the chart type, so it and the axis titles are rebuilt
    // when a language loads.
    updateTitle();
    if (_axes_transformer)
        _axes_transformer->applyTitles();
}

void ZVRChartView::generateDefaultSettings()
{
    // Returns null when the group can't be opened for writing, and then nothing is written; the
    // second argument names the error text for that case.
    ZCore::ZSettings* settings = beginCornerWrite("generateDefaultSettings", "nb_err_cant_write_default_settings");
    if (!settings)
        return;
    writeDefaultTickKeys(*settings);
    settings->setValue(QStringLiteral("chart_type"), DEFAULT_CHART_TYPE);
    // Mark defaults are written only while the overlays exist.
    if (_marks_store)
        _marks_store->generateDefaultSettings(*settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(*settings);
    endCornerWrite(settings);
}

void ZVRChartView::saveSettings()
{
    ZCore::ZSettings* settings = beginCornerWrite("saveSettings", "nb_err_cant_write_settings");
    if (!settings)
        return;
    // While unloaded there is nothing to save, but the opened group is still closed.
    if (!_chart_config) {
        endCornerWrite(settings);
        return;
    }
    // The write order is ticks, chart type, configuration, marks store, marks table, then trace
    // visibility.
    writeTickKeys(*settings);
    settings->setValue(QStringLiteral("chart_type"), quint16(_chart_config->getChartType()));
    _chart_config->saveSettings(*settings);
    if (_marks_store)
        _marks_store->saveSettings(*settings);
    if (_marks_table)
        _marks_table->saveSettings(*settings);
    saveTraceSeriesSettings(*settings);
    endCornerWrite(settings);
}

void ZVRChartView::restoreSettings()
{
    ZCore::ZSettings copy;
    // Reads go into a local copy. The restore stops if the group can't be read or the view is
    // unloaded, so a restore only takes effect on a loaded view.
    if (!beginCornerRead(copy, "restoreSettings") || !_chart_config)
        return;
    const ZCore::ZSettings& settings = copy;

    restoreTickKeys(settings);

    quint16 type = readSettingsScalar<quint16>(settings, QStringLiteral("chart_type"), DEFAULT_CHART_TYPE);
    // Any value from END upward is replaced by the default, with a warning.
    if (type >= quint16(EVRChartType::END)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored chart type %1 is not a VR chart type, using %2")
                                    .arg(type)
                                    .arg(EnumPrinter::toString(EVRChartType(DEFAULT_CHART_TYPE)));
        type = DEFAULT_CHART_TYPE;
    }
    // Set before the configuration restore. If the restored type equals the current one,
    // setChartType only logs and nothing is redrawn.
    setChartType(EVRChartType(type));

    _chart_config->restoreSettings(settings);
    if (_marks_table)
        _marks_table->restoreSettings(settings);
    // Makes the next slotRangeChanged (for example from switchOn) keep the restored DTF window
    // instead of resetting it to the full range; that one call clears the flag again.
    _skip_dtf_reset = true;
    // The marks come back with the first live data after this restore.
    _series_dependent_restored = false;
    updateDecorations();
    refitMarksTable();
    restoreTraceSeriesSettings(settings);
    // Closes every group opened by beginCornerRead, even though the copy is used as const.
    settings.endAllGroups();
}

} // namespace VR
} // namespace ZChart
