// ZVRMark: its keys in the array element of the marks store.

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/mark_move/svrmarkmovedtf.h"
#include "charts/VR/mark_move/svrmarkmovefreq.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkrules.h"

#include <QDebug>

namespace ZChart {
namespace VR {

// Writes no defaults. A mark's keys come only from saveSettings.
void ZVRMark::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
}

void ZVRMark::saveSettings(ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> saveSettings..";
    Abstract::MarkRules::saveMark(this, settings);
}

void ZVRMark::restoreSettings(const ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> restoreSettings..";
    // The shared restore is given the VR chart config and the frequency and DTF move strategy
    // types as template arguments.
    Abstract::MarkRules::restoreMark<ZVRChartConfig, MarkMove::SVRMarkMoveFreq, MarkMove::SVRMarkMoveDTF>(this, settings);
}

} // namespace VR
} // namespace ZChart
