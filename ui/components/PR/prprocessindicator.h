#pragma once

// PRProcessIndicator — the process indicator (AProcessIndicator) of the PR class. The PR scan page
// builds it and puts it in sb_main as the left-most permanent widget. It follows the PR
// calibration service, the start of a read-back of its calibration transfer and the PR data scan;
// null services only skip their connections.

#include "ui/components/aprocessindicator.h"

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRProcessIndicator : public AProcessIndicator
{
    Q_OBJECT

public:
    PRProcessIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, QWidget* parent);
};

} // namespace PR
} // namespace Components
} // namespace Ui
