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

const QString& keyXAltTicksNote()
{
    static const QString key = QStringLiteral("x_axis_alt_ticks_NOTE");
    return key;
}

constexpr quint16 DEFAULT_X_ALT_TICKS = 11;
constexpr quint16 DEFAULT_Y_ALT_TICKS = 13;
constexpr quint16 MIN_TICKS = 2;
constexpr quint16 MAX_TICKS = 100;
constexpr quint16 DEFAULT_SCAN_CHANNEL = 1;
constexpr quint16 DEFAULT_CHART_TYPE = quint16(EPRChartType::LOG_MAG);

} // namespace

const QVector<QColor>& ZPRChartView::palette()
{
    static QVector<QColor> colours;
    return colours;
}

ZPRChartView::ZPRChartView(QWidget* parent) : AChartView(parent)
{
    initWidget();
    acquireServices();
}

ZPRChartView::~ZPRChartView()
{
    // Marks are items of the scene and children of the view: they go before either does.
    removeMarksOverlays();
    delete _swr_limit_line;
    delete _swr_limit_circle;
    delete _chart_config;
    delete _scan_data_processor;
    delete _axes_transformer;
    delete _data_mark_processor;
    // The chart belongs to the QChartView once set; it is deleted with the view.
}

QString ZPRChartView::tag() const
{
    // Before the configurator gives the corner the tag shows -1 rather than logging a printer warning.
    const QString corner = _chart_arrange >= 0 && _chart_arrange <= 3
                               ? EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange)))
                               : QString::number(_chart_arrange);
    return QStringLiteral("ZPRChartView [ %1 ]").arg(corner);
}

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

void ZPRChartView::initWidget()
{
    AChartView::initWidget();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    auto& colours = const_cast<QVector<QColor>&>(palette());
    colours.clear();
    const char* names[] = {"#38AD6B", "#2FACE8", "#EB8817", "#EC5EFF", "#00E5BB", "#8500E5", "#FFFFFF"};
    for (int i = 0; i < 7; ++i) {
        QColor colour{QLatin1String(names[i])};
        if (i > 0)
            colour.setAlphaF(0.45);
        colours.append(colour);
    }
}

void ZPRChartView::acquireServices()
{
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

void ZPRChartView::loadResources()
{
    _dtf_peaks_idxs.reserve(7);
    _min_max_idxs.reserve(7);
    _dtf_peaks_idxs.resize(1);
    _min_max_idxs.resize(1);
    _chart_config = new ZPRChartConfig();
    _reported_missing_type = false;
}

void ZPRChartView::unloadResources()
{
    delete _chart_config;
    _chart_config = nullptr;
    _bg_scale_x = 1.0;
    _bg_scale_y = 1.0;
    _dtf_peaks_idxs.resize(0);
    _min_max_idxs.resize(0);
    _tracks_traces = false;
    clearTraceSeries();
}

bool ZPRChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &ZPRChartView::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZPRChartView::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZPRChartView::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ZPRChartView::slotLangLoaded);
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
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &ZPRChartView::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZPRChartView::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZPRChartView::restoreSettings);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
               &ZPRChartView::slotLangLoaded);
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
        if (ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange())
            connect(range, &ZData::PR::DS::PRRangeSliced::signalRangeChanged, this, &ZPRChartView::slotRangeChanged);
    }
    if (_chart_config)
        connect(_chart_config, &ZPRChartConfig::signalConfigChanged, this, &ZPRChartView::slotConfigChanged);
    if (_chart)
        connect(_chart, &QChart::plotAreaChanged, this, &ZPRChartView::slotPlotAreaChanged);
    return true;
}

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
    _has_full_sweep = false;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->switchOff();
    return true;
}

void ZPRChartView::createOverlays()
{
    AChartView::createOverlays();
    const QPen pen(QColor(Qt::red), 2);
    _swr_limit_line = new QGraphicsLineItem();
    _swr_limit_line->setPen(pen);
    _swr_limit_line->setZValue(2.0);
    _swr_limit_line->hide();
    scene()->addItem(_swr_limit_line);
    _swr_limit_circle = new QGraphicsEllipseItem();
    _swr_limit_circle->setPen(pen);
    _swr_limit_circle->setZValue(2.0);
    _swr_limit_circle->hide();
    scene()->addItem(_swr_limit_circle);
    createMarksOverlays();
    updateAxes(true);
    updateChartDecor();
}

void ZPRChartView::removeOverlays()
{
    AChartView::removeOverlays();
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(_swr_limit_line), static_cast<QGraphicsItem*>(_swr_limit_circle)}) {
        if (item && item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    _swr_limit_line = nullptr;
    _swr_limit_circle = nullptr;
    removeMarksOverlays();
}

void ZPRChartView::createChart()
{
    createChartFrame(_chart, _axis_x, _axis_y);
    _main_series = new QLineSeries();
    _chart->legend()->hide();
    _chart->addSeries(_main_series);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    _main_series->attachAxis(_axis_x);
    _main_series->attachAxis(_axis_y);
}

void ZPRChartView::removeChart()
{
    if (!_chart)
        return;
    if (_main_series) {
        _chart->removeSeries(_main_series);
        delete _main_series;
        _main_series = nullptr;
    }
    for (QValueAxis** axis : {&_axis_x, &_axis_y}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

void ZPRChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    if (theme_index == 0 || theme_index == 1)
        _theme_index = theme_index;
    if (_marks_table)
        _marks_table->setTheme(theme_index);
    // The theme paints the plot area in one colour; the Smith and polar charts draw their picture
    // there, and Cartesian charts keep it hidden, so the decor goes back on top.
    if (isLoaded())
        updateChartDecor();
}

void ZPRChartView::slotLangLoaded()
{
    updateTitle();
    if (_axes_transformer)
        _axes_transformer->updateAxesTitles();
}

void ZPRChartView::applyTicks()
{
    if (!_chart_config)
        return;
    if (_axis_x)
        _axis_x->setTickCount(_chart_config->getXAxisUseAltTicks() ? _chart_config->getXAxisAltTicks()
                                                                   : _chart_config->getDefaultXTicks());
    if (_axis_y)
        _axis_y->setTickCount(_chart_config->getYAxisUseAltTicks() ? _chart_config->getYAxisAltTicks()
                                                                   : _chart_config->getDefaultYTicks());
}

void ZPRChartView::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange))));
    settings->setValue(keyXAltTicksNote(), QStringLiteral("Alternative ticks count of X axis"));
    settings->setValue(QStringLiteral("x_axis_alt_ticks"), DEFAULT_X_ALT_TICKS);
    settings->setValue(QStringLiteral("x_axis_use_alt_ticks"), false);
    settings->setValue(QStringLiteral("y_axis_alt_ticks_NOTE"), QStringLiteral("Alternative ticks count of Y axis"));
    settings->setValue(QStringLiteral("y_axis_alt_ticks"), DEFAULT_Y_ALT_TICKS);
    settings->setValue(QStringLiteral("y_axis_use_alt_ticks"), false);
    settings->setValue(QStringLiteral("scan_channel"), DEFAULT_SCAN_CHANNEL);
    settings->setValue(QStringLiteral("chart_type"), DEFAULT_CHART_TYPE);
    if (_marks_store)
        _marks_store->generateDefaultSettings(*settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(*settings);
    settings->endGroup();
    settings->endGroup();
}

void ZPRChartView::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    if (!_chart_config)
        return;
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange))));
    settings->setValue(keyXAltTicksNote(), QStringLiteral("Alternative ticks count of X axis"));
    settings->setValue(QStringLiteral("x_axis_alt_ticks"), _chart_config->getXAxisAltTicks());
    settings->setValue(QStringLiteral("x_axis_use_alt_ticks"), _chart_config->getXAxisUseAltTicks());
    settings->setValue(QStringLiteral("y_axis_alt_ticks_NOTE"), QStringLiteral("Alternative ticks count of Y axis"));
    settings->setValue(QStringLiteral("y_axis_alt_ticks"), _chart_config->getYAxisAltTicks());
    settings->setValue(QStringLiteral("y_axis_use_alt_ticks"), _chart_config->getYAxisUseAltTicks());
    settings->setValue(QStringLiteral("scan_channel"), quint16(_scan_channel));
    settings->setValue(QStringLiteral("chart_type"), quint16(_chart_config->getChartType()));
    _chart_config->saveSettings(*settings);
    if (_marks_store)
        _marks_store->saveSettings(*settings);
    if (_marks_table)
        _marks_table->saveSettings(*settings);
    saveTraceSettings(*settings);
    settings->endGroup();
    settings->endGroup();
}

void ZPRChartView::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    if (!_chart_config)
        return;
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings.beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange))));

    auto readTicks = [&](const QString& key, quint16 fallback) {
        const quint16 ticks = readSettingsScalar<quint16>(settings, key, fallback);
        if (ticks < MIN_TICKS || ticks > MAX_TICKS) {
            qWarning().noquote() << tag()
                                 << QStringLiteral(">> restored \"%1\" %2 is outside %3..%4, using %5")
                                        .arg(key)
                                        .arg(ticks)
                                        .arg(MIN_TICKS)
                                        .arg(MAX_TICKS)
                                        .arg(fallback);
            return fallback;
        }
        return ticks;
    };
    _chart_config->setXAxisAltTicks(readTicks(QStringLiteral("x_axis_alt_ticks"), DEFAULT_X_ALT_TICKS));
    _chart_config->setXAxisUseAltTicks(readSettingsScalar<bool>(settings, QStringLiteral("x_axis_use_alt_ticks"), false));
    _chart_config->setYAxisAltTicks(readTicks(QStringLiteral("y_axis_alt_ticks"), DEFAULT_Y_ALT_TICKS));
    _chart_config->setYAxisUseAltTicks(readSettingsScalar<bool>(settings, QStringLiteral("y_axis_use_alt_ticks"), false));
    applyTicks();

    setScanChannel(ZData::PR::EPRScanChannels(readSettingsScalar<quint16>(settings, QStringLiteral("scan_channel"),
                                                                 DEFAULT_SCAN_CHANNEL)));
    EPRChartType type = EPRChartType(readSettingsScalar<quint16>(settings, QStringLiteral("chart_type"), DEFAULT_CHART_TYPE));
    const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(_scan_channel);
    if (!offered.contains(type) && !offered.isEmpty()) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored chart type %1 is not offered for scan channel %2, using %3")
                                    .arg(quint16(type))
                                    .arg(EnumPrinter::toString(_scan_channel))
                                    .arg(EnumPrinter::toString(offered.first()));
        type = offered.first();
    }
    setChartType(type);

    _chart_config->restoreSettings(settings);
    if (_marks_table)
        _marks_table->restoreSettings(settings);
    _restore_pending = true;
    // The marks come back with the first live data after this restore.
    _series_dependent_restored = false;
    updateChartDecor();
    refreshMarksTableLayout();
    restoreTraceSettings(settings);
    settings.endAllGroups();
}

} // namespace PR
} // namespace ZChart
