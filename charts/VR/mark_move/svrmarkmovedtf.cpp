/*
 * Compiles the shared DTF move template's member bodies, from tmarkmove_impl.h, once for the VR
 * mark traits.
 */
#include "charts/VR/mark_move/svrmarkmovedtf.h"

#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkmove_impl.h"

template class ZChart::Abstract::TMarkMoveDTF<ZChart::VR::VRMarkTraits>;
