#pragma once

// Controller::PR::PCPRScan — the scan page of the VNA_PR class (p_pr_scan): frequency range, number
// of points, IF bandwidth, electrical delay, continuous-wave generation, time averaging and
// reference resistance.
//
// The page is the vector scan page (Controller::Abstract::AVNAScanPage) over the PR services
// (data scan with its range object, calibration for the bandwidth index, device parameters for the
// bandwidth list and the instrument's frequency range). What is the PR class's own:
//   - CW mode: the CW check box stays disabled from the click until the data scan confirms that
//     the switch was sent (signalCWModeEnabledSent); while CW mode is on the time-average controls
//     are disabled with the sweep controls;
//   - the PR status-bar indicators: the scan-parameters indicator (normal area, index 1, after the
//     calibration page's indicator) and the process indicator (first widget of the permanent area).

#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/avnascanpage.h"

class QStatusBar;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {
class PRProcessIndicator;
class PRScanParamsIndicator;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRScan : public Abstract::AVNAScanPage
{
    Q_OBJECT

public:
    PCPRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRScan() override;

    void initDependencies() override;

    // For tests and neighbours: null while the page is not loaded.
    Ui::Components::PR::PRScanParamsIndicator* scanParamsIndicator() const;
    Ui::Components::PR::PRProcessIndicator* processIndicator() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    QWidget* createScanParamsIndicator() override;
    QWidget* createProcessIndicator() override;
    int calibIndicatorsInBar(QStatusBar* bar) const override;
    void onCWSwitchRequested() override;
    bool timeAverageFollowsCW() const override { return true; }

public Q_SLOTS:
    void slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp);
    void slotCWModeEnabledSent();

private:
    ZData::PR::SPRCalibration* _pr_calib = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRDeviceParams* _pr_dp = nullptr;
};

} // namespace PR
} // namespace Controller
