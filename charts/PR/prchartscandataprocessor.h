#pragma once

// Turns measured PR points into the points a PR chart view draws, for one chart type. Ten types are
// converted point by point through a table of converters; DTF, UNWRAP_PHASE and GROUP_DELAY are
// whole-trace transforms. The display range of the chart type (kept by its configuration object and
// written by the axes transformer) clamps the values; no non-finite value reaches a series: +inf is
// drawn at the top, -inf and NaN at the bottom of the type's range (of the Y axis for the two types
// without one), and a non-finite Smith/polar point at the origin.
//
// Each view owns one processor; the view calls create() right after constructing it. Nothing of the
// configuration is cached: every call reads the view's current configuration.

#include "charts/PR/prchartenums.h"
#include "charts/common/avnascandataprocessor.h"
#include "core/common/ifactorymethod.h"
#include "core/common/tscanpoint.h"

#include <QHash>
#include <QPair>
#include <QPointF>
#include <QVector>

#include <functional>

namespace ZData {
namespace PR {
class SPRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace PR {

class ZPRChartView;

class PRChartScanDataProcessor : public ZCore::IFactoryMethod, public ZChart::Abstract::AVNAScanDataProcessor
{
public:
    explicit PRChartScanDataProcessor(ZPRChartView* chart_view);
    ~PRChartScanDataProcessor() override;

    // Finds the PR data scan and fills the converter table.
    bool create() override;

    // `out` sized to the points by the caller; DTF rewrites `points` in place and resizes `out` to the
    // transform's length. A type without a rule leaves `out` as it was.
    void process(QVector<ZData::TScanPoint>& points, QVector<QPointF>& out, EPRChartType type);
    // One point of a per-point type; `out` unchanged for other types.
    void convertPoint(const ZData::TScanPoint& point, QPointF& out, EPRChartType type);

    void processUnwrapPhase(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out);
    void processGroupDelay(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out);
    void transformDTF(QVector<ZData::TScanPoint>& points);
    // time_span: the X extent of the transform in the unit of the DTF domain (dtfTimeSpan()).
    void processDTF(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out, double time_span);
    // T = (n - 1) / (2 (f_last - f_first)) of the measured points, in ns or metres by the DTF domain;
    // peaks inside the DTF window of the view's configuration; (min, max) indexes (the shared rules).
    using AVNAScanDataProcessor::dtfTimeSpan;
    using AVNAScanDataProcessor::findDTFPeaks;
    using AVNAScanDataProcessor::findMinMax;

    // The display range the type's values are kept in: the configuration's range, or the Y axis's for
    // the types without one; (0, 0) without either.
    QPair<double, double> displayRange(EPRChartType type) const;

protected:
    const ZChart::Config::VNAChartConfigCore* configCore() const override;
    const QtCharts::QValueAxis* yAxis() const override;
    float refResist() const override;

private:
    // Maps non-finite Y values into the type's range.
    void keepFinite(QVector<QPointF>& out, EPRChartType type) const;

    ZPRChartView* _chart_view = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    QHash<quint16, Converter> _converters;
};

} // namespace PR
} // namespace ZChart
