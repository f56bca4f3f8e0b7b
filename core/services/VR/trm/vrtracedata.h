#pragma once

// One stored VR trace: a frozen S11 sweep (see ATraceData for the range, the measurement
// conditions, the file binding and the names: "mem_hh.mm.ss" or the file's base name).
//
// The point list and the point count are separate: the list holds what was copied from the scan
// or read from a file, the count is the number of points of the range. Nothing reads past the list.

#include "core/common/tscanpoint.h"
#include "core/services/abstract/atracedata.h"

namespace ZData {
namespace VR {
namespace TrM {

class VRTraceData : public ZData::TrM::ATraceData
{
    Q_OBJECT

public:
    VRTraceData(quint32 points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop);
    ~VRTraceData() override = default;

    ZData::TScanPoints& getChannelData() { return _data; }
    const ZData::TScanPoints& getChannelData() const { return _data; }
    bool isEmpty() const { return _data.isEmpty(); }

private:
    ZData::TScanPoints _data;
};

} // namespace TrM
} // namespace VR
} // namespace ZData
