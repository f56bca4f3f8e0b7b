/*
 * Explicitly instantiates the shared DTF readout template for PR mark traits, compiling its
 * implementation once here.
 */
#include "charts/PR/mark_process/sprmarkprocessdtf.h"

#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkprocess_impl.h"

template class ZChart::Abstract::TMarkProcessDTF<ZChart::PR::PRMarkTraits>;
