#pragma once

// ZChart::PR::APRMarkSource — where a PR mark's points come from: MarkSource::SPRMarkSourceScan
// (series 0, the live scan of the PR data scan) or MarkSource::SPRMarkSourceTrace (series n >= 1,
// stored trace n - 1). Ranges are in MHz. Stateless apart from the service and trace it reads.

#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"

#include <QPointF>

namespace ZData {
namespace PR {
class SPRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace PR {

class ZPRChartView;
class ZPRMark;

class APRMarkSource
{
public:
    explicit APRMarkSource(ZPRMark* target_mark);
    virtual ~APRMarkSource();
    APRMarkSource(const APRMarkSource&) = delete;
    APRMarkSource& operator=(const APRMarkSource&) = delete;

    // The measured point at idx (clamped); the all-zero point without data.
    virtual ZData::TScanPoint getPoint(ZData::PR::EPRScanChannels channel, int idx) const = 0;
    virtual bool isValidPointIdx(ZData::PR::EPRScanChannels channel, int idx) const = 0;
    // The chart point of the mark's series at idx, clamped to the series; (0, 0) on an empty series.
    virtual QPointF getSeriesPoint(int idx) const;
    virtual double getStart() const = 0;
    virtual double getStop() const = 0;
    virtual double getSpan() const = 0;
    virtual int getPoints() const = 0;

protected:
    ZPRChartView* _chart_view = nullptr;
    ZPRMark* _target_mark = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
};

} // namespace PR
} // namespace ZChart
