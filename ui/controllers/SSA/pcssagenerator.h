#pragma once

// Controller::SSA::PCSSAGenerator — the tracking-generator page of the SSA class (p_ssa_generator):
// the generator's mode (Disabled, Point, S21), its output level (an index into the instrument's RF
// output levels) and its target frequency in MHz, and in S21 the through calibration.
//
// The generator belongs to the data scan and is new after every load of the services, so the page
// keeps no pointer to it: every use fetches it (getScanGenerator). Its connections end with it.
//   - Mode: the combo is disabled from a pick until the generator reports the mode (at once between
//     Disabled and Point, after the sweep's iteration for S21).
//   - Output levels come from the instrument's RFO option; at 6200 MHz and above only the allowed
//     level is enabled (the current item stays selected). An instrument without levels takes the
//     page out of the main menu and switches the generator off.
//   - Target frequency: a confirmed number (",", "." or "'" as separator) goes to the generator,
//     which clamps it; a text that is no number changes nothing and the field shows the target.
//   - Through calibration: do and remove wait for the sweep to rest (runWhenSweepRests with
//     requestRewind(FIRST)); the through button is yellow while it measures, green when a through
//     exists, else its own Button colour.
// Actions still waiting are dropped when the page unloads and when the link (serial or TCP)
// closes; the controls are then enabled and refreshed from the services, as after every load.

#include "core/common/enums.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QColor>
#include <functional>
#include <QList>
#include <QMetaObject>

namespace ZData {
namespace SSA {
class SSSACalibration;
class SSSADataScan;
class SSSADeviceParams;
namespace DS {
class SSAScanGenerator;
} // namespace DS
} // namespace SSA
} // namespace ZData

namespace Ui {
namespace Components {
class ZDoubleValidator;
} // namespace Components
} // namespace Ui

namespace Controller {
namespace SSA {

class PCSSAGenerator : public Abstract::APgController
{
    Q_OBJECT

public:
    PCSSAGenerator(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCSSAGenerator() override;

    void initDependencies() override;
    void initPage() override;
    bool load() override;

    // For tests: null while the page is not loaded.
    Ui::Components::ZDoubleValidator* targetFreqValidator() const { return _target_freq_validator; }
    QColor idleButtonColor() const { return _idle_button_color; }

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
    void slotFinishedParsingDeviceParams();
    void slotPostDeviceStartup();
    void slotAllowedRFOIndexesChanged();
    void slotUiModeChanged(int new_index);
    void slotChangedMode();
    void slotUiRFOIndexChanged(int new_index);
    void slotChangedRFOIndex();
    void slotDoThroughCalib();
    void slotRemoveThroughCalib();
    void slotFinishedCalibration();
    void slotUiTargetFreqChanged();
    void slotChangedTargetFreq();
    void slotChangedFreqMinMax();

private:
    // The data scan's generator, checked; null while the services are unloaded.
    ZData::SSA::DS::SSAScanGenerator* generator() const;
    void fillRFOCombo();
    void retranslateRFOCombo();
    void updateThroughCalibButtons();
    // Waits for the sweep to rest on range FIRST, then runs action.
    void whenSweepRests(std::function<void()> action);
    // Drops the through actions still waiting and shows every control enabled and current.
    void refreshFromServices();

    ZData::SSA::SSSACalibration* _ssa_calib = nullptr;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSADeviceParams* _ssa_dp = nullptr;
    Ui::Components::ZDoubleValidator* _target_freq_validator = nullptr;
    QColor _idle_button_color;
    // Context of the through actions waiting for the sweep: deleting it drops them.
    QObject* _pending_actions = nullptr;
    QList<QMetaObject::Connection> _link_connections;
};

} // namespace SSA
} // namespace Controller
