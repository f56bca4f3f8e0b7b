/*
 * Instantiates the generic mark toolbox for the VR traits and supplies the traits' x-range getter.
 * VRMarkToolbox adds nothing to the panel itself, so its behaviour comes from TMarkToolbox with
 * these traits.
 */
#include "ui/components/VR/vrmarktoolbox.h"

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "charts/VR/zvrmarkstate.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "ui/components/tmarktoolbox_impl.h"

namespace Ui {
namespace Components {

template class TMarkToolbox<VR::VRMarkToolboxTraits>;

namespace VR {

void VRMarkToolboxTraits::xRange(const View& view, double& min, double& max)
{
    // The VR view writes the bounds straight into the caller's references.
    view.getXRange(min, max);
}

VRMarkToolbox::VRMarkToolbox(quint32 pool_index) : TMarkToolbox<VRMarkToolboxTraits>(pool_index) {}

} // namespace VR
} // namespace Components
} // namespace Ui
