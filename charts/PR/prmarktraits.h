#pragma once

// The PR types and view rules that the shared mark and its move strategies are built over (charts/common/tmark.h, tmarkmove.h, tmarkprocess.h).

#include "charts/PR/prchartenums.h"
#include "core/common/tscanpoint.h"

#include <QPointF>

namespace ZChart {
namespace PR {

class APRMarkMove;
class PRDataMarkProcessor;
class APRMarkProcess;
class APRMarkSource;
class ZPRChartConfig;
class ZPRChartView;
class ZPRMark;
class ZPRMarkState;
namespace MarkMove {
class SPRMarkMoveFreq;
class SPRMarkMoveDTF;
} // namespace MarkMove
namespace MarkProcess {
class SPRMarkProcessFreq;
class SPRMarkProcessDTF;
} // namespace MarkProcess
namespace MarkSource {
class SPRMarkSourceScan;
class SPRMarkSourceTrace;
} // namespace MarkSource

// The PR types of the shared mark.
struct PRMarkTraits
{
    using Derived = ZPRMark;
    using View = ZPRChartView;
    using State = ZPRMarkState;
    using Move = APRMarkMove;
    using Process = APRMarkProcess;
    using Source = APRMarkSource;
    using MarkType = EPRMarkType;
    using ModType = EPRMarkModType;
    using Config = ZPRChartConfig;
    using DataProcessor = PRDataMarkProcessor;
    using FreqMove = MarkMove::SPRMarkMoveFreq;
    using DtfMove = MarkMove::SPRMarkMoveDTF;
    using FreqProcess = MarkProcess::SPRMarkProcessFreq;
    using DtfProcess = MarkProcess::SPRMarkProcessDTF;
    using ScanSource = MarkSource::SPRMarkSourceScan;
    using TraceSource = MarkSource::SPRMarkSourceTrace;
    static constexpr const char* NAME = "ZPRMark";
    // A mark on a point not measured yet still reads the readouts taken from the chart point.
    static constexpr bool CHART_POINT_WITHOUT_DATA = false;
    // The X of the point of the series nearest to a scene position (the view's rule).
    static double valueAt(const ZPRChartView* view, quint16 series_idx, const QPointF& scene_pos);
    // For the move strategies: the source's measured point of an index on the view's channel, the
    // points of a series of the view and the view's X range of marks.
    static bool isValidPoint(const APRMarkSource* source, const ZPRChartView* view, int idx);
    static ZData::TScanPoint point(const APRMarkSource* source, const ZPRChartView* view, int idx);
    static int seriesCount(const ZPRChartView* view, quint16 series_idx);
    static void xRange(const ZPRChartView* view, double& min, double& max);
};

} // namespace PR
} // namespace ZChart
