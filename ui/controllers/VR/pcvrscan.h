#pragma once

// Controller::VR::PCVRScan — the scan page of the VNA_VR class (p_vr_scan): frequency range, number
// of points, IF bandwidth, electrical delay, continuous-wave generation, time averaging and
// reference resistance of the VR sweep.
//
// The page is the vector scan page (Controller::Abstract::AVNAScanPage) over the VR services: the
// data scan with its range object, the calibration service for the bandwidth index, the device
// parameters for the bandwidth list and the instrument's frequency range. CW mode disables the
// sweep controls and the electrical-delay group; time averaging and the reference resistance stay
// usable. While loaded the page owns the VR scan-parameters indicator (normal area, index 1, after
// the calibration page's indicator) and the VR process indicator (first of the permanent area).

#include "core/services/VR/vrtypes.h"
#include "ui/controllers/abstract/avnascanpage.h"

class QStatusBar;

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
class SVRDeviceParams;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {
class VRProcessIndicator;
class VRScanParamsIndicator;
} // namespace VR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace VR {

class PCVRScan : public Abstract::AVNAScanPage
{
    Q_OBJECT

public:
    PCVRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCVRScan() override;

    void initDependencies() override;

    // For tests and neighbours: null while the page is not loaded.
    Ui::Components::VR::VRScanParamsIndicator* scanParamsIndicator() const;
    Ui::Components::VR::VRProcessIndicator* processIndicator() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    QWidget* createScanParamsIndicator() override;
    QWidget* createProcessIndicator() override;
    int calibIndicatorsInBar(QStatusBar* bar) const override;

public Q_SLOTS:
    void slotScanChangedPostProcess(ZData::VR::EVRScanPP changing_pp);

private:
    ZData::VR::SVRCalibration* _vr_calib = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRDeviceParams* _vr_dp = nullptr;
};

} // namespace VR
} // namespace Controller
