#pragma once

// ZChart::NullImpl::ZNullChartView — the chart view of the DEFAULT class (no instrument): an
// AChartView with Qt's empty chart that only keeps the corner it was given.

#include "charts/achartview.h"

namespace ZChart {
namespace NullImpl {

class ZNullChartView : public ZChart::Abstract::AChartView
{
    Q_OBJECT

public:
    explicit ZNullChartView(QWidget* parent = nullptr);

    void setChartArrange(int corner) override;
    int getChartArrange() const override;
};

} // namespace NullImpl
} // namespace ZChart
