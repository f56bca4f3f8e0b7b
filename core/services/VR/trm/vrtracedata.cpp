#include "core/services/VR/trm/vrtracedata.h"

namespace ZData {
namespace VR {
namespace TrM {

VRTraceData::VRTraceData(quint32 points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop)
    : ATraceData(points, start, stop)
{
}

} // namespace TrM
} // namespace VR
} // namespace ZData
