#pragma once

// The points of one PR scan channel as the slices of a sweep arrive, and their average over the
// last sweeps when averaging is on (the shared vector-class accumulator; a sweep is complete when a
// slice reaches the PR scan range's point count).

#include "core/services/VNA/ds/ascanaccumulator.h"

namespace ZData {
namespace PR {

class SPRDataScan;

namespace DS {

class PRDataScanAccumulator : public ZData::VNA::DS::AScanAccumulator
{
public:
    explicit PRDataScanAccumulator(SPRDataScan* pr_ds);

    QString tag() const override { return QStringLiteral("PRDataScanAccumulator"); }

protected:
    int rangePoints() const override;

private:
    SPRDataScan* _pr_ds = nullptr;
};

} // namespace DS
} // namespace PR
} // namespace ZData
