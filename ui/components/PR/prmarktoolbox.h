#pragma once

// Ui::Components::PR::PRMarkToolbox — the mark toolbox (TMarkToolbox) of the PR class, bound to the
// PR chart view, marks, marks store and table, the PR data scan's range and the PR traces store.
// See amarktoolbox.h for the panel and its pooling.

#include "charts/PR/prchartenums.h"
#include "core/common/enums.h"
#include "ui/components/tmarktoolbox.h"

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {
class ZPRChartConfig;
class ZPRChartView;
class ZPRMark;
class ZPRMarkState;
class ZPRMarksStore;
class ZPRMarksTable;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace Components {
namespace PR {

struct PRMarkToolboxTraits
{
    using View = ZChart::PR::ZPRChartView;
    using Mark = ZChart::PR::ZPRMark;
    using MarkState = ZChart::PR::ZPRMarkState;
    using MarksStore = ZChart::PR::ZPRMarksStore;
    using MarksTable = ZChart::PR::ZPRMarksTable;
    using Config = ZChart::PR::ZPRChartConfig;
    using DataScan = ZData::PR::SPRDataScan;
    using Traces = ZData::PR::SPRTraces;
    using MarkType = ZChart::PR::EPRMarkType;
    using ModType = ZChart::PR::EPRMarkModType;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_PR;

    static void xRange(const View& view, double& min, double& max);
};

class PRMarkToolbox : public TMarkToolbox<PRMarkToolboxTraits>
{
    Q_OBJECT

public:
    // Builds the whole panel, parentless and hidden, with no view and no mark.
    explicit PRMarkToolbox(quint32 pool_index);
};

} // namespace PR
} // namespace Components
} // namespace Ui
