#include "core/services/ssa/ds/ssascanpipeline.h"

namespace ZData {
namespace SSA {
namespace DS {

SSAScanPipeline* SSAScanPipelineBuilder::build(const ESSAScanPP& flags)
{
    Q_UNUSED(flags)
    SSAScanPipelineBuilder builder;
    builder.reset();
    return builder.getResult();
}

} // namespace DS
} // namespace SSA
} // namespace ZData
