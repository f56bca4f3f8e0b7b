/*
 * Explicitly instantiates the shared mark-move template for PRMarkTraits, with the PR headers its
 * implementation needs.
 */
#include "charts/PR/aprmarkmove.h"

#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkmove_impl.h"

template class ZChart::Abstract::TMarkMove<ZChart::PR::PRMarkTraits>;
