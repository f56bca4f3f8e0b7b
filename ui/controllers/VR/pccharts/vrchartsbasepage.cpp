/*
 * Binds the selected chart view as a VR chart view for the VR settings panels and turns raw
 * enumeration values into display texts and units through the VR enumeration printer. The
 * configuration is reached only through the bound view, so every panel reading chartConfig gets
 * null until a VR view has been bound.
 */
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"

#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/zvrchartview.h"
#include "core/common/zassert.h"

namespace Ui {
namespace VR {
namespace PgCharts_Page {

VRChartsBasePage::VRChartsBasePage(QWidget* main_window, const QString& key)
    : AChartsBasePage(main_window, QStringLiteral("VRCharts"), key)
{
}

VRChartsBasePage::~VRChartsBasePage() = default;

void VRChartsBasePage::bindChartView(ZChart::Abstract::AChartView* selected)
{
    _chart_view = qobject_cast<ZChart::VR::ZVRChartView*>(selected);
    Z_ASSERT((_chart_view) != nullptr);
}

ZChart::VR::ZVRChartConfig* VRChartsBasePage::chartConfig() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

QString VRChartsBasePage::domainText(quint16 domain)
{
    // The raw value is converted straight to the enumeration, so the printer decides what text an
    // unlisted value gets.
    return EnumPrinter::toString(ZChart::VR::EVRDTFDomain(domain));
}

QString VRChartsBasePage::domainUnit(quint16 domain)
{
    return EnumPrinter::toUnitString(ZChart::VR::EVRDTFDomain(domain));
}

QString VRChartsBasePage::lossTypeText(quint16 loss_type)
{
    return EnumPrinter::toString(ZChart::VR::EVRLossType(loss_type));
}

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
