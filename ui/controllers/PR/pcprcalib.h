#pragma once

// Controller::PR::PCPRCalib — the calibration page of the VNA_PR class (p_pr_calibration): the
// vector calibration page (Controller::Abstract::AVNACalibPage) over the PR calibration service.
// What is the PR class's own:
//   - four standards: OPEN, SHORT, LOAD and THROUGH; the scan channel decides which of them are
//     shown (S11: the reflection standards, S21: THROUGH, both: all four);
//   - slots are read, never written (Send is hidden); a read-out that fails ends like a finished one;
//   - a LINNET instrument has no calibration slots: its slot section is hidden;
//   - the load dialog selects its second filter;
//   - the PR calibration indicator at index 0 of the status bar while loaded.

#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/avnacalibpage.h"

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
class PRCalibIndicator;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRCalib : public Abstract::AVNACalibPage
{
    Q_OBJECT

public:
    PCPRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRCalib() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: null while the page is not loaded.
    Ui::Components::PR::PRCalibIndicator* getCalibIndicator() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    QWidget* createCalibIndicator() override;
    QString calibTypeText(int calib_type) const override;
    bool showsDevicePresets() const override;

public Q_SLOTS:
    void slotChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);

private:
    void updateCalibTypesVisibility(ZData::PR::EPRScanChannels channel);

    ZData::PR::SPRCalibration* _pr_calib = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRDeviceParams* _pr_dp = nullptr;
};

} // namespace PR
} // namespace Controller
