/*
 * Gives every chart view its load and unload order, its red selection frame, theme colours, the
 * shared chart frame and access to the Charts / <corner> settings group. load runs the service
 * load, then createOverlays (frame first, then the createChart hook), then switchOn. unload runs
 * these steps in reverse and hides the view. _is_selected is the state that select, setSelected
 * and createOverlays share, so a frame made later still shows the current selection. resizeEvent
 * keeps the scene rect equal to the widget, so the frame always covers the view.
 */
#include "charts/achartview.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QAbstractAxis>
#include <QBrush>
#include <QChart>
#include <QColor>
#include <QDebug>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QResizeEvent>
#include <QValueAxis>

namespace ZChart {
namespace Abstract {

namespace {

// The four colours that one theme applies to the chart and its axes.
struct ThemeColors
{
    QColor chart_background;
    QColor plot_background;
    QColor text;
    QColor grid;
};

} // namespace

AChartView::AChartView(QWidget* parent)
    : QtCharts::QChartView(parent)
{
}

AChartView::~AChartView()
{
    // Deletes the frame when the view is destroyed without an unload; deleting null does nothing.
    delete _selection_frame;
    _selection_frame = nullptr;
}

QString AChartView::tag() const
{
    // Built once and shared by every call.
    static const QString view_tag = QStringLiteral("AChartView");
    return view_tag;
}

bool AChartView::load()
{
    // The service base answers a second load with true; a view must not build a second frame and
    // chart, so it refuses here.
    if (isLoaded())
    {
        qWarning().noquote() << tag() << ">> trying to load chart view, but it had been already loaded";
        return false;
    }
    // If the service load fails, no frame or chart is built.
    if (!AService::load())
        return false;
    createOverlays();
    // load reports the switchOn result; the overlays stay built even if switching on fails.
    return switchOn();
}

bool AChartView::unload()
{
    // If switching off fails, overlays, chart and service all stay loaded.
    if (!switchOff())
        return false;
    removeOverlays();
    AService::unload();
    hide();
    return true;
}

void AChartView::initWidget()
{
    // Scroll bars are off, so the viewport fills the widget and scene coordinates match view
    // coordinates.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AChartView::createOverlays()
{
    // The frame is made only once; later calls reuse it and only refresh its visibility.
    if (_selection_frame == nullptr)
    {
        _selection_frame = new QGraphicsRectItem();
        _selection_frame->setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 4.0, Qt::SolidLine, Qt::SquareCap,
                                      Qt::BevelJoin));
        // Z value 1.0 draws the frame above items left at the default 0. It takes no hover, touch
        // or mouse input, so clicks reach the chart beneath.
        _selection_frame->setZValue(1.0);
        _selection_frame->setAcceptHoverEvents(false);
        _selection_frame->setAcceptTouchEvents(false);
        _selection_frame->setAcceptedMouseButtons(Qt::NoButton);
        scene()->addItem(_selection_frame);
        // Covers the current scene rect; resizeEvent refits it afterwards.
        _selection_frame->setRect(sceneRect());
    }
    // A view selected while it was unloaded shows its frame as soon as it has one.
    _selection_frame->setVisible(_is_selected);
    createChart();
}

void AChartView::removeOverlays()
{
    if (_selection_frame != nullptr)
    {
        // The item is taken out of its scene before it is deleted.
        if (_selection_frame->scene() != nullptr)
            _selection_frame->scene()->removeItem(_selection_frame);
        delete _selection_frame;
        _selection_frame = nullptr;
    }
    removeChart();
}

void AChartView::createChart() {}

void AChartView::removeChart() {}

void AChartView::select()
{
    _is_selected = true;
    if (_selection_frame != nullptr)
        _selection_frame->show();
    // Emitted even when the view was already selected.
    Q_EMIT signalWasSelected();
}

void AChartView::setSelected(bool selected)
{
    _is_selected = selected;
    if (_selection_frame != nullptr)
        _selection_frame->setVisible(selected);
}

void AChartView::slotThemeChanged(int themeIndex)
{
    QtCharts::QChart* current_chart = chart();
    if (current_chart == nullptr)
        return;

    ThemeColors colors;
    // Index 0 is light and 1 is dark. Any other index returns before anything is changed.
    switch (themeIndex)
    {
    case 0:
        colors = {Qt::white, Qt::white, Qt::black, QColor(200, 200, 200)};
        break;
    case 1:
        colors = {QColor(42, 42, 42), QColor(32, 32, 32), Qt::white, QColor(80, 80, 80)};
        break;
    default:
        return;
    }

    current_chart->setBackgroundBrush(QBrush(colors.chart_background, Qt::SolidPattern));
    current_chart->setPlotAreaBackgroundBrush(QBrush(colors.plot_background, Qt::SolidPattern));
    current_chart->setPlotAreaBackgroundVisible(true);
    current_chart->setTitleBrush(QBrush(colors.text));

    // Horizontal and vertical axes are gathered into one list and coloured alike.
    QList<QtCharts::QAbstractAxis*> axes = current_chart->axes(Qt::Horizontal);
    axes += current_chart->axes(Qt::Vertical);
    for (QtCharts::QAbstractAxis* axis : qAsConst(axes))
    {
        axis->setLabelsBrush(QBrush(colors.text));
        axis->setTitleBrush(QBrush(colors.text));
        axis->setLinePenColor(colors.text);
        axis->setGridLineColor(colors.grid);
    }
}

void AChartView::createChartFrame(QtCharts::QChart*& chart, QtCharts::QValueAxis*& x_axis,
                                  QtCharts::QValueAxis*& y_axis)
{
    // The chart is made only when the caller's pointer is null. QChartView takes ownership of it
    // through setChart, and it is kept across later calls.
    if (chart == nullptr) {
        chart = new QtCharts::QChart();
        setChart(chart);
    }
    chart->setTheme(QtCharts::QChart::ChartThemeDark);
    chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    QFont title_font = chart->titleFont();
    title_font.setPixelSize(18);
    chart->setTitleFont(title_font);

    // New axes are made on every call and are not attached; the caller adds them to the chart.
    x_axis = new QtCharts::QValueAxis();
    y_axis = new QtCharts::QValueAxis();
    QFont axis_font = x_axis->titleFont();
    axis_font.setPixelSize(16);
    x_axis->setTitleFont(axis_font);
    y_axis->setTitleFont(axis_font);
    x_axis->setTickCount(5);
    y_axis->setTickCount(7);
}

QString AChartView::cornerName() const
{
    // Corners 0 to 3 print through EnumPrinter; any other value prints as its number, for example
    // -1 gives "-1".
    return _chart_arrange >= 0 && _chart_arrange <= 3
               ? EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange)))
               : QString::number(_chart_arrange);
}

ZCore::ZSettings* AChartView::beginCornerWrite(const char* what, const char* error_id)
{
    qInfo().noquote() << tag() << ">>" << QStringLiteral("%1..").arg(QLatin1String(what));
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    // Without a current profile, a critical line is logged and null returned with no group
    // entered, so endCornerWrite must not be called.
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId(error_id);
        return nullptr;
    }
    // Two groups are entered here; endCornerWrite leaves both, in the same order.
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(cornerName());
    return settings;
}

void AChartView::endCornerWrite(ZCore::ZSettings* settings)
{
    settings->endGroup();
    settings->endGroup();
}

bool AChartView::beginCornerRead(ZCore::ZSettings& copy, const char* what)
{
    qInfo().noquote() << tag() << ">>" << QStringLiteral("%1..").arg(QLatin1String(what));
    // Reading works on a copy of the profile, so the caller reads and leaves groups on `copy`
    // only.
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return false;
    }
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings.beginGroup(cornerName());
    return true;
}

void AChartView::mousePressEvent(QMouseEvent* event)
{
    // The base handles the press first; the view is then selected on every press, whatever the
    // base did with it.
    QtCharts::QChartView::mousePressEvent(event);
    select();
}

void AChartView::mouseMoveEvent(QMouseEvent* event)
{
    QtCharts::QChartView::mouseMoveEvent(event);
}

void AChartView::resizeEvent(QResizeEvent* event)
{
    // The scene rect is set before the base resize. For example, a 640x480 resize gives the scene
    // (0, 0, 640, 480), and the frame is refitted to it.
    setSceneRect(0, 0, event->size().width(), event->size().height());
    QtCharts::QChartView::resizeEvent(event);
    if (_selection_frame != nullptr)
        _selection_frame->setRect(sceneRect());
}

} // namespace Abstract
} // namespace ZChart
