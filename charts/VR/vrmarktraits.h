#pragma once

// The VR types and view rules that the shared mark and its move strategies are built over (charts/common/tmark.h, tmarkmove.h, tmarkprocess.h).

#include "charts/VR/vrchartenums.h"
#include "core/common/tscanpoint.h"

#include <QPointF>

namespace ZChart {
namespace VR {

class AVRMarkMove;
class VRDataMarkProcessor;
class AVRMarkProcess;
class AVRMarkSource;
class ZVRChartConfig;
class ZVRChartView;
class ZVRMark;
class ZVRMarkState;
namespace MarkMove {
class SVRMarkMoveFreq;
class SVRMarkMoveDTF;
} // namespace MarkMove
namespace MarkProcess {
class SVRMarkProcessFreq;
class SVRMarkProcessDTF;
} // namespace MarkProcess
namespace MarkSource {
class SVRMarkSourceScan;
class SVRMarkSourceTrace;
} // namespace MarkSource

// The VR types of the shared mark.
struct VRMarkTraits
{
    using Derived = ZVRMark;
    using View = ZVRChartView;
    using State = ZVRMarkState;
    using Move = AVRMarkMove;
    using Process = AVRMarkProcess;
    using Source = AVRMarkSource;
    using MarkType = EVRMarkType;
    using ModType = EVRMarkModType;
    using Config = ZVRChartConfig;
    using DataProcessor = VRDataMarkProcessor;
    using FreqMove = MarkMove::SVRMarkMoveFreq;
    using DtfMove = MarkMove::SVRMarkMoveDTF;
    using FreqProcess = MarkProcess::SVRMarkProcessFreq;
    using DtfProcess = MarkProcess::SVRMarkProcessDTF;
    using ScanSource = MarkSource::SVRMarkSourceScan;
    using TraceSource = MarkSource::SVRMarkSourceTrace;
    static constexpr const char* NAME = "ZVRMark";
    // A mark on a point not measured yet still reads the readouts taken from the chart point.
    static constexpr bool CHART_POINT_WITHOUT_DATA = true;
    // The X of the point of the series nearest to a scene position (the view's rule).
    static double valueAt(const ZVRChartView* view, quint16 series_idx, const QPointF& scene_pos);
    // For the move strategies: the source's measured point of an index, the
    // points of a series of the view and the view's X range of marks.
    static bool isValidPoint(const AVRMarkSource* source, const ZVRChartView* view, int idx);
    static ZData::TScanPoint point(const AVRMarkSource* source, const ZVRChartView* view, int idx);
    static int seriesCount(const ZVRChartView* view, quint16 series_idx);
    static void xRange(const ZVRChartView* view, double& min, double& max);
};

} // namespace VR
} // namespace ZChart
