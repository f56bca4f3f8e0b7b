#pragma once

// PRProcessIndicator — status-bar widget of the PR class telling what the instrument does: a bar
// with the sweep's progress and the state word (Idle, Scanning, Calibrating, Requesting calib,
// Generator). The PR scan page builds it and puts it in sb_main as the left-most permanent widget.
// It follows the calibration service, its calibration transfer, the data scan, the serial port and
// the connection keeper; null services only skip their connections.

#include <QFont>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRProcessIndicator : public QWidget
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

    PRProcessIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, QWidget* parent);

    EProcessState state() const { return _state; }
    QLabel* stateLabel() const { return _state_label; }
    QProgressBar* progressBar() const { return _progress_bar; }

public slots:
    void slotLangLoaded();
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotInitRequestCalibData();
    void slotUserScanPause(bool is_paused);
    void slotReportScanProgress(ushort job_percent);
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotSerialPortDisconnected();

private:
    void initWidget();
    void loadConnections();
    void setState(EProcessState state);
    void updateStateText();

    ZData::PR::SPRCalibration* _pr_calib = nullptr;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    QFont _label_font;
    QFont _bar_font;
    QLabel* _state_label = nullptr;
    QProgressBar* _progress_bar = nullptr;
    EProcessState _state = EProcessState(-1);
};

} // namespace PR
} // namespace Components
} // namespace Ui
