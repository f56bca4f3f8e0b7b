/*
 * Implements the ALT chart configuration: the three settings operations read and write nothing,
 * and restoreSettings and notifyConfigChanged only emit signalConfigChanged.
 */
#include "charts/ALT/zaltchartconfig.h"

namespace ZChart {
namespace ALT {

ZALTChartConfig::ZALTChartConfig() : QObject(nullptr) {}

ZALTChartConfig::~ZALTChartConfig() = default;

void ZALTChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
}

void ZALTChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
}

void ZALTChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
    // The stored type is cast without a check, so before any setChartType the signal carries
    // 65535.
    Q_EMIT signalConfigChanged(EALTChartType(_chart_type));
}

void ZALTChartConfig::notifyConfigChanged(EALTChartType chart_type)
{
    Q_EMIT signalConfigChanged(chart_type);
}

} // namespace ALT
} // namespace ZChart
