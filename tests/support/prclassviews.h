#pragma once

// PR chart views bound to the VNA_PR device class for chart tests (see classviews.h).

#include "charts/PR/zprchartview.h"
#include "tests/support/classviews.h"

namespace TolvexTest {

using PRClassViews = ClassViews<ZChart::PR::ZPRChartView, ZData::EDeviceClasses::VNA_PR>;

} // namespace TolvexTest
