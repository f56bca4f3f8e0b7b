#pragma once

// The SSA traces find the SSA data scan (its scan ranges, their current points and the trace-holder
// buffer the chart views fill) through the configurator's SSA preset at every use, so that no trace
// or formatter keeps a pointer to it.

namespace ZData {
namespace SSA {

class SSSADataScan;

namespace TrM {

// The SSA preset's data scan; null when the preset holds none.
SSSADataScan* findSSADataScan();

} // namespace TrM
} // namespace SSA
} // namespace ZData
