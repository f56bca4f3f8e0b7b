// ZPRMark: its keys in the array element of the marks store.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/mark_move/sprmarkmovedtf.h"
#include "charts/PR/mark_move/sprmarkmovefreq.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkrules.h"

#include <QDebug>

namespace ZChart {
namespace PR {

void ZPRMark::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // Marks have no defaults of their own; the marks store writes the defaults.
    Q_UNUSED(settings);
}

void ZPRMark::saveSettings(ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> saveSettings..";
    Abstract::MarkRules::saveMark(this, settings);
}

void ZPRMark::restoreSettings(const ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> restoreSettings..";
    // The shared restore gets the config type and the two move strategies, so it can choose
    // frequency or DTF movement.
    Abstract::MarkRules::restoreMark<ZPRChartConfig, MarkMove::SPRMarkMoveFreq, MarkMove::SPRMarkMoveDTF>(this, settings);
}

} // namespace PR
} // namespace ZChart
