// The PR chart view: structure, life cycle and settings.
#include "charts/PR/zprchartview.h"

#include "charts/PR/prchartaxestransformer.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/prchartscandataprocessor.h"
#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/prsettingsscalar.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/common/seriestools.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QChart>
#include <QDebug>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

using namespace QtCharts;

namespace ZChart {
namespace PR {

namespace {

// Whether any PR view has been given its corner yet in this process.
bool s_first_arrange_done = false;

// Written as defaults and used for missing keys on restore. LOG_MAG is in both channels' lists, so
// the default chart type is offered whichever channel is restored.
constexpr quint16 DEFAULT_SCAN_CHANNEL = 1;
constexpr quint16 DEFAULT_CHART_TYPE = quint16(EPRChartType::LOG_MAG);

} // namespace

const QVector<QColor>& ZPRChartView::palette()
{
    return ZChart::seriesColors();
}

// acquireServices runs after initWidget. It asserts that both PR services were found and builds
// the three helpers with this view.
ZPRChartView::ZPRChartView(QWidget* parent) : AVNAChartView(parent)
{
    initWidget();
    acquireServices();
}

// _chart_config is already null after unloadResources, and deleting a null pointer does nothing.
// The helpers from acquireServices live until here.
ZPRChartView::~ZPRChartView()
{
    // Marks are items of the scene and children of the view: they go before either does.
    removeMarksOverlays();
    delete _chart_config;
    delete _scan_data_processor;
    delete _axes_transformer;
    delete _data_mark_processor;
    // The chart belongs to the QChartView once set; it is deleted with the view.
}

QString ZPRChartView::tag() const
{
    // Before the configurator gives the corner the tag shows -1 rather than logging a printer warning.
    return QStringLiteral("ZPRChartView [ %1 ]").arg(cornerName());
}

// Only the first call in the process logs at info level; later calls, from any PR view, log at
// debug.
void ZPRChartView::setChartArrange(int corner)
{
    const QString name = EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner)));
    // Stored first, so that the line's tag already names the corner.
    _chart_arrange = corner;
    if (!s_first_arrange_done) {
        s_first_arrange_done = true;
        qInfo().noquote() << tag() << QStringLiteral(">> first setChartArrange(%1)").arg(name);
    } else {
        qDebug().noquote() << tag() << QStringLiteral(">> setChartArrange(%1)").arg(name);
    }
}

int ZPRChartView::getChartArrange() const
{
    return _chart_arrange;
}

// Tracking is set on both the widget and its viewport, so move events arrive without a pressed
// button.
void ZPRChartView::initWidget()
{
    AChartView::initWidget();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void ZPRChartView::acquireServices()
{
    // The checks are assertions only; the connection code below still tests these pointers for
    // null.
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_traces = findPRTraces();
    Z_ASSERT((_pr_traces) != nullptr);
    _axes_transformer = new PRChartAxesTransformer(this);
    _axes_transformer->create();
    _scan_data_processor = new PRChartScanDataProcessor(this);
    _scan_data_processor->create();
    _data_mark_processor = new PRDataMarkProcessor(this);
    _data_mark_processor->create();
}

// Each load gets a fresh configuration, and the once-per-load missing-type report becomes possible
// again.
void ZPRChartView::loadResources()
{
    resetSeriesIndexes();
    _chart_config = new ZPRChartConfig();
    _reported_missing_type = false;
}

// The pointer is cleared so the getters, the settings methods and the destructor see no
// configuration while unloaded.
void ZPRChartView::unloadResources()
{
    delete _chart_config;
    _chart_config = nullptr;
    releaseSeriesState();
}

// The traces-store connections use Qt::UniqueConnection, so reloading does not connect them twice.
// unloadConnections leaves them in place and disconnects only the traces service's two signals.
bool ZPRChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    connectSettingsAndLanguage(true);
    if (_pr_traces) {
        connect(_pr_traces, &ZData::PR::SPRTraces::signalRestoringSettings, this, &ZPRChartView::slotTracesRestoringSettings);
        connect(_pr_traces, &ZData::PR::SPRTraces::signalSavedMemoryFile, this, &ZPRChartView::slotTracesSavedMemoryFile);
    }
    // The store lives while the traces service is loaded; these connections end with it.
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_traces ? _pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    if (traces_store) {
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalLoadedTrace, this, &ZPRChartView::slotLoadedTrace,
                Qt::UniqueConnection);
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalRemovingTrace, this,
                &ZPRChartView::slotRemovingTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalClearedTraces, this,
                &ZPRChartView::slotClearedTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZPRChartView::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    connectSettingsAndLanguage(false);
    if (_pr_traces) {
        disconnect(_pr_traces, &ZData::PR::SPRTraces::signalRestoringSettings, this,
                   &ZPRChartView::slotTracesRestoringSettings);
        disconnect(_pr_traces, &ZData::PR::SPRTraces::signalSavedMemoryFile, this,
                   &ZPRChartView::slotTracesSavedMemoryFile);
    }
    return true;
}

bool ZPRChartView::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    if (_pr_ds) {
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalProcessedScanChannelData, this,
                &ZPRChartView::slotGotScanChannelData);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalClearedBuffersData, this,
                &ZPRChartView::slotScanClearedBuffersData);
        connect(_pr_ds, &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                &ZPRChartView::slotScanProcessedLastSlice);
        // The range connection is made only when the data scan has a scan range at that moment.
        if (ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange())
            connect(range, &ZData::PR::DS::PRRangeSliced::signalRangeChanged, this, &ZPRChartView::slotRangeChanged);
    }
    // Connected only if loadResources has already created the configuration; otherwise
    // configuration changes do not reach the view.
    if (_chart_config)
        connect(_chart_config, &ZPRChartConfig::signalConfigChanged, this, &ZPRChartView::slotConfigChanged);
    if (_chart)
        connect(_chart, &QChart::plotAreaChanged, this, &ZPRChartView::slotPlotAreaChanged);
    return true;
}

// The wildcard disconnects drop every connection from the data scan, its range and the
// configuration to this view. On the chart, only plotAreaChanged is dropped.
bool ZPRChartView::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    if (_pr_ds) {
        disconnect(_pr_ds, nullptr, this, nullptr);
        if (ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange())
            disconnect(range, nullptr, this, nullptr);
    }
    if (_chart_config)
        disconnect(_chart_config, nullptr, this, nullptr);
    if (_chart)
        disconnect(_chart, &QChart::plotAreaChanged, this, &ZPRChartView::slotPlotAreaChanged);
    return true;
}

// The marks store is switched on first. The view then raises the counter's maximum before adding
// itself as a user of its channel; switchOff does the two steps in reverse.
bool ZPRChartView::switchOn()
{
    ASwitchable::switchOn();
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->switchOn();
    if (_pr_ds) {
        if (ZData::PR::DS::PRScanChannelCounter* counter = _pr_ds->getScanChannelCounter()) {
            counter->increaseMaxUsers();
            counter->addUser(_scan_channel);
        }
    }
    // Pulls the current scan range at once instead of waiting for the next range signal, then lays
    // out the decor and the marks panel.
    slotRangeChanged();
    updateChartDecor();
    refreshMarksTableLayout();
    return true;
}

bool ZPRChartView::switchOff()
{
    ASwitchable::switchOff();
    if (_pr_ds) {
        if (ZData::PR::DS::PRScanChannelCounter* counter = _pr_ds->getScanChannelCounter()) {
            counter->removeUser(_scan_channel);
            counter->decreaseMaxUsers();
        }
    }
    // Cleared so that a later switch-on starts with no full sweep recorded.
    _has_full_sweep = false;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->switchOff();
    return true;
}

void ZPRChartView::createClassOverlays()
{
    createMarksOverlays();
}

void ZPRChartView::removeClassOverlays()
{
    removeMarksOverlays();
}

void ZPRChartView::zoomChanged()
{
    if (_marks_table)
        _marks_table->updateMarksPos();
}

void ZPRChartView::refitMarksTable()
{
    refreshMarksTableLayout();
}

void ZPRChartView::slotThemeChanged(int theme_index)
{
    // The theme's colours, then the decor back on top (AVNAChartView).
    AVNAChartView::slotThemeChanged(theme_index);
    // The base and the marks table receive every index, but _theme_index keeps its last value
    // unless the index is 0 or 1.
    if (theme_index == 0 || theme_index == 1)
        _theme_index = theme_index;
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

void ZPRChartView::slotLangLoaded()
{
    updateTitle();
    if (_axes_transformer)
        _axes_transformer->updateAxesTitles();
}

void ZPRChartView::generateDefaultSettings()
{
    // Nothing is written when no settings object is returned. Every path after a successful begin
    // ends with endCornerWrite.
    ZCore::ZSettings* settings = beginCornerWrite("generateDefaultSettings", "nb_err_cant_write_default_settings");
    if (!settings)
        return;
    writeDefaultTickKeys(*settings);
    settings->setValue(QStringLiteral("scan_channel"), DEFAULT_SCAN_CHANNEL);
    settings->setValue(QStringLiteral("chart_type"), DEFAULT_CHART_TYPE);
    if (_marks_store)
        _marks_store->generateDefaultSettings(*settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(*settings);
    endCornerWrite(settings);
}

void ZPRChartView::saveSettings()
{
    ZCore::ZSettings* settings = beginCornerWrite("saveSettings", "nb_err_cant_write_settings");
    if (!settings)
        return;
    // While unloaded, the corner group is opened and closed with nothing written, because the
    // chart type lives in the configuration.
    if (!_chart_config) {
        endCornerWrite(settings);
        return;
    }
    writeTickKeys(*settings);
    settings->setValue(QStringLiteral("scan_channel"), quint16(_scan_channel));
    settings->setValue(QStringLiteral("chart_type"), quint16(_chart_config->getChartType()));
    _chart_config->saveSettings(*settings);
    if (_marks_store)
        _marks_store->saveSettings(*settings);
    if (_marks_table)
        _marks_table->saveSettings(*settings);
    saveTraceSeriesSettings(*settings);
    endCornerWrite(settings);
}

void ZPRChartView::restoreSettings()
{
    ZCore::ZSettings copy;
    // Works on a copy of the corner's settings. Nothing is restored while the view has no
    // configuration.
    if (!beginCornerRead(copy, "restoreSettings") || !_chart_config)
        return;
    const ZCore::ZSettings& settings = copy;

    restoreTickKeys(settings);

    // The channel is restored first because the list of offered chart types depends on it.
    setScanChannel(ZData::PR::EPRScanChannels(readSettingsScalar<quint16>(settings, QStringLiteral("scan_channel"),
                                                                 DEFAULT_SCAN_CHANNEL)));
    EPRChartType type = EPRChartType(readSettingsScalar<quint16>(settings, QStringLiteral("chart_type"), DEFAULT_CHART_TYPE));
    const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(_scan_channel);
    // For example, a stored SMITH on an S21 view is not in the S21 list, so the warning is logged
    // and PHASE, the list's first entry, is used.
    if (!offered.contains(type) && !offered.isEmpty()) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored chart type %1 is not offered for scan channel %2, using %3")
                                    .arg(quint16(type))
                                    .arg(EnumPrinter::toString(_scan_channel))
                                    .arg(EnumPrinter::toString(offered.first()));
        type = offered.first();
    }
    setChartType(type);

    // Runs after setChartType, so the signal it sends at its end carries the restored type to
    // slotConfigChanged.
    _chart_config->restoreSettings(settings);
    if (_marks_table)
        _marks_table->restoreSettings(settings);
    // _restore_pending marks a restore in progress, and clearing _series_dependent_restored lets
    // restoreSeriesDependent run once more.
    _restore_pending = true;
    // The marks come back with the first live data after this restore.
    _series_dependent_restored = false;
    updateChartDecor();
    refreshMarksTableLayout();
    // The trace series' visibilities are restored last, after the chart type, decor and marks
    // panel are in place.
    restoreTraceSeriesSettings(settings);
    settings.endAllGroups();
}

} // namespace PR
} // namespace ZChart
