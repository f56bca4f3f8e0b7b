#pragma once

// Controller::PR::PCPRScan — the scan page of the VNA_PR class (p_pr_scan): frequency range, number
// of points, IF bandwidth, electrical delay, continuous-wave generation, time averaging and
// reference resistance.
//
// The page keeps no sweep setting of its own: it writes what the user confirms into the PR services
// (data scan with its range object, calibration for the bandwidth index, device parameters for the
// bandwidth list and the instrument's frequency range) and mirrors their state back into the
// widgets.
//   - The four frequency fields act at once: the range object clamps and reconciles, the page shows
//     the result in all four.
//   - A new point count or bandwidth waits for the sweep: the combobox is disabled, and
//     Controller::Abstract::runWhenSweepRests applies the change once the sweep rests (at once when
//     the sweep is paused), resumes the sweep from its first slice and enables the combobox again. The
//     handler looks the range up when it runs and, when the PR services are unloaded by then, only
//     enables its combobox.
//   - Confirmed text is read with Ui::Components::readConfirmedNumber / readConfirmedInteger: a text
//     that is no number changes nothing and the field shows the current value again.
//   - CW mode: while it is on, the sweep controls are disabled; the CW check box stays disabled from
//     the click until the service confirms. A CW frequency confirmed before the instrument has
//     reported its frequency range is ignored; afterwards it is clamped into that range.
//
// While loaded the page owns two status-bar widgets of the class: the scan-parameters indicator
// (normal area, index 1, after the calibration page's indicator) and the process indicator (first
// widget of the permanent area).

#include "core/common/enums.h"
#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QString>

class QIntValidator;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
class ClampedLineEdit;
class ZDoubleValidator;
namespace PR {
class PRProcessIndicator;
class PRScanParamsIndicator;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRScan : public Abstract::APgController
{
    Q_OBJECT

public:
    // What the text handed to slotParseScanRangeOptions holds.
    enum class EParseScanRangeOptions : quint8 {
        START = 0,
        STOP = 1,
        CENTER = 2,
        SPAN = 3,
        POINTS = 4,
    };
    Q_ENUM(EParseScanRangeOptions)

    PCPRScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRScan() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: null while the page is not loaded.
    Ui::Components::PR::PRScanParamsIndicator* scanParamsIndicator() const { return _scan_params_indicator; }
    Ui::Components::PR::PRProcessIndicator* processIndicator() const { return _process_indicator; }
    Ui::Components::ZDoubleValidator* cwModeValidator() const { return _cw_mode_validator; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void updateUI() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text, Controller::PR::PCPRScan::EParseScanRangeOptions option);
    void slotChangedBandwidthIndex(int new_index);
    void slotCombBandwidthChanged(int new_index);
    void slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp);
    void slotUiChangedElDelayValue();
    void slotUiChangedApplyElDelay();
    void slotUiChangedCWModeValue();
    void slotUiChangedUseCWMode();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotCWModeEnabledSent();
    void slotUiChangedTimeAvgWindowSize();
    void slotUiChangedApplyTimeAvg();
    void slotUiChangedRefResistValue();
    void slotUiChangedApplyRefResist();

private:
    void fillPointsList();
    void fillBandwidthList();
    void retranslateBandwidthList();
    void updateCWModeLimits();
    void updateElDelayUI();
    void updateCWModeUI();
    void updateTimeAvgUI();
    void updateRefResistUI();

    // A confirmed frequency field: setter of the range object for what the field holds.
    void applyRangeField(Ui::Components::ClampedLineEdit* field, EParseScanRangeOptions option);
    // The range setter for option with f (in Hz); false for POINTS and out-of-range options.
    bool setRangeValue(EParseScanRangeOptions option, double hz);
    // Point count or bandwidth index applied when the sweep comes to rest (see the header comment).
    void deferPointsChange(int points);
    void deferBandwidthChange(int bandwidth_idx);
    // Writes the current values of the four frequency fields whatever the focus (a rejected
    // confirmation puts the current value back into the field being edited).
    void showRangeValues();

    ZData::PR::SPRCalibration* _pr_calib = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRDeviceParams* _pr_dp = nullptr;
    Ui::Components::ZDoubleValidator* _start_validator = nullptr;
    Ui::Components::ZDoubleValidator* _stop_validator = nullptr;
    Ui::Components::ZDoubleValidator* _center_validator = nullptr;
    Ui::Components::ZDoubleValidator* _span_validator = nullptr;
    QIntValidator* _el_delay_validator = nullptr;
    Ui::Components::ZDoubleValidator* _cw_mode_validator = nullptr;
    QIntValidator* _ref_resist_validator = nullptr;
    Ui::Components::PR::PRScanParamsIndicator* _scan_params_indicator = nullptr;
    Ui::Components::PR::PRProcessIndicator* _process_indicator = nullptr;
};

} // namespace PR
} // namespace Controller
