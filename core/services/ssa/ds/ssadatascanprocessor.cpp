/*
 * processSlice decides, per reply, whether the pipeline may run over just the stored slice: it
 * keeps the pipeline, state key, accumulator revision and point count of its previous call and
 * runs executeRange only when all match and the processed points are as long as the source.
 */
#include "core/services/ssa/ds/ssadatascanprocessor.h"

namespace ZData {
namespace SSA {
namespace DS {

void SSADataScanProcessor::processSlice(const SSADataScanAccumulator& accumulator, int start, int count)
{
    SSAScanPipeline* pipeline = getPipeline();
    const QVector<SSAScanPoint>& src = accumulator.getPoints();
    if (!pipeline || src.isEmpty()) {
        process(src); // reports the missing pipeline, or keeps the result
        return;
    }
    QVector<SSAScanPoint>& processed = getProcessedPoints();
    const bool ranged = pipeline->supportsRanges();
    QByteArray state;
    if (ranged) {
        state = pipeline->stateKey();
        // The bypass mark joins the state key, so toggling bypass forces a whole run.
        state.append(pipeline->isBypass() ? 'B' : 'b');
    }
    const bool same_run = ranged && _slice_pipeline == pipeline && state == _slice_state
        && accumulator.getRevision() == _slice_revision && src.size() == _slice_size && processed.size() == src.size();
    if (same_run)
        pipeline->executeRange(src, processed, start, count);
    else
        pipeline->execute(src, processed);
    _slice_pipeline = ranged ? pipeline : nullptr;
    _slice_state = state;
    _slice_revision = accumulator.getRevision();
    _slice_size = src.size();
}

} // namespace DS
} // namespace SSA
} // namespace ZData
