#include "ui/components/PR/prprocessindicator.h"

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/mlocalization.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>

namespace Ui {
namespace Components {
namespace PR {

PRProcessIndicator::PRProcessIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, QWidget* parent)
    : QWidget(parent)
    , _pr_calib(pr_calib)
    , _pr_ds(pr_ds)
{
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds) != nullptr);
    _label_font = font();
    _label_font.setPointSize(14);
    _bar_font = font();
    _bar_font.setPointSize(13);
    initWidget();
    loadConnections();
    setState(EProcessState::IDLE);
    _progress_bar->reset();
}

void PRProcessIndicator::initWidget()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(10);

    _progress_bar = new QProgressBar(nullptr);
    _progress_bar->setFont(_bar_font);
    _progress_bar->setMinimum(0);
    _progress_bar->setMaximum(100);
    _progress_bar->setAlignment(Qt::AlignCenter);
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
    Utility::UI::prependTextColorStyle(_state_label, Qt::white);
    layout->addWidget(_state_label);

    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setFixedWidth(415);
}

void PRProcessIndicator::loadConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &PRProcessIndicator::slotLangLoaded);
    if (_pr_calib) {
        connect(_pr_calib, &ZData::Abstract::ASCalibration::signalStartedCalibration, this,
                &PRProcessIndicator::slotStartedCalibration);
        connect(_pr_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                &PRProcessIndicator::slotFinishedCalibration);
        // The transfer exists only while the service is loaded; without it the read-back state is
        // simply not shown.
        if (ZData::PR::CAL::PRCalibTransfer* transfer = _pr_calib->getCalibTransfer())
            connect(transfer, &ZData::PR::CAL::PRCalibTransfer::signalInitRequestCalibData, this,
                    &PRProcessIndicator::slotInitRequestCalibData);
    }
    if (_pr_ds) {
        connect(_pr_ds, &ZData::Abstract::ASDataScan::signalUserScanPause, this, &PRProcessIndicator::slotUserScanPause);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalReportScanProgress, this,
                &PRProcessIndicator::slotReportScanProgress);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PRProcessIndicator::slotChangedUseCWMode);
    }
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &PRProcessIndicator::slotSerialPortDisconnected);
    connect(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting, this,
            &PRProcessIndicator::slotSerialPortDisconnected);
}

void PRProcessIndicator::setState(EProcessState state)
{
    _state = state;
    updateStateText();
}

void PRProcessIndicator::updateStateText()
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
        _state_label->clear();
        break;
    }
}

void PRProcessIndicator::slotLangLoaded() { updateStateText(); }

void PRProcessIndicator::slotStartedCalibration()
{
    static const EProcessState exempt[] = {EProcessState::REQUEST_CALIB, EProcessState::SEND_CALIB};
    for (EProcessState state : exempt)
        if (_state == state)
            return;
    setState(EProcessState::CALIB);
    _progress_bar->reset();
}

void PRProcessIndicator::slotFinishedCalibration()
{
    setState(EProcessState::SCAN);
    _progress_bar->reset();
}

void PRProcessIndicator::slotInitRequestCalibData()
{
    setState(EProcessState::REQUEST_CALIB);
    _progress_bar->reset();
}

void PRProcessIndicator::slotUserScanPause(bool is_paused) { setState(is_paused ? EProcessState::IDLE : EProcessState::SCAN); }

void PRProcessIndicator::slotReportScanProgress(ushort job_percent)
{
    _progress_bar->setValue(qMin(int(job_percent), _progress_bar->maximum()));
}

void PRProcessIndicator::slotChangedUseCWMode(bool cw_mode_enabled)
{
    setState(cw_mode_enabled ? EProcessState::GENERATOR : EProcessState::SCAN);
    Utility::UI::setTextColorStyle(_state_label, cw_mode_enabled ? QColor(Qt::red) : QColor(Qt::white));
}

void PRProcessIndicator::slotSerialPortDisconnected() { setState(EProcessState::IDLE); }

} // namespace PR
} // namespace Components
} // namespace Ui
