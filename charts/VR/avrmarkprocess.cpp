/*
 * Compiles the shared process strategy's member bodies, from tmarkprocess_impl.h, once for the VR
 * mark traits.
 */
#include "charts/VR/avrmarkprocess.h"

#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkprocess_impl.h"

template class ZChart::Abstract::TMarkProcess<ZChart::VR::VRMarkTraits>;
