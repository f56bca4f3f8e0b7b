#pragma once

// Controller::VR::PCVRCalib — the calibration page of the VNA_VR class (p_vr_calibration): the
// vector calibration page (Controller::Abstract::AVNACalibPage) over the VR calibration service.
// What is the VR class's own:
//   - three standards: OPEN, SHORT and LOAD;
//   - slots are read (Get) and written (Send). Send writes the current calibration into the chosen
//     slot, so it is enabled only while the slot list offers slots and the current calibration
//     holds all three standards; it follows every finished calibration change. The deferred write
//     checks both again when it runs: failing either, it logs a warning and unlocks the page
//     without touching the instrument;
//   - the load dialog selects its first filter ("All files (*)");
//   - the VR calibration indicator at index 0 of the status bar while loaded.

#include "ui/controllers/abstract/avnacalibpage.h"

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
class VRCalibIndicator;
} // namespace VR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace VR {

class PCVRCalib : public Abstract::AVNACalibPage
{
    Q_OBJECT

public:
    PCVRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCVRCalib() override;

    void initDependencies() override;

    // For tests and neighbours: null while the page is not loaded.
    Ui::Components::VR::VRCalibIndicator* getCalibIndicator() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    QWidget* createCalibIndicator() override;
    QString calibTypeText(int calib_type) const override;
    int selectedLoadFilter() const override { return 0; }
    void updateDeviceControls() override;
    void onCalibrationChanged() override;

public Q_SLOTS:
    void slotUploadCalib();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();

private:
    // The current calibration holds OPEN, SHORT and LOAD.
    bool isFullCalibration() const;

    ZData::VR::SVRCalibration* _vr_calib = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRDeviceParams* _vr_dp = nullptr;
};

} // namespace VR
} // namespace Controller
