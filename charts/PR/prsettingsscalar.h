#pragma once

// The PR chart layer reads its stored scalars with the shared reader (charts/common/settingsscalar.h).

#include "charts/common/settingsscalar.h"

namespace ZChart {
namespace PR {

using ZChart::readSettingsScalar;

} // namespace PR
} // namespace ZChart
