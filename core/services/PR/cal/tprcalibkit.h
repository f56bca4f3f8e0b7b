#pragma once

#include "core/services/VNA/cal/tcalibkit.h"

#include <QString>

namespace ZData {
namespace PR {
namespace CAL {

// The physical standards of a PR calibration: the one-port standards and, in the group "Through",
// the through's offset delay.
struct TPRCalibKit : public VNA::CAL::TCalibKit
{
    double through_offset_delay = 0.0; // s

    // Same coefficients, the through included (the file path is not compared).
    bool sameModel(const TPRCalibKit& other) const
    {
        return sameOnePortModel(other) && through_offset_delay == other.through_offset_delay;
    }

protected:
    QString kitTag() const override { return QStringLiteral("TPRCalibKit"); }
    QVector<TField> fields() override
    {
        QVector<TField> all = VNA::CAL::TCalibKit::fields();
        all.append({"Through", "Offset delay (ps)", 1e-12, &through_offset_delay});
        return all;
    }
};

} // namespace CAL
} // namespace PR
} // namespace ZData
