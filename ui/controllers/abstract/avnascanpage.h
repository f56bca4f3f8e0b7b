#pragma once

// Controller::Abstract::AVNAScanPage — the scan page of a vector class (VNA_PR, VNA_VR): frequency
// range, number of points, IF bandwidth, electrical delay, continuous-wave generation, time
// averaging and reference resistance, and the life of the class's two status-bar indicators.
//
// The page keeps no sweep setting of its own: it writes what the user confirms into the class's
// services and mirrors their state back into the widgets.
//   - The four frequency fields (ScanRangeFields) act at once: the range object clamps and
//     reconciles, the page shows the result in all four.
//   - A new point count or bandwidth waits for the sweep: the combobox is disabled, and
//     runWhenSweepRests applies the change once the sweep rests (at once when the sweep is
//     paused), resumes the sweep from its first slice and enables the combobox again. The handler
//     looks the range up when it runs and, when the services are unloaded by then, only enables its
//     combobox.
//   - Confirmed text is read with Ui::Components::readConfirmedNumber / readConfirmedInteger: a text
//     that is no number changes nothing and the field shows the current value again; values are
//     clamped into the field's range before they are narrowed.
//   - CW mode: while it is on, the sweep controls are disabled. A CW frequency confirmed before the
//     instrument has reported its frequency range is ignored; afterwards it is clamped into that
//     range. Each load applies the CW state the data scan has then.
//
// A class's page (the leaf) hands in its form widgets (Widgets) with setWidgets() in its
// constructor and its services (IVNAPageServices) with setServices() in initDependencies(). It
// connects the signals that are its class's own (the post-processing signal, a CW confirmation)
// in its connection hooks, and builds its two status-bar indicators in the factory hooks: while
// loaded the page owns them, the scan-parameters indicator at index 1 of the normal area (after the
// calibration page's indicator) and the process indicator first in the permanent area.

#include "core/common/enums.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/controllers/abstract/scanrangefields.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QIntValidator;
class QSpinBox;
class QStatusBar;

namespace Ui {
namespace Components {
class ClampedLineEdit;
class ZDoubleValidator;
} // namespace Components
} // namespace Ui

namespace Controller {
namespace Abstract {

class IVNAPageServices;

class AVNAScanPage : public APgController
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

    // The page's widgets in the main window's form.
    struct Widgets
    {
        ScanRangeFields::Fields range;
        QComboBox* points = nullptr;
        QComboBox* band = nullptr;
        Ui::Components::ClampedLineEdit* el_delay_value = nullptr;
        QCheckBox* el_delay_enabled = nullptr;
        Ui::Components::ClampedLineEdit* cw_value = nullptr;
        QCheckBox* cw_enabled = nullptr;
        QSpinBox* time_avg_value = nullptr;
        QCheckBox* time_avg_enabled = nullptr;
        Ui::Components::ClampedLineEdit* ref_resist_value = nullptr;
        QCheckBox* ref_resist_enabled = nullptr;
    };

    AVNAScanPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~AVNAScanPage() override;

    void initPage() override;

    Ui::Components::ZDoubleValidator* cwModeValidator() const { return _cw_mode_validator; }
    ScanRangeFields* rangeFields() const { return _range_fields; }
    IVNAPageServices* services() const { return _services.get(); }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void updateUI() override;

    void setWidgets(const Widgets& widgets);
    void setServices(std::unique_ptr<IVNAPageServices> services);
    const Widgets& widgets() const { return _w; }

    // ---- hooks of a class ----
    // The status-bar indicators (owned by the page until unload; null: none).
    virtual QWidget* createScanParamsIndicator() = 0;
    virtual QWidget* createProcessIndicator() = 0;
    // The class's calibration indicators now in the bar (they stand before the scan indicators).
    virtual int calibIndicatorsInBar(QStatusBar* bar) const = 0;
    // A CW switch asked for by the check box (before the service is told).
    virtual void onCWSwitchRequested() {}
    // Whether the time-average controls are disabled while CW mode is on.
    virtual bool timeAverageFollowsCW() const { return false; }
    // The class's post-processing signal, by its bit value (2 delay, 4 resistance).
    void postProcessChanged(quint16 bit);

    QWidget* scanParamsIndicatorWidget() const { return _scan_params_indicator; }
    QWidget* processIndicatorWidget() const { return _process_indicator; }

public Q_SLOTS:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text,
                                   Controller::Abstract::AVNAScanPage::EParseScanRangeOptions option);
    void slotChangedBandwidthIndex(int new_index);
    void slotCombBandwidthChanged(int new_index);
    void slotUiChangedElDelayValue();
    void slotUiChangedApplyElDelay();
    void slotUiChangedCWModeValue();
    void slotUiChangedUseCWMode();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotUiChangedTimeAvgWindowSize();
    void slotUiChangedApplyTimeAvg();
    void slotUiChangedRefResistValue();
    void slotUiChangedApplyRefResist();

protected:
    void fillPointsList();
    void fillBandwidthList();
    void retranslateBandwidthList();
    void updateCWModeLimits();
    void updateElDelayUI();
    void updateCWModeUI();
    void updateTimeAvgUI();
    void updateRefResistUI();

private:
    // Point count or bandwidth index applied when the sweep comes to rest (see the header comment).
    void deferPointsChange(int points);
    void deferBandwidthChange(int bandwidth_idx);

    Widgets _w;
    std::unique_ptr<IVNAPageServices> _services;
    ScanRangeFields* _range_fields = nullptr;
    QIntValidator* _el_delay_validator = nullptr;
    Ui::Components::ZDoubleValidator* _cw_mode_validator = nullptr;
    QIntValidator* _ref_resist_validator = nullptr;
    QWidget* _scan_params_indicator = nullptr;
    QWidget* _process_indicator = nullptr;
};

} // namespace Abstract
} // namespace Controller
