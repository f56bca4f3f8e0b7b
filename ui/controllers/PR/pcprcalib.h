#pragma once

// Controller::PR::PCPRCalib — the calibration page of the VNA_PR class (p_pr_calibration). A thin
// driver of the PR calibration service: it measures the OPEN, SHORT, LOAD and THROUGH standards one
// at a time and removes them again, reverts to the factory calibration, reads a calibration preset
// out of the instrument, saves and loads calibration files, and picks, creates and opens the
// calibration kits of the kit directory. While loaded it shows the calibration indicator at index 0
// of the status bar.
//
// Every operation that changes the calibration (measure, remove, revert, preset read-out) waits
// for the sweep to come to rest: a one-shot function object on the data scan's
// signalFinishedIteration, then requestRewind (it runs inside requestRewind when the sweep is
// paused). Such an action still runs when the page was unloaded meanwhile; with the calibration
// service unloaded it only re-enables its controls.
//
// Button colours tell the calibration state: yellow while a standard is measured or a preset read
// out, green for the standards the current calibration holds, the application palette's Button
// colour otherwise (re-read on each theme change). The kit label is black when the calibration's
// kit is the one selected in the kit list, red when not.
//
// The preset controls (slot combobox, Get, Send) are enabled exactly when the slot list's first
// item exists and holds a preset number (>= 0).
//
// The file and kit operations live in pcprcalib_files.cpp.

#include "core/common/enums.h"
#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QFileDialog;
class QSpacerItem;
class QWidget;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
namespace CAL {
class PRCalibAdjust;
class PRCalibTransfer;
} // namespace CAL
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

class PCPRCalib : public Abstract::APgController
{
    Q_OBJECT

public:
    // The preset count is sent to the instrument as a 16-bit number: no more items than that.
    static constexpr quint32 MAX_PRESETS = 65535;

    PCPRCalib(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRCalib() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: null while the page is not loaded.
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    QFileDialog* getLoadDialog() const { return _load_dialog; }
    QFileDialog* getCreateStandardsDialog() const { return _create_standards_dialog; }
    Ui::Components::PR::PRCalibIndicator* getCalibIndicator() const { return _pr_calib_indicator; }
    QButtonGroup* getDoGroup() const { return _do_group; }
    QButtonGroup* getRemoveGroup() const { return _remove_group; }
    const QColor& getDefaultButtonColor() const { return _default_btn_color; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotThemeChanged(int theme_index);
    void slotDeviceStartupFinished();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotDoCalib(int calib_type);
    void slotFinishedCalibType(int calib_type);
    void slotRemoveCalib(int calib_type);
    void slotFinishedCalibration();
    void slotChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);
    void slotClearCalibData();
    void slotDownloadCalib();
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotCalibSaveFile();
    void slotProcessCalibSaveFile(int dialog_result);
    void slotCalibLoadFile();
    void slotProcessCalibLoadFile(int dialog_result);
    void slotCalibCreateStandardsFile();
    void slotProcessCalibCreateStandardsFile(int dialog_result);
    void slotCalibOpenStandardsFolder();
    void slotUIChangedCombStandards(int new_index);
    void slotLoadedNewStandards();
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    // Groups of controls the handlers switch together.
    QList<QWidget*> calibButtons() const; // the eight measure and remove buttons
    QList<QWidget*> doButtons() const;
    QList<QWidget*> fileAndKitControls() const;
    QList<QWidget*> presetControls() const;

    void setButtonsEnabled(const QList<QWidget*>& buttons, bool enabled);
    void setButtonsColor(const QList<QWidget*>& buttons, const QColor& colour);
    // Back to idle: every control enabled, the preset controls as the slot list allows.
    void setIdleControls();
    // The preset controls are usable when the first slot item holds a preset number.
    bool presetsAvailable() const;
    void updatePresetControls();

    // Runs action once the sweep has come to rest (at once when it is paused).
    void deferUntilRest(std::function<void()> action);
    // The calibration service has its resources (calibration data, kit manager, read-out).
    bool isCalibLoaded() const;

    void updateCalibButtonsColors();
    void updateCalibTypesVisibility(ZData::PR::EPRScanChannels channel);
    void updatePresetsList();
    void updateLoadedSourceName();
    void updateKitFileName();
    void updateSaveDialogFilters();
    void clearStandardsList();
    void updateStandardsList();
    void addStandardsFile(const QString& path);
    void addStandardsFileIfMissing(const QString& path);
    // Shows or hides the instrument's preset section; the slot row keeps its spacer at most once.
    void setDevicePresetsShown(bool shown);
    QFileDialog* createDialog(bool save, bool existing, const QString& suffix) const;
    // Directory of a dialog: dir when it exists, else empty (with the warning).
    QString existingDirOrEmpty(const QString& dir, const QString& warning) const;

    ZData::PR::SPRCalibration* _pr_calib = nullptr;
    // Owned by the service, which deletes them when it unloads (before this page unloads).
    QPointer<ZData::PR::CAL::PRCalibAdjust> _pr_calib_adjust;
    QPointer<ZData::PR::CAL::PRCalibTransfer> _pr_calib_transfer;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRDeviceParams* _pr_dp = nullptr;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QFileDialog* _create_standards_dialog = nullptr;
    QButtonGroup* _do_group = nullptr;
    QButtonGroup* _remove_group = nullptr;
    QColor _default_btn_color;
    Ui::Components::PR::PRCalibIndicator* _pr_calib_indicator = nullptr;
    // The slot row's spacer while it is out of the row (the page owns it then).
    QSpacerItem* _taken_slot_spacer = nullptr;
};

} // namespace PR
} // namespace Controller
