#pragma once

// ZChart::VR::AVRMarkSource — where a VR mark's points come from: MarkSource::SVRMarkSourceScan
// (series 0, the live scan of the VR data scan) or MarkSource::SVRMarkSourceTrace (series n >= 1,
// stored trace n - 1). Ranges are in MHz. Stateless apart from the service and trace it reads.

#include "core/common/tscanpoint.h"

#include <QPointF>

namespace ZData {
namespace VR {
class SVRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace VR {

class ZVRChartView;
class ZVRMark;

class AVRMarkSource
{
public:
    explicit AVRMarkSource(ZVRMark* target_mark);
    virtual ~AVRMarkSource();
    AVRMarkSource(const AVRMarkSource&) = delete;
    AVRMarkSource& operator=(const AVRMarkSource&) = delete;

    // The measured point at idx (clamped); the all-zero point without data.
    virtual ZData::TScanPoint getPoint(int idx) const = 0;
    virtual bool isValidPointIdx(int idx) const = 0;
    // The chart point of the mark's series at idx, clamped to the series; (0, 0) on an empty series.
    virtual QPointF getSeriesPoint(int idx) const;
    virtual double getStart() const = 0;
    virtual double getStop() const = 0;
    virtual double getSpan() const = 0;
    virtual int getPoints() const = 0;

protected:
    ZVRChartView* _chart_view = nullptr;
    ZVRMark* _target_mark = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
};

} // namespace VR
} // namespace ZChart
