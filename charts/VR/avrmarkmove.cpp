/*
 * Compiles the shared move strategy's member bodies, from tmarkmove_impl.h, once for the VR mark
 * traits.
 */
#include "charts/VR/avrmarkmove.h"

#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkmove_impl.h"

template class ZChart::Abstract::TMarkMove<ZChart::VR::VRMarkTraits>;
