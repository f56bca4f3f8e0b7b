#pragma once

// PRCalibIndicator — the calibration field (ACalibIndicator) of the PR class: the letters of the
// calibrated standards (S, O, L) in the colour of the basic range's match, "+T" for the through part
// in the colour of the through range's match, or a word when only the factory calibration is
// present ("No calibration" on a LINNET instrument, "Factory" elsewhere).
//
// The PR calibration page builds it with its services and the main window and puts it in sb_main.
// Null services or window: assertion warnings, an empty line, no crash.

#include "ui/components/acalibindicator.h"

#include <QPointer>

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRCalibIndicator : public ACalibIndicator
{
    Q_OBJECT

public:
    PRCalibIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, ::MainWindow* parent);

protected:
    void writeIndicator() override;

private:
    QPointer<ZData::PR::SPRCalibration> _pr_calib;
};

} // namespace PR
} // namespace Components
} // namespace Ui
