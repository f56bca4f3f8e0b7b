/*
 * Keeps the corner it is given in a member and returns it; construction runs only the base widget
 * setup.
 */
#include "charts/znullchartview.h"

namespace ZChart {
namespace NullImpl {

ZNullChartView::ZNullChartView(QWidget* parent)
    : AChartView(parent)
{
    AChartView::initWidget();
}

void ZNullChartView::setChartArrange(int corner)
{
    _chart_arrange = corner;
}

int ZNullChartView::getChartArrange() const
{
    return _chart_arrange;
}

} // namespace NullImpl
} // namespace ZChart
