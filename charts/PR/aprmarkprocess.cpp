/*
 * Explicitly instantiates the shared mark-process template for PRMarkTraits, with the PR headers
 * it needs.
 */
#include "charts/PR/aprmarkprocess.h"

#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkprocess_impl.h"

template class ZChart::Abstract::TMarkProcess<ZChart::PR::PRMarkTraits>;
