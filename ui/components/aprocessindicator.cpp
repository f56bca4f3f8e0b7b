/*
 * Shows a progress bar and a state label in the status bar. The state lives in _state and changes
 * only through setState, which rewrites the label. A language load rewrites the label in the new
 * language. connectServices attaches the calibration and data-scan signals after construction. Any
 * closed link, serial or TCP, and any reconnect puts the indicator back to idle. The bar is reset
 * whenever a calibration or a calibration-data transfer starts or ends, and otherwise follows the
 * scan's progress reports.
 */
#include "ui/components/aprocessindicator.h"

#include "core/common/modules/ui.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/services/VNA/avnacalibration.h"
#include "core/services/VNA/avnadatascan.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>

namespace Ui {
namespace Components {

AProcessIndicator::AProcessIndicator(QWidget* parent) : QWidget(parent)
{
    _label_font = font();
    // Both fonts are copies of the widget's own font, so only their point sizes differ.
    _label_font.setPointSize(14);
    _bar_font = font();
    _bar_font.setPointSize(13);
    initWidget();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AProcessIndicator::slotLangLoaded);
    // A closed link, serial or TCP, stops every sweep: the instrument is idle whichever way it was
    // reached.
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &AProcessIndicator::slotSerialPortDisconnected);
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &AProcessIndicator::slotSerialPortDisconnected);
    connect(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting, this,
            &AProcessIndicator::slotSerialPortDisconnected);
    // setState needs the label, so it runs only after initWidget. The indicator starts idle with
    // an empty bar.
    setState(EProcessState::IDLE);
    _progress_bar->reset();
}

void AProcessIndicator::initWidget()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(10);

    // Created without a parent; the layout reparents the bar.
    _progress_bar = new QProgressBar(nullptr);
    _progress_bar->setFont(_bar_font);
    _progress_bar->setMinimum(0);
    _progress_bar->setMaximum(100);
    _progress_bar->setAlignment(Qt::AlignCenter);
    // With the text hidden, the bar's font only sets its height through the metrics below.
    _progress_bar->setTextVisible(false);
    _progress_bar->setFixedWidth(150);
    _progress_bar->setFixedHeight(QFontMetrics(_bar_font).height());
    _progress_bar->setStyleSheet(QStringLiteral(
        "QProgressBar {color: #ffffff; background-color: #ffffff; border-radius: 2px;} "
        "QProgressBar::chunk {background-color: #00a600; border-radius: 2px;}"));
    layout->addWidget(_progress_bar);

    _state_label = new QLabel(nullptr);
    _state_label->setFont(_label_font);
    _state_label->setContentsMargins(0, 0, 0, 2);
    // The label starts white; slotChangedUseCWMode later switches it between red and white.
    Utility::UI::prependTextColorStyle(_state_label, Qt::white);
    layout->addWidget(_state_label);

    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The width is fixed at 415: a 150-wide bar, 10 of spacing and a 5 right margin, with the
    // label and the spacer sharing the rest.
    setFixedWidth(415);
}

void AProcessIndicator::connectServices(ZData::VNA::AVNACalibration* calib, ZData::VNA::AVNADataScan* ds)
{
    // Either service may be null, and its signals are then skipped.
    if (calib) {
        connect(calib, &ZData::Abstract::ASCalibration::signalStartedCalibration, this,
                &AProcessIndicator::slotStartedCalibration);
        connect(calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                &AProcessIndicator::slotFinishedCalibration);
    }
    if (ds) {
        connect(ds, &ZData::Abstract::ASDataScan::signalUserScanPause, this, &AProcessIndicator::slotUserScanPause);
        connect(ds, &ZData::VNA::AVNADataScan::signalReportScanProgress, this,
                &AProcessIndicator::slotReportScanProgress);
        connect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AProcessIndicator::slotChangedUseCWMode);
    }
}

void AProcessIndicator::setState(EProcessState state)
{
    _state = state;
    updateStateText();
}

void AProcessIndicator::updateStateText()
{
    switch (_state) {
    case EProcessState::IDLE:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_idle"));
        break;
    case EProcessState::SCAN:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_scan"));
        break;
    case EProcessState::CALIB:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_calib"));
        break;
    case EProcessState::REQUEST_CALIB:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_request_calib"));
        break;
    case EProcessState::SEND_CALIB:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_send_calib"));
        break;
    case EProcessState::GENERATOR:
        _state_label->setText(qtTrId("nb_pscan_process_indicator_generator"));
        break;
    default:
        // A value outside the listed states leaves the label empty.
        _state_label->clear();
        break;
    }
}

void AProcessIndicator::slotLangLoaded() { updateStateText(); }

void AProcessIndicator::slotStartedCalibration()
{
    // While calibration data is being requested or sent, a calibration start changes neither the
    // state nor the bar. The transfer text stays, for example "request calib" is not overwritten
    // by "calib".
    if (_state == EProcessState::REQUEST_CALIB || _state == EProcessState::SEND_CALIB)
        return;
    setState(EProcessState::CALIB);
    _progress_bar->reset();
}

void AProcessIndicator::slotFinishedCalibration()
{
    // The finish always lands on SCAN, whatever state came before, including a data request or
    // send.
    setState(EProcessState::SCAN);
    _progress_bar->reset();
}

void AProcessIndicator::slotInitRequestCalibData()
{
    setState(EProcessState::REQUEST_CALIB);
    _progress_bar->reset();
}

void AProcessIndicator::slotInitSendCalibData()
{
    setState(EProcessState::SEND_CALIB);
    _progress_bar->reset();
}

// Unlike the other transitions, the bar is not reset here and keeps its last value.
void AProcessIndicator::slotFinishedSendCalibData() { setState(EProcessState::SCAN); }

// A pause shows IDLE and a resume shows SCAN.
void AProcessIndicator::slotUserScanPause(bool is_paused) { setState(is_paused ? EProcessState::IDLE : EProcessState::SCAN); }

void AProcessIndicator::slotReportScanProgress(ushort job_percent)
{
    // The percentage is capped at the bar's maximum, so 130 shows as 100. A ushort is never
    // negative, so no lower clamp is needed.
    _progress_bar->setValue(qMin(int(job_percent), _progress_bar->maximum()));
}

void AProcessIndicator::slotChangedUseCWMode(bool cw_mode_enabled)
{
    setState(cw_mode_enabled ? EProcessState::GENERATOR : EProcessState::SCAN);
    // The label colour changes only here, so every later state keeps whichever colour this last
    // set.
    Utility::UI::setTextColorStyle(_state_label, cw_mode_enabled ? QColor(Qt::red) : QColor(Qt::white));
}

// Connected to the serial close, the TCP close and the reconnecting signal alike.
void AProcessIndicator::slotSerialPortDisconnected() { setState(EProcessState::IDLE); }

} // namespace Components
} // namespace Ui
