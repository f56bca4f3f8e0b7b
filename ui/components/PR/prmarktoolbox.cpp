/*
 * Explicitly instantiates the shared mark toolbox template for the PR traits, so the member
 * definitions from tmarktoolbox_impl.h are emitted here. The traits supply the PR chart, mark,
 * store and service types, and they read the x range from the view.
 */
#include "ui/components/PR/prmarktoolbox.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/PR/zprmarkstate.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/tmarktoolbox_impl.h"

namespace Ui {
namespace Components {

template class TMarkToolbox<PR::PRMarkToolboxTraits>;

namespace PR {

void PRMarkToolboxTraits::xRange(const View& view, double& min, double& max)
{
    // Adapts the view's pointer-based getter to the reference form the template calls.
    view.getXRange(&min, &max);
}

PRMarkToolbox::PRMarkToolbox(quint32 pool_index) : TMarkToolbox<PRMarkToolboxTraits>(pool_index) {}

} // namespace PR
} // namespace Components
} // namespace Ui
