/*
 * Builds the one-button page that sets the bound ALT view to this page's target chart type, and
 * labels the button with that target. The button is made in buildUI and wired in loadConnections.
 */
#include "ui/controllers/ALT/pccharts/altchartsswitchpage.h"

#include "charts/ALT/altchartenumprinter.h"
#include "charts/ALT/zaltchartview.h"

#include <QGridLayout>
#include <QPushButton>

namespace Ui {
namespace ALT {
namespace PgCharts_Page {

ALTChartsSwitchPage::ALTChartsSwitchPage(QWidget* main_window, const QString& key)
    : ALTChartsBasePage(main_window, key)
{
}

ALTChartsSwitchPage::~ALTChartsSwitchPage()
{
    delete _button;
    _button = nullptr;
    delete _layout;
    _layout = nullptr;
}

void ALTChartsSwitchPage::buildUI()
{
    _layout = new QGridLayout();
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);
    setLayout(_layout);
    _button = new QPushButton();
    styleInput(_button);
    _layout->addWidget(_button);
}

void ALTChartsSwitchPage::loadConnections()
{
    // The base connections are made first, then the button's own.
    ALTChartsBasePage::loadConnections();
    connect(_button, &QPushButton::released, this, &ALTChartsSwitchPage::switchChartType);
}

void ALTChartsSwitchPage::switchChartType()
{
    if (_chart_view)
        _chart_view->setChartType(ZChart::ALT::EALTChartType(_target_chart_type));
}

void ALTChartsSwitchPage::applyConfig()
{
    if (_chart_view)
        updateState();
}

void ALTChartsSwitchPage::loadConfig()
{
    if (_chart_view)
        updateState();
}

// The button has nothing that depends on the view.
void ALTChartsSwitchPage::updateState() {}

void ALTChartsSwitchPage::retranslate()
{
    if (_button)
        _button->setText(qtTrId("nb_pgcharts_switch_action") +
                         EnumPrinter::toSwitchString(ZChart::ALT::EALTChartType(_target_chart_type)));
}

} // namespace PgCharts_Page
} // namespace ALT
} // namespace Ui
