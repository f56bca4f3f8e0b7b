#pragma once

// VR chart views bound to the VNA_VR device class for chart tests (see classviews.h): loaded while
// VNA_VR is the active class.

#include "charts/VR/zvrchartview.h"
#include "tests/support/classviews.h"

namespace TolvexTest {

using VRClassViews = ClassViews<ZChart::VR::ZVRChartView, ZData::EDeviceClasses::VNA_VR>;

} // namespace TolvexTest
