#pragma once

// Payloads of the mark-coupling notifications of the PR chart views (category CHARTS, subtopics 0–3):
// the shared payloads (charts/common/markntf.h) over the PR mark and store types.

#include "charts/common/markntf.h"

namespace ZChart {
namespace PR {

class ZPRMark;
class ZPRMarksStore;

namespace Ntf {

using Abstract::MarkNtf::EMarkSubtopic;
using Abstract::MarkNtf::markKey;

using MarkSyncChainedListRequest = Abstract::MarkNtf::TSyncChainedListRequest<ZPRMarksStore>;
using MarkSetChainedMode = Abstract::MarkNtf::TSetChainedMode<ZPRMarksStore>;
using MarkChainMove = Abstract::MarkNtf::TChainMove<ZPRMark>;
using MarkSyncPosRequest = Abstract::MarkNtf::TSyncPosRequest<ZPRMark>;

} // namespace Ntf
} // namespace PR
} // namespace ZChart
