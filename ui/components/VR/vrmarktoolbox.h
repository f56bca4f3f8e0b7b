#pragma once

// Ui::Components::VR::VRMarkToolbox — the mark toolbox (TMarkToolbox) of the VR class: the panel of
// one mark of a VR chart view on the VR markers page, bound to the VR view, its marks, marks store
// and readout table, the VR data scan's range and the VR traces store. Positions are in the view's
// target unit (MHz, ns or m). See amarktoolbox.h for the panel and its pooling.

#include "charts/VR/vrchartenums.h"
#include "core/common/enums.h"
#include "ui/components/tmarktoolbox.h"

namespace ZData {
namespace VR {
class SVRDataScan;
class SVRTraces;
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {
class ZVRChartConfig;
class ZVRChartView;
class ZVRMark;
class ZVRMarkState;
class ZVRMarksStore;
class ZVRMarksTable;
} // namespace VR
} // namespace ZChart

namespace Ui {
namespace Components {
namespace VR {

struct VRMarkToolboxTraits
{
    using View = ZChart::VR::ZVRChartView;
    using Mark = ZChart::VR::ZVRMark;
    using MarkState = ZChart::VR::ZVRMarkState;
    using MarksStore = ZChart::VR::ZVRMarksStore;
    using MarksTable = ZChart::VR::ZVRMarksTable;
    using Config = ZChart::VR::ZVRChartConfig;
    using DataScan = ZData::VR::SVRDataScan;
    using Traces = ZData::VR::SVRTraces;
    using MarkType = ZChart::VR::EVRMarkType;
    using ModType = ZChart::VR::EVRMarkModType;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_VR;

    static void xRange(const View& view, double& min, double& max);
};

class VRMarkToolbox : public TMarkToolbox<VRMarkToolboxTraits>
{
    Q_OBJECT

public:
    // Builds the whole panel, parentless and hidden, with no view and no mark.
    explicit VRMarkToolbox(quint32 pool_index);
};

} // namespace VR
} // namespace Components
} // namespace Ui
