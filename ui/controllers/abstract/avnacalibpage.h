#pragma once

// Controller::Abstract::AVNACalibPage — the calibration page of a vector class (VNA_PR, VNA_VR): a
// thin driver of the class's calibration service. It measures the class's standards one at a time
// and removes them again, reverts to the factory calibration, reads a calibration out of an
// instrument slot ("preset"), saves and loads calibration files, and picks, creates and opens the
// calibration kits of the kit directory. While loaded it shows the class's calibration indicator
// at index 0 of the status bar.
//
// Every operation that changes the calibration or talks to the instrument (measure, remove, revert,
// slot read or write) waits for the sweep to come to rest: runWhenSweepRests (a one-shot on the data
// scan's signalFinishedIteration, then requestRewind; it runs inside requestRewind when the sweep is
// paused). An action whose range object is gone by then (the services were reloaded for another
// instrument) is dropped: the reloaded page is idle. An action that finds the calibration service
// unloaded only re-enables its controls. Several actions may wait at once; they run in the order
// asked.
//
// Button colours tell the calibration state: yellow while a standard is measured or a slot read or
// written, green for the standards the current calibration holds, the application palette's Button
// colour otherwise (re-read on each theme change). The kit label is black when the calibration's
// kit is the one selected in the kit list, red when not.
//
// The device controls (slot list, Get, Send) are enabled exactly when the slot list's first entry
// exists and holds a slot number of 1 or more (a class may narrow Send further: updateDeviceControls).
// A presets count above 65535 lists 65535 slots (the slot is sent as 16 bits), with a warning.
//
// The services are kept as the class's IVNAPageServices (setServices in initDependencies); the kit
// manager and the transfer, which the calibration service rebuilds at each load, are taken at load
// into guarded pointers and disconnected at unload when they still exist. A class's page hands in
// its widgets (setWidgets in its constructor), connects its transfer's signals (their names are the
// class's) and builds its indicator (createCalibIndicator).
//
// The file and kit operations live in avnacalibpage_files.cpp.

#include "core/common/enums.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QWidget;

namespace ZData {
namespace VNA {
namespace CAL {
class ACalibTransfer;
class CalibAdjust;
} // namespace CAL
} // namespace VNA
} // namespace ZData

namespace Controller {
namespace Abstract {

class IVNAPageServices;

class AVNACalibPage : public APgController
{
    Q_OBJECT

public:
    // The slot is sent to the instrument as a 16-bit number: no more entries than that.
    static constexpr quint32 MAX_PRESETS = 65535;

    struct Widgets
    {
        // Calibration type id (its bit value) and button, in the class's order.
        QList<QPair<int, QPushButton*>> measure;
        QList<QPair<int, QPushButton*>> remove;
        QPushButton* remove_all = nullptr;
        QPushButton* download = nullptr;
        QPushButton* upload = nullptr;
        QPushButton* save_file = nullptr;
        QPushButton* open_file = nullptr;
        QPushButton* create_standards = nullptr;
        QPushButton* open_standards_dir = nullptr;
        QComboBox* standards = nullptr;
        QComboBox* slot = nullptr;
        QLabel* loaded_source = nullptr;
        QLabel* kit_file_name = nullptr;
        QLabel* device_title = nullptr;
        QLabel* slot_title = nullptr;
        QHBoxLayout* slot_row = nullptr;
        QSpacerItem* slot_spacer = nullptr;
    };

    AVNACalibPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~AVNACalibPage() override;

    void initPage() override;

    // For tests and neighbours: null while the page is not loaded.
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    QFileDialog* getLoadDialog() const { return _load_dialog; }
    QFileDialog* getCreateStandardsDialog() const { return _create_standards_dialog; }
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

    void setWidgets(const Widgets& widgets);
    void setServices(std::unique_ptr<IVNAPageServices> services);
    IVNAPageServices* services() const { return _services.get(); }
    const Widgets& widgets() const { return _w; }
    // The transfer taken at load (null when gone or not loaded).
    ZData::VNA::CAL::ACalibTransfer* loadedTransfer() const;
    QWidget* calibIndicatorWidget() const { return _calib_indicator; }

    // ---- hooks of a class ----
    // The status-bar indicator (owned by the page until unload; null: none).
    virtual QWidget* createCalibIndicator() = 0;
    // The printer text of a calibration type (log lines).
    virtual QString calibTypeText(int calib_type) const = 0;
    // Whether the connected instrument has calibration slots (its section is shown).
    virtual bool showsDevicePresets() const { return true; }
    // The load dialog's filter selected after a retranslation (when the text has that many).
    virtual int selectedLoadFilter() const { return 1; }
    // The device controls at rest (Get, Send, slot list): enabled by the slot rule.
    virtual void updateDeviceControls();
    // After a finished calibration change (labels and colours done).
    virtual void onCalibrationChanged() {}

    // Groups of controls the handlers switch together.
    QList<QWidget*> calibButtons() const; // the measure and remove buttons
    QList<QWidget*> doButtons() const;
    QList<QWidget*> fileAndKitControls() const; // Remove all included
    QList<QWidget*> presetControls() const;
    void setButtonsEnabled(const QList<QWidget*>& buttons, bool enabled);
    void setButtonsColor(const QList<QWidget*>& buttons, const QColor& colour);
    // Back to idle: every control enabled, the device controls as the slot list allows.
    void setIdleControls();
    // The first slot entry holds a slot number of 1 or more.
    bool presetsAvailable() const;
    // The slot number of the current entry (0 for an empty list).
    int selectedSlot() const;
    // Runs action once the sweep has come to rest (see the header comment).
    void deferUntilRest(std::function<void()> action);
    bool isCalibLoaded() const;
    void updateCalibButtonsColors();
    void updateLoadedSourceName();

public Q_SLOTS:
    void slotRetranslate() override;
    void slotThemeChanged(int theme_index);
    void slotDeviceStartupFinished();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotDoCalib(int calib_type);
    void slotFinishedCalibType(int calib_type);
    void slotRemoveCalib(int calib_type);
    void slotFinishedCalibration();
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
    void updatePresetsList();
    void updateKitFileName();
    void updateSaveDialogFilters();
    void clearStandardsList();
    void updateStandardsList();
    // Selects the kit the service has in use (signals blocked), "disabled" without one.
    void selectServiceKit();
    void addStandardsFile(const QString& path);
    void addStandardsFileIfMissing(const QString& path);
    // Shows or hides the instrument's slot section; the slot row keeps its spacer at most once.
    void setDevicePresetsShown(bool shown);
    QFileDialog* createDialog(bool save, bool existing, const QString& suffix) const;
    // Directory of a dialog: dir when it exists, else empty (with the warning).
    QString existingDirOrEmpty(const QString& dir, const QString& warning) const;

    Widgets _w;
    std::unique_ptr<IVNAPageServices> _services;
    // Owned by the calibration service, which deletes them when it unloads (before this page).
    QPointer<ZData::VNA::CAL::CalibAdjust> _calib_adjust;
    QPointer<ZData::VNA::CAL::ACalibTransfer> _calib_transfer;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QFileDialog* _create_standards_dialog = nullptr;
    QButtonGroup* _do_group = nullptr;
    QButtonGroup* _remove_group = nullptr;
    QColor _default_btn_color;
    QWidget* _calib_indicator = nullptr;
    // The slot row's spacer while it is out of the row (the page owns it then).
    QSpacerItem* _taken_slot_spacer = nullptr;
};

} // namespace Abstract
} // namespace Controller
