#pragma once

// Payloads of the mark-coupling notifications of the VR chart views (category CHARTS, subtopics 0–3):
// the shared payloads (charts/common/markntf.h) over the VR mark and store types.

#include "charts/common/markntf.h"

namespace ZChart {
namespace VR {

class ZVRMark;
class ZVRMarksStore;

namespace Ntf {

using Abstract::MarkNtf::EMarkSubtopic;
using Abstract::MarkNtf::markKey;

using MarkSyncChainedListRequest = Abstract::MarkNtf::TSyncChainedListRequest<ZVRMarksStore>;
using MarkSetChainedMode = Abstract::MarkNtf::TSetChainedMode<ZVRMarksStore>;
using MarkChainMove = Abstract::MarkNtf::TChainMove<ZVRMark>;
using MarkSyncPosRequest = Abstract::MarkNtf::TSyncPosRequest<ZVRMark>;

} // namespace Ntf
} // namespace VR
} // namespace ZChart
