#pragma once

// Ui::Components::AProcessIndicator — the status-bar widget of a vector class (PR, VR) that tells
// what the instrument link is doing: a bar with the sweep's progress and the state word.
//
//   state                  text id                                     entered by
//   0 IDLE                 "nb_pscan_process_indicator_idle"           pause, link closed, reconnect
//   1 SCAN                 "nb_pscan_process_indicator_scan"           resume, calibration or write end, CW off
//   2 CALIB                "nb_pscan_process_indicator_calib"          calibration started (not in 3, 4)
//   3 REQUEST_CALIB        "nb_pscan_process_indicator_request_calib"  read from the instrument begins
//   4 SEND_CALIB           "nb_pscan_process_indicator_send_calib"     write to the instrument begins
//   5 GENERATOR            "nb_pscan_process_indicator_generator"      CW on (text red until CW off)
//
// A calibration started during 3 or 4 changes nothing: a transfer makes the calibration service
// report a started calibration as well. Calibration start and finish and the read and write starts
// reset the bar; progress reports set it (clamped to 100).
//
// The base builds the widget and follows the language, both links (serial port and TCP: a closed
// one shows Idle) and the connection keeper;
// a class only connects its services: connectServices() for the signals every vector class has,
// then its calibration transfer's signals to the slots it has. A missing sender is skipped.

#include <QFont>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace ZData {
namespace VNA {
class AVNACalibration;
class AVNADataScan;
} // namespace VNA
} // namespace ZData

namespace Ui {
namespace Components {

class AProcessIndicator : public QWidget
{
    Q_OBJECT

public:
    enum class EProcessState : qint16 {
        IDLE = 0,
        SCAN = 1,
        CALIB = 2,
        REQUEST_CALIB = 3,
        SEND_CALIB = 4,
        GENERATOR = 5,
    };
    Q_ENUM(EProcessState)

    EProcessState state() const { return _state; }
    QLabel* stateLabel() const { return _state_label; }
    QProgressBar* progressBar() const { return _progress_bar; }

public slots:
    void slotLangLoaded();
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotInitRequestCalibData();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();
    void slotUserScanPause(bool is_paused);
    void slotReportScanProgress(ushort job_percent);
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotSerialPortDisconnected();

protected:
    // Built and shown as "Idle" with an empty bar.
    explicit AProcessIndicator(QWidget* parent);

    // Calibration started and finished, pause, progress and CW mode; null services are skipped.
    void connectServices(ZData::VNA::AVNACalibration* calib, ZData::VNA::AVNADataScan* ds);

private:
    void initWidget();
    void setState(EProcessState state);
    void updateStateText();

    QFont _label_font;
    QFont _bar_font;
    QLabel* _state_label = nullptr;
    QProgressBar* _progress_bar = nullptr;
    EProcessState _state = EProcessState(-1);
};

} // namespace Components
} // namespace Ui
