/*
 * Draws the calibration field of the status line from the PR calibration service's current
 * calibration data. When the calibration mask is exactly the factory type, the field is a single
 * word. Otherwise it shows the letters S, O and L in the colour of the basic range's match, then
 * "+" and "T" in the colour of the through range's match. The service is held through a QPointer,
 * so once it is destroyed writeIndicator draws nothing.
 */
#include "ui/components/PR/prcalibindicator.h"

#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"

namespace Ui {
namespace Components {
namespace PR {

namespace {
// Compared with the type the connected instrument reports; on this type the factory-only case
// reads as no data instead of "Factory".
constexpr quint16 DEVICE_TYPE_LINNET = 23;
} // namespace

using ZData::PR::CAL::EPRCalibrationType;

PRCalibIndicator::PRCalibIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, ::MainWindow* parent)
    : ACalibIndicator(parent)
    , _pr_calib(pr_calib)
{
    Z_ASSERT((_pr_calib) != nullptr);
    // The data scan is only checked here and not kept; the field is drawn from the calibration
    // service alone.
    Z_ASSERT((pr_ds) != nullptr);
    bindCalibration(pr_calib);
}

void PRCalibIndicator::writeIndicator()
{
    // The QPointer turns null when the service is destroyed, and the field is then left empty.
    if (!_pr_calib)
        return;
    const ZData::PR::CAL::PRCalibData* data = _pr_calib->getCalibData();
    if (!data)
        return;
    const quint8 mask = data->getCalibrationType();
    const QColor basic_colour = matchColor(data->getRangeByType(EPRCalibrationType::BASIC).getRangeMatch());
    const quint16 device_type = ZData::MDevice::instance().deviceInfo().type();

    // This is an equality test on the whole mask, not a bit test: only a mask holding the factory
    // bit and nothing else gives the word, while factory plus other types falls through to the
    // letters.
    if (mask == quint8(EPRCalibrationType::FACTORY)) {
        insertPiece(device_type == DEVICE_TYPE_LINNET ? qtTrId("nb_calib_no_data") : qtTrId("nb_calib_factory"),
                    plainColor());
        return;
    }
    // A mask of exactly THROUGH skips S, O and L and the separator, so it shows just "T";
    // SHORT|OPEN|LOAD|THROUGH shows "SOL+T".
    const bool through_only = mask == quint8(EPRCalibrationType::THROUGH);
    if (!through_only) {
        if (data->hasCalibrationType(EPRCalibrationType::SHORT))
            insertPiece(QStringLiteral("S"), basic_colour);
        if (data->hasCalibrationType(EPRCalibrationType::OPEN))
            insertPiece(QStringLiteral("O"), basic_colour);
        if (data->hasCalibrationType(EPRCalibrationType::LOAD))
            insertPiece(QStringLiteral("L"), basic_colour);
    }
    const QColor through_colour = matchColor(data->getRangeByType(EPRCalibrationType::THROUGH).getRangeMatch());
    if (data->hasCalibrationType(EPRCalibrationType::THROUGH)) {
        // The separator is drawn in the plain colour, not in either range's match colour.
        if (!through_only)
            insertPiece(QStringLiteral("+"), plainColor());
        insertPiece(QStringLiteral("T"), through_colour);
    }
}

} // namespace PR
} // namespace Components
} // namespace Ui
