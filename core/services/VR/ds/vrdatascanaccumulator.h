#pragma once

// The points of the VR sweep as the slices arrive, and their average over the last sweeps when
// averaging is on (the shared vector-class accumulator; a sweep is complete when a slice reaches
// the VR scan range's point count). getOutput() is what the processor runs over.

#include "core/services/VNA/ds/ascanaccumulator.h"

namespace ZData {
namespace VR {

class SVRDataScan;

namespace DS {

class VRDataScanAccumulator : public ZData::VNA::DS::AScanAccumulator
{
public:
    explicit VRDataScanAccumulator(SVRDataScan* vr_ds);

    QString tag() const override { return QStringLiteral("VRDataScanAccumulator"); }

protected:
    int rangePoints() const override;

private:
    SVRDataScan* _vr_ds = nullptr;
};

} // namespace DS
} // namespace VR
} // namespace ZData
