/*
 * Binds an ALT plots settings page to the view selected in the main window, keeping the view only
 * when it is a ZALTChartView.
 */
#include "ui/controllers/ALT/pccharts/altchartsbasepage.h"

#include "charts/ALT/zaltchartview.h"
#include "core/common/zassert.h"

namespace Ui {
namespace ALT {
namespace PgCharts_Page {

ALTChartsBasePage::ALTChartsBasePage(QWidget* main_window, const QString& key)
    : AChartsBasePage(main_window, QStringLiteral("ALTCharts"), key)
{
}

ALTChartsBasePage::~ALTChartsBasePage() = default;

void ALTChartsBasePage::bindChartView(ZChart::Abstract::AChartView* selected)
{
    // Each selection replaces the earlier binding, so a non-ALT or missing view leaves the page
    // with null rather than a stale view.
    _chart_view = qobject_cast<ZChart::ALT::ZALTChartView*>(selected);
    Z_ASSERT((_chart_view) != nullptr);
}

} // namespace PgCharts_Page
} // namespace ALT
} // namespace Ui
