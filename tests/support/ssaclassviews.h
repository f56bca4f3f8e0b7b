#pragma once

// SSA chart views bound to the SSA device class for chart tests (see classviews.h): loaded while
// SSA is the active class; view i shows scan range i.

#include "charts/SSA/zssachartview.h"
#include "tests/support/classviews.h"

namespace TolvexTest {

using SSAClassViews = ClassViews<ZChart::SSA::ZSSAChartView, ZData::EDeviceClasses::SSA>;

} // namespace TolvexTest
