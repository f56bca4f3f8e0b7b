/*
 * Provides the common life of a chart-settings panel. A panel is constructed hidden, then create()
 * builds its widgets, wires the language and chart-selection signals and sets the texts. Every
 * show reloads the inputs from the bound view before refreshing the state that depends on them.
 */
#include "ui/controllers/abstract/achartsbasepage.h"

#include "charts/achartview.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "ui/forms/mainwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

namespace Ui {
namespace PgCharts_Page {

AChartsBasePage::AChartsBasePage(QWidget* main_window, const QString& class_name, const QString& key)
    : QWidget(main_window)
    , _tag(class_name + QStringLiteral("_Page::") + key)
    , _main_window(main_window)
{
    Z_ASSERT((main_window) != nullptr);
    // The panel starts hidden, and showing it later is what triggers showEvent().
    hide();
}

AChartsBasePage::~AChartsBasePage()
{
    delete _l_info;
    _l_info = nullptr;
}

QString AChartsBasePage::tag() const
{
    return _tag;
}

bool AChartsBasePage::create()
{
    buildUI();
    loadConnections();
    slotRetranslate();
    // This always reports success, since none of the three steps reports anything back.
    return true;
}

void AChartsBasePage::slotRetranslate()
{
    retranslate();
}

void AChartsBasePage::buildUI()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _l_info = createLabel(QString(), Qt::AlignCenter, 14);
    _l_info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_l_info);
}

void AChartsBasePage::loadConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AChartsBasePage::slotRetranslate);
    auto* window = qobject_cast<::MainWindow*>(_main_window);
    if (!window)
        return;
    // The lambda reads the selection when the signal fires, so the panel gets whatever view the
    // window holds at that moment, null included.
    connect(window, &::MainWindow::signalSelectedNewChartView, this,
            [this, window] { bindChartView(window->selectedChartView()); });
}

void AChartsBasePage::retranslate()
{
    if (_l_info)
        _l_info->setText(qtTrId("nb_pgcharts_no_settings"));
}

void AChartsBasePage::showEvent(QShowEvent* event)
{
    // Inputs are reloaded on every show, so changes made to the view while the panel was hidden
    // appear in it.
    loadConfig();
    updateState();
    QWidget::showEvent(event);
}

QLabel* AChartsBasePage::createLabel(const QString& text, Qt::Alignment alignment, int point_size)
{
    // The label is made without a parent; adding it to a layout gives it one.
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("font-size: %1pt").arg(point_size));
    return label;
}

void AChartsBasePage::styleInput(QWidget* input)
{
    input->setStyleSheet(QStringLiteral("font-size: 14pt"));
}

} // namespace PgCharts_Page
} // namespace Ui
