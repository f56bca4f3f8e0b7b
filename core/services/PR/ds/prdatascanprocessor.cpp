#include "core/services/PR/ds/prdatascanprocessor.h"

#include "core/common/zassert.h"
#include "core/services/PR/ds/prscanpipeline.h"

#include <cstring>

namespace ZData {
namespace PR {
namespace DS {

// Changed points are found by comparing their bytes.
static_assert(sizeof(ZData::TScanPoint) == sizeof(quint64) + 2 * sizeof(float), "TScanPoint has padding");

PRDataScanProcessor::PRDataScanProcessor(EPRScanChannels channel)
    : _channel(quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21 : EPRScanChannels::S11)
{
}

PRDataScanProcessor::~PRDataScanProcessor()
{
    delete _scan_pipeline;
}

PRScanPipeline* PRDataScanProcessor::rebuildPipeline(const EPRScanPP& flags)
{
    const bool bypass = _scan_pipeline ? _scan_pipeline->isBypass() : false;
    delete _scan_pipeline;
    _scan_pipeline = PRScanPipelineBuilder::build(flags);
    _scan_pipeline->setChannel(_channel);
    _scan_pipeline->setBypass(bypass);
    return _scan_pipeline;
}

void PRDataScanProcessor::process(const QVector<ZData::TScanPoint>& src)
{
    Z_ASSERT((_scan_pipeline) != nullptr);
    if (!_scan_pipeline)
        return;
    if (src.isEmpty()) {
        _scan_pipeline->execute(src, _processed_points);
        return;
    }
    const bool ranged = _scan_pipeline->supportsRanges();
    QByteArray state;
    if (ranged) {
        state = _scan_pipeline->stateKey();
        state.append(_scan_pipeline->isBypass() ? 'B' : 'b');
    }
    const bool same_run = ranged && _last_pipeline == _scan_pipeline && state == _last_state
        && src.size() == _last_src.size() && _processed_points.size() == src.size();
    if (!same_run) {
        _scan_pipeline->execute(src, _processed_points);
    } else if (src.constData() != _last_src.constData()) {
        // Only the runs of points that changed since the last run go through the steps again.
        const ZData::TScanPoint* now = src.constData();
        const ZData::TScanPoint* before = _last_src.constData();
        const int n = src.size();
        auto same = [&](int i) { return std::memcmp(&now[i], &before[i], sizeof(ZData::TScanPoint)) == 0; };
        int i = 0;
        while (i < n) {
            if (same(i)) {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && !same(j))
                ++j;
            _scan_pipeline->executeRange(src, _processed_points, i, j - i);
            i = j;
        }
    }
    _last_src = src;
    _last_state = state;
    _last_pipeline = ranged ? _scan_pipeline : nullptr;
}

} // namespace DS
} // namespace PR
} // namespace ZData
