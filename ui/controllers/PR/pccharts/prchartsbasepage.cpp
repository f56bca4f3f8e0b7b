#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

#include "charts/PR/zprchartview.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "ui/forms/mainwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsBasePage::PRChartsBasePage(QWidget* main_window, const QString& key)
    : QWidget(main_window)
    , _tag(QStringLiteral("PRCharts_Page::") + key)
    , _main_window(main_window)
{
    Z_ASSERT((main_window) != nullptr);
    hide();
}

PRChartsBasePage::~PRChartsBasePage()
{
    delete _l_info;
    _l_info = nullptr;
}

QString PRChartsBasePage::tag() const
{
    return _tag;
}

bool PRChartsBasePage::create()
{
    buildUI();
    loadConnections();
    slotRetranslate();
    return true;
}

void PRChartsBasePage::slotRetranslate()
{
    retranslate();
}

void PRChartsBasePage::buildUI()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _l_info = createLabel(QString(), Qt::AlignCenter, 14);
    _l_info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_l_info);
}

void PRChartsBasePage::loadConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &PRChartsBasePage::slotRetranslate);
    auto* window = qobject_cast<::MainWindow*>(_main_window);
    if (!window)
        return;
    connect(window, &::MainWindow::signalSelectedNewChartView, this, [this, window] {
        _chart_view = qobject_cast<ZChart::PR::ZPRChartView*>(window->selectedChartView());
        Z_ASSERT((_chart_view) != nullptr);
    });
}

void PRChartsBasePage::retranslate()
{
    if (_l_info)
        _l_info->setText(qtTrId("nb_pgcharts_no_settings"));
}

void PRChartsBasePage::showEvent(QShowEvent* event)
{
    loadConfig();
    updateState();
    QWidget::showEvent(event);
}

ZChart::PR::ZPRChartConfig* PRChartsBasePage::chartConfig() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

QLabel* PRChartsBasePage::createLabel(const QString& text, Qt::Alignment alignment, int point_size)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("font-size: %1pt").arg(point_size));
    return label;
}

void PRChartsBasePage::styleInput(QWidget* input)
{
    input->setStyleSheet(QStringLiteral("font-size: 14pt"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
