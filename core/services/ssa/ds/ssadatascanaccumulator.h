#pragma once

// The latest sweep of one SSA scan range. It owns the range's slicer (SSARangeSliced) and keeps the
// newest value of every point received: each parsed slice overwrites its own stretch of points.
// The points never grow past the range's point count: a slice reaching beyond it is cut there.
// Range FIRST's points are processed further (SSADataScanProcessor); the other ranges are shown as
// their accumulator holds them. GUI thread only.

#include "core/common/itaggable.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QVector>

namespace ZData {
namespace SSA {

class SSSADataScan;

namespace DS {

class SSARangeSliced;

class SSADataScanAccumulator : public ZCore::ITaggable
{
public:
    SSADataScanAccumulator(SSSADataScan* ssa_ds, ESSARangeNo range_no);
    ~SSADataScanAccumulator() override;
    SSADataScanAccumulator(const SSADataScanAccumulator&) = delete;
    SSADataScanAccumulator& operator=(const SSADataScanAccumulator&) = delete;

    // "SSADataScanAccumulator [ <range printer text> ]".
    QString tag() const override;

    // Stores points[0..count) over points[offset..offset + count), growing the points as needed; a
    // slice starting past the points held is not stored (no point is made up). Sets has-data.
    // Returns how many points were stored (the slice cut at the range's end).
    int addPoints(const QVector<SSAScanPoint>& points, quint16 offset, quint16 count);
    const QVector<SSAScanPoint>& getPoints() const { return _points; }
    const QVector<SSAScanPoint>& getRawPoints() const { return _points; }
    void clear();
    // Changes whenever the points change other than by addPoints (a clear), so the processor knows
    // when only a stored slice changed.
    quint32 getRevision() const { return _revision; }

    bool hasData() const { return _has_data; }
    void setHasData(bool has_data) { _has_data = has_data; }
    SSARangeSliced* getScanRange() const { return _range; }
    ESSARangeNo getRangeNo() const { return _range_no; }

private:
    SSSADataScan* _ssa_ds;
    SSARangeSliced* _range;
    ESSARangeNo _range_no;
    QVector<SSAScanPoint> _points;
    bool _has_data = false;
    quint32 _revision = 0;
};

} // namespace DS
} // namespace SSA
} // namespace ZData
