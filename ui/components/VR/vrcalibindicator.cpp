/*
 * Writes the VR calibration field from the service's current calibration data on each call of
 * writeIndicator. A factory calibration gives one piece in the plain colour. Any other calibration
 * gives one piece per measured standard, in S, O, L order, all in the colour of the range match.
 */
#include "ui/components/VR/vrcalibindicator.h"

#include "core/common/zassert.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"

namespace Ui {
namespace Components {
namespace VR {

using ZData::VR::CAL::EVRCalibrationType;

VRCalibIndicator::VRCalibIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds, ::MainWindow* parent)
    : ACalibIndicator(parent)
    , _vr_calib(vr_calib)
{
    Z_ASSERT((_vr_calib) != nullptr);
    Z_ASSERT((vr_ds) != nullptr);
    bindCalibration(vr_calib);
}

void VRCalibIndicator::writeIndicator()
{
    // A null service or missing data writes nothing, which leaves the field empty.
    const ZData::VR::CAL::VRCalibData* data = _vr_calib ? _vr_calib->getCalibData() : nullptr;
    if (!data)
        return;
    if (data->getCalibrationType() == quint8(EVRCalibrationType::FACTORY)) {
        insertPiece(qtTrId("nb_calib_factory"), plainColor());
        return;
    }
    const QColor colour = matchColor(data->getRange().getRangeMatch());
    // The table fixes the order; with OPEN and LOAD measured, the pieces are "O" then "L", both in
    // the match colour.
    static const QPair<EVRCalibrationType, QString> letters[] = {
        {EVRCalibrationType::SHORT, QStringLiteral("S")},
        {EVRCalibrationType::OPEN, QStringLiteral("O")},
        {EVRCalibrationType::LOAD, QStringLiteral("L")},
    };
    for (const auto& letter : letters)
        if (data->hasCalibrationType(letter.first))
            insertPiece(letter.second, colour);
}

} // namespace VR
} // namespace Components
} // namespace Ui
