/*
 * Implements the PR panel base: binds the selected chart view as a PR view, reaches its
 * configuration, and turns raw quint16 values into PR domain, unit and loss-type texts through
 * EnumPrinter.
 */
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartview.h"
#include "core/common/zassert.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsBasePage::PRChartsBasePage(QWidget* main_window, const QString& key)
    : AChartsBasePage(main_window, QStringLiteral("PRCharts"), key)
{
}

PRChartsBasePage::~PRChartsBasePage() = default;

void PRChartsBasePage::bindChartView(ZChart::Abstract::AChartView* selected)
{
    // qobject_cast yields null for a view that is not a ZPRChartView, so every later chartConfig()
    // call returns null rather than a wrongly cast pointer.
    _chart_view = qobject_cast<ZChart::PR::ZPRChartView*>(selected);
    Z_ASSERT((_chart_view) != nullptr);
}

ZChart::PR::ZPRChartConfig* PRChartsBasePage::chartConfig() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

QString PRChartsBasePage::domainText(quint16 domain)
{
    return EnumPrinter::toString(ZChart::PR::EPRDTFDomain(domain));
}

QString PRChartsBasePage::domainUnit(quint16 domain)
{
    return EnumPrinter::toUnitString(ZChart::PR::EPRDTFDomain(domain));
}

QString PRChartsBasePage::lossTypeText(quint16 loss_type)
{
    return EnumPrinter::toString(ZChart::PR::EPRLossType(loss_type));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
