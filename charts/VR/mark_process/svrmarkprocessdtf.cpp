/*
 * Explicitly instantiates the shared DTF mark-readout template for the VR mark traits, so its
 * member definitions are compiled here once.
 */
#include "charts/VR/mark_process/svrmarkprocessdtf.h"

#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkprocess_impl.h"

template class ZChart::Abstract::TMarkProcessDTF<ZChart::VR::VRMarkTraits>;
