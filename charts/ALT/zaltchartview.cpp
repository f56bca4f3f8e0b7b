/*
 * Shows an empty chart frame for the view's ALT chart type and keeps that type in the profile. The
 * constructor fills the shared series colours and creates the axes transformer; loadResources
 * makes the configuration that holds the type, and createChart adds the axes and the three series
 * to the frame built by createChartFrame. setChartType stores a new type in the configuration,
 * then refreshes title and axes and emits signalChangedChartType. The settings slots connected in
 * loadConnections write and read Charts / <corner> / "chart_type", and a restore goes through
 * setChartType, so a restored type takes the same path.
 */
#include "charts/ALT/zaltchartview.h"

#include "charts/ALT/altchartaxestransformer.h"
#include "charts/ALT/altchartenumprinter.h"
#include "charts/ALT/zaltchartconfig.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

using namespace QtCharts;

namespace ZChart {
namespace ALT {

namespace {

// Number of series per chart; with the seven colours filled in by initWidget, indices 0..2 each
// get one.
constexpr int SERIES_COUNT = 3;

// A function-local static gives one shared key string, built on first use.
const QString& keyChartType()
{
    static const QString key = QStringLiteral("chart_type");
    return key;
}

// The stored chart type; false for a missing key, a value that is no unsigned 32-bit number, and a
// number that is no chart type (6 and above).
bool readChartType(const ZCore::ZSettings& settings, quint16& type)
{
    const YAML::Node node = settings.value(keyChartType());
    quint32 value = 0;
    if (!node.IsDefined() || !node.IsScalar() || !YAML::convert<quint32>::decode(node, value))
        return false;
    // Only 0..5 pass; for example, a stored 65535 (saved while no type was set) fails here, and
    // the corner default applies instead.
    if (value >= quint32(EALTChartType::END))
        return false;
    type = quint16(value);
    return true;
}

} // namespace

// One vector for all views; initWidget empties and refills it on each construction, so every view
// reads the same seven colours.
const QVector<QColor>& ZALTChartView::seriesColors()
{
    static QVector<QColor> colors;
    return colors;
}

// Corners 0..3 are upper-left, upper-right, lower-left and lower-right; END tells callers to write
// or set nothing.
EALTChartType ZALTChartView::defaultChartType(int corner)
{
    switch (corner) {
    case 0: return EALTChartType::SPECTRUM;
    case 1: return EALTChartType::ALTIMETER;
    case 2: return EALTChartType::PRESSURE;
    case 3: return EALTChartType::CALIB;
    default: return EALTChartType::END;
    }
}

ZALTChartView::ZALTChartView(QWidget* parent) : AChartView(parent)
{
    // Construction only prepares the widget and the transformer; the configuration and the chart
    // come with loading.
    initWidget();
    acquireServices();
}

ZALTChartView::~ZALTChartView()
{
    // The transformer was created with new in acquireServices and is owned here.
    delete _axes_transformer;
    _axes_transformer = nullptr;
    // A view still loaded at exit has its configuration yet.
    delete _config;
    _config = nullptr;
    // The chart (with what is still on it) belongs to the QChartView once set.
}

QString ZALTChartView::cornerName() const
{
    // The corner is cast to the corner enum without a check; tag() avoids this call for corners
    // outside 0..3.
    return EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange)));
}

QString ZALTChartView::tag() const
{
    // Before the configurator gives the corner the tag shows -1 rather than logging a printer warning.
    const QString corner = _chart_arrange >= 0 && _chart_arrange <= 3 ? cornerName() : QString::number(_chart_arrange);
    return QStringLiteral("ZALTChartView [ %1 ]").arg(corner);
}

void ZALTChartView::setChartArrange(int corner)
{
    _chart_arrange = corner;
}

int ZALTChartView::getChartArrange() const
{
    return _chart_arrange;
}

void ZALTChartView::initWidget()
{
    AChartView::initWidget();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // seriesColors hands out a const reference to the static, so the cast is how the static gets
    // filled.
    auto& colors = const_cast<QVector<QColor>&>(seriesColors());
    colors.clear();
    for (const char* name : {"#38ad6b", "#2face8", "#eb8817", "#ec5eff", "#00e5bb", "#8500e5", "#ffffff"})
        colors.append(QColor(QLatin1String(name)));
}

void ZALTChartView::acquireServices()
{
    _axes_transformer = new ALTChartAxesTransformer(this);
    _axes_transformer->create();
}

// ---- chart ---------------------------------------------------------------------------------------

void ZALTChartView::createChart()
{
    createChartFrame(_chart, _x_axis, _y_axis);
    _chart->legend()->hide();
    // X labels show three decimals and Y labels show integers.
    _x_axis->setLabelFormat(QStringLiteral("%.3f"));
    _y_axis->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_x_axis, Qt::AlignBottom);
    _chart->addAxis(_y_axis, Qt::AlignLeft);
    _series.resize(SERIES_COUNT);
    const QVector<QColor>& colors = seriesColors();
    // Series are created from index 2 down to 0, so series 0 is the last one added to the chart;
    // slot i still takes colour i.
    for (int i = SERIES_COUNT - 1; i >= 0; --i) {
        auto* series = new QLineSeries();
        _series[i] = series;
        _chart->addSeries(series);
        series->attachAxis(_x_axis);
        series->attachAxis(_y_axis);
        if (i < colors.size())
            series->setColor(colors.at(i));
    }
}

void ZALTChartView::removeChart()
{
    // Without a chart nothing was added, so there is nothing to remove; the chart itself is never
    // deleted here.
    if (!_chart)
        return;
    // Each series and each axis is detached from the chart before it is deleted and its slot is
    // nulled, so a second call skips it.
    for (QLineSeries*& series : _series) {
        if (series) {
            _chart->removeSeries(series);
            delete series;
            series = nullptr;
        }
    }
    for (QValueAxis** axis : {&_x_axis, &_y_axis}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

// ---- chart type ----------------------------------------------------------------------------------

EALTChartType ZALTChartView::getChartType() const
{
    // Without a configuration (unloaded), the answer is NO_CHART_TYPE, 65535, which neither
    // printer has a text for.
    return _config ? EALTChartType(_config->getChartType()) : EALTChartType(ZALTChartConfig::NO_CHART_TYPE);
}

void ZALTChartView::setChartType(EALTChartType new_type)
{
    // The enum-class comparison accepts only 0..5; END and 65535 fail, trigger the assertion and
    // return.
    const bool known = ( new_type >= EALTChartType( 0 ) ) && ( new_type < EALTChartType::END );
    if (!known) {
        Z_ASSERT(( new_type >= EALTChartType( 0 ) ) && ( new_type < EALTChartType::END ));
        return;
    }
    if (!_config)
        return;
    // A repeat of the current type only logs, so a restore of the type already shown does no
    // title, axis or signal work.
    if (quint16(new_type) == _config->getChartType()) {
        qDebug().noquote() << tag() << ">> tried to set same chart type:" << EnumPrinter::toString(new_type);
        return;
    }
    // The type is stored first because updateChartTitle reads it back through getChartType.
    _config->setChartType(quint16(new_type));
    updateChartTitle();
    refreshAxes(true);
    Q_EMIT signalChangedChartType();
}

void ZALTChartView::updateChartTitle()
{
    const EALTChartType type = getChartType();
    // The title is skipped while no chart exists or while the type is 65535.
    if (_chart && quint16(type) < quint16(EALTChartType::END))
        _chart->setTitle(EnumPrinter::toString(type));
}

void ZALTChartView::refreshAxes(bool with_titles)
{
    // blockSignals returns the previous state, which is put back afterwards, so a caller that had
    // already blocked the chart keeps it blocked.
    const bool was_blocked = _chart ? _chart->blockSignals(true) : false;
    _axes_transformer->updateAxes();
    if (with_titles)
        _axes_transformer->updateAxesTitles();
    if (_chart)
        _chart->blockSignals(was_blocked);
}

void ZALTChartView::slotLangLoaded()
{
    // A language change retranslates the title and the axis titles but leaves formats and ranges
    // alone.
    updateChartTitle();
    _axes_transformer->updateAxesTitles();
}

void ZALTChartView::slotConfigChanged()
{
    // Axis titles are refreshed along with formats and ranges before the view reports the changes
    // as applied.
    refreshAxes(true);
    Q_EMIT signalConfigChangesApplied();
}

// ---- service life cycle --------------------------------------------------------------------------

bool ZALTChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    // The three settings signals reach this view's own slots; unloadConnections disconnects the
    // same four pairs.
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &ZALTChartView::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZALTChartView::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZALTChartView::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ZALTChartView::slotLangLoaded);
    return true;
}

bool ZALTChartView::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &ZALTChartView::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZALTChartView::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZALTChartView::restoreSettings);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
               &ZALTChartView::slotLangLoaded);
    return true;
}

// The view has nothing to connect while active.
bool ZALTChartView::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    return true;
}

bool ZALTChartView::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    return true;
}

void ZALTChartView::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Deleting first means a repeated load replaces the configuration rather than leaking the old
    // one.
    delete _config;
    _config = new ZALTChartConfig();
}

void ZALTChartView::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // From here until the next load, getChartType answers 65535 and setChartType returns early.
    delete _config;
    _config = nullptr;
}

// ---- settings ------------------------------------------------------------------------------------

void ZALTChartView::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    // With no current profile the error is logged and nothing is written.
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(cornerName());
    // Only corners 0..3 have a default; for any other corner the group is opened and closed empty.
    const EALTChartType type = defaultChartType(_chart_arrange);
    if (type != EALTChartType::END)
        settings->setValue(keyChartType(), quint16(type));
    settings->endGroup();
    settings->endGroup();
}

void ZALTChartView::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(cornerName());
    // The type is written even when none is set, for example 65535 after a load without a restore;
    // readChartType rejects it later and the corner default returns.
    settings->setValue(keyChartType(), quint16(getChartType()));
    if (_config)
        _config->saveSettings(*settings);
    settings->endGroup();
    settings->endGroup();
}

void ZALTChartView::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings copy;
    // A false return is logged as no settings loaded; otherwise the groups are opened on a copy,
    // not on the shared profile.
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings.beginGroup(cornerName());
    quint16 stored = 0;
    // A valid stored type wins; a missing or out-of-range one falls back to the corner default,
    // and a corner outside 0..3 sets nothing.
    if (readChartType(settings, stored)) {
        setChartType(EALTChartType(stored));
    } else {
        const EALTChartType type = defaultChartType(_chart_arrange);
        if (type != EALTChartType::END)
            setChartType(type);
    }
    if (_config)
        _config->restoreSettings(settings);
    // endAllGroups closes both groups opened above in one call.
    settings.endAllGroups();
}

} // namespace ALT
} // namespace ZChart
