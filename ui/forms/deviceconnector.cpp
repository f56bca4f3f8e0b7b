/*
 * Runs the connection dialog, which has two tabs. The serial tab's combo box lists devices
 * reported by the identification scanner, kept in ascending id order. The TCP tab checks its host
 * and port fields before the TCP link singleton is opened. The constructor wires settings,
 * localization, scanner and link signals, loads the endpoint history, and holds back the first
 * scan until the parent window has been drawn. Connect branches on the current tab; a TCP connect
 * records the pressed endpoint in the history only when the link reports that it opened, then
 * closes the dialog. Closing saves geometry and history into the Window/Connection settings group.
 */
#include "ui/forms/deviceconnector.h"

#include "ui/components/deferredpolish.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/modules/ui.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/forms/deviceconnectorform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

// Tab indices of transport_tabs; updateConnectButtonEnabled and slotUiConnectDevice both switch on
// them, and any other index leaves Connect disabled and does nothing.
constexpr int SERIAL_TAB = 0;
constexpr int TCP_TAB = 1;

// Keys inside Window/Connection; the history is stored as one string of "host:port" entries joined
// by line feeds.
const QString KEY_GEOMETRY = QStringLiteral("geometry");
const QString KEY_TCP_HISTORY = QStringLiteral("tcp_history");

// Short accessors for the three singletons the dialog talks to.
ZData::MDeviceID& identification()
{
    return ZData::MDeviceID::instance();
}

ZData::DM::TcpLink& tcpLink()
{
    return ZData::DM::TcpLink::instance();
}

ZData::DM::SerialPort& serialLink()
{
    return ZData::DM::SerialPort::instance();
}

// A decimal unsigned 16-bit number, blanks around it allowed.
bool parsePort(const QString& text, quint16& port)
{
    // Example: " 502 " gives 502 and true; "70000" or "abc" give false and leave port as it was.
    // Zero parses fine, so callers that need a usable port check for 0 themselves.
    bool ok = false;
    const ushort value = text.trimmed().toUShort(&ok, 10);
    if (ok)
        port = value;
    return ok;
}

QStringList splitHistory(const QString& text)
{
    // SkipEmptyParts drops blank lines, so an empty stored value yields an empty history rather
    // than one empty entry.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Enters Window/Connection of a settings document.
template <typename Settings>
void enterConnectionGroup(Settings& settings)
{
    // Both groups are entered as a pair, and leaveConnectionGroup must follow on the same object,
    // or later keys land under Window/Connection.
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Window));
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Connection));
}

template <typename Settings>
void leaveConnectionGroup(Settings& settings)
{
    settings.endGroup();
    settings.endGroup();
}

} // namespace

// Order matters: postSetup schedules scanning and sets the buttons, and the history is loaded
// before updateTcpCompleter so the completer starts with the stored hosts.
DeviceConnector::DeviceConnector(QWidget* parent) : QDialog(parent), ui(new Ui::DeviceConnector)
{
    qInfo().noquote() << tag() << ">> finishing UI setup..";
    ui->setupUi(this);
    setMinimumSize(650, 300);
    const QFont button_font(QStringLiteral("Arial"), 14);
    ui->btn_connect->setFont(button_font);
    ui->btn_refresh->setFont(button_font);
    postSetup();
    loadTcpHistory();
    updateTcpCompleter();
    // Hidden until asked for: its widgets are polished when it is first opened.
    Ui::Components::dropEarlyPolish(this);
}

DeviceConnector::~DeviceConnector()
{
    // Drops the one-shot opened handler that connectTcp may have left pending.
    if (_tcp_open_connection)
        disconnect(_tcp_open_connection);
    delete ui;
}

QString DeviceConnector::tag() const
{
    static const QString text = QStringLiteral("DeviceConnector");
    return text;
}

bool DeviceConnector::isValidHost(const QString& host)
{
    // Labels of letters and digits, hyphens only inside a label, joined by single dots.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && pattern.match(host).hasMatch();
}

// ---- set-up ----

void DeviceConnector::postSetup()
{
    // Starts with Connect shown and Disconnect hidden; showEvent sets the buttons from the real
    // link state later.
    setLinkButtons(false);
    initConnections();
    initUiConnections();
    updateConnectButtonEnabled();
    startScanningOnceDrawn();
}

// Listing the serial ports takes tens of milliseconds; run here, the first scan cycle would hold
// back the first drawing of the window the dialog belongs to (it is made before that window is
// shown). So scanning is switched on here and its first cycle runs right after that window has
// first been drawn (or when the period ends, should that come first); at once when there is no
// window or it is already on screen. Scanning stopped meanwhile (stopScanning) stays stopped.
void DeviceConnector::startScanningOnceDrawn()
{
    // The host is the top-level window of the parent; with no parent the scan starts at once.
    QWidget* const host = parentWidget() ? parentWidget()->window() : nullptr;
    // Drawn means visible, with a native window that is exposed; a window still being set up fails
    // this test.
    const bool drawn = host && host->isVisible() && host->windowHandle() && host->windowHandle()->isExposed();
    if (!host || drawn) {
        identification().startScanning();
        return;
    }
    identification().switchScanningOn();
    // _scan_host is a QPointer, so eventFilter compares against null rather than a deleted window.
    _scan_host = host;
    host->installEventFilter(this);
}

bool DeviceConnector::eventFilter(QObject* watched, QEvent* event)
{
    // Only the first Paint of the watched window counts: the filter removes itself and clears
    // _scan_host, so later paints pass straight through.
    if (watched == _scan_host && event->type() == QEvent::Paint) {
        _scan_host->removeEventFilter(this);
        _scan_host = nullptr;
        // After the drawing, not inside it.
        QTimer::singleShot(0, this, [] {
            // isScanning is asked again because scanning may have been stopped, for example by
            // connectTcp, between the switch-on and this queued call.
            if (identification().isScanning())
                identification().startScanning();
        });
    }
    // The event is never consumed, so the window still paints normally.
    return QDialog::eventFilter(watched, event);
}

void DeviceConnector::initConnections()
{
    auto& settings = ZCore::MSettings::instance();
    // Saving and restoring are also driven by MSettings signals, not only by closeEvent;
    // generateDefaultSettings adds nothing.
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &DeviceConnector::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &DeviceConnector::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &DeviceConnector::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &DeviceConnector::slotRetranslate);
    connect(&identification(), &ZData::MDeviceID::signalRemovingDevice, this, &DeviceConnector::slotRemovingDevice);
    connect(&identification(), &ZData::MDeviceID::signalIdentifiedDevice, this,
            &DeviceConnector::slotIdentifiedDevice);
}

void DeviceConnector::initUiConnections()
{
    // qOverload picks the int overload of currentIndexChanged; index -1 arrives when the combo box
    // becomes empty.
    connect(ui->comb_device_info, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DeviceConnector::slotUiChangedCombDeviceInfo);
    connect(ui->btn_refresh, &QPushButton::released, this, &DeviceConnector::slotUiRescanDevices);
    connect(ui->btn_connect, &QPushButton::released, this, &DeviceConnector::slotUiConnectDevice);
    connect(ui->btn_disconnect, &QPushButton::released, this, &DeviceConnector::slotUiDisconnectDevice);
    connect(ui->edit_ip_address, &QLineEdit::textChanged, this, &DeviceConnector::slotUiTcpAddressChanged);
    connect(ui->edit_port, &QLineEdit::textChanged, this, &DeviceConnector::slotUiTcpPortChanged);
    // editingFinished fires on Enter or focus loss, so the port is filled from history once the
    // host is complete, not on each keystroke.
    connect(ui->edit_ip_address, &QLineEdit::editingFinished, this, &DeviceConnector::fillPortFromHistory);
    connect(ui->transport_tabs, &QTabWidget::currentChanged, this, &DeviceConnector::updateConnectButtonEnabled);

    // Serial signals only toggle the buttons; the TCP status line is left as it is.
    connect(&serialLink(), &ZData::DM::SerialPort::signalOpened, this, [this] { setLinkButtons(true); });
    connect(&serialLink(), &ZData::DM::SerialPort::signalClosed, this, [this] { setLinkButtons(false); });
    // This handler stays for the life of the dialog and is separate from the one-shot handler that
    // connectTcp adds.
    connect(&tcpLink(), &ZData::DM::TcpLink::signalOpened, this, [this] {
        setLinkButtons(true);
        showConnectedStatus();
    });
    connect(&tcpLink(), &ZData::DM::TcpLink::signalClosed, this, [this] {
        setLinkButtons(false);
        updateConnectButtonEnabled();
        setTcpStatus(qtTrId("devcon_status_not_connected"));
    });
    // A lost link and a closed link differ only in the status text.
    connect(&tcpLink(), &ZData::DM::TcpLink::signalLost, this, [this] {
        setLinkButtons(false);
        updateConnectButtonEnabled();
        setTcpStatus(qtTrId("devcon_status_lost"));
    });
}

// ---- buttons and status ----

void DeviceConnector::updateConnectButtonEnabled()
{
    // Example on the TCP tab: host "dev" with port "0" or "" leaves Connect disabled, while host
    // "dev" with port "502" enables it. Whether the host is well formed is checked only when
    // Connect is pressed.
    bool enabled = false;
    switch (ui->transport_tabs->currentIndex()) {
    case TCP_TAB: {
        quint16 port = 0;
        enabled = !ui->edit_ip_address->text().trimmed().isEmpty() && parsePort(ui->edit_port->text(), port)
                  && port != 0;
        break;
    }
    case SERIAL_TAB:
        // On the serial tab any listed device is enough; which one is used is resolved in
        // connectSerial.
        enabled = ui->comb_device_info->count() > 0;
        break;
    default:
        break;
    }
    ui->btn_connect->setEnabled(enabled);
}

void DeviceConnector::setLinkButtons(bool connected)
{
    ui->btn_disconnect->setVisible(connected);
    ui->btn_connect->setVisible(!connected);
    focusLinkButton();
}

void DeviceConnector::focusLinkButton()
{
    // isVisibleTo judges against this dialog, so the right button is chosen even while the dialog
    // itself is hidden.
    QPushButton* button = ui->btn_disconnect->isVisibleTo(this) ? ui->btn_disconnect : ui->btn_connect;
    button->setFocus(Qt::OtherFocusReason);
}

void DeviceConnector::setTcpStatus(const QString& text)
{
    ui->l_tcp_status->setText(text);
}

void DeviceConnector::showConnectedStatus()
{
    // The endpoint the link opened with, whatever the fields hold by now.
    const QString endpoint = tcpLink().config().name;
    // Example: a link opened with "dev:502" shows the connected-to text with "dev:502"; an empty
    // config name falls back to the plain connected text.
    setTcpStatus(endpoint.isEmpty() ? qtTrId("devcon_status_connected")
                                    : qtTrId("devcon_status_connected_to").arg(endpoint));
}

// ---- serial device list ----

void DeviceConnector::slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info)
{
    const QString& id = device_info.device_id;
    // The scanner may report a device that is already listed; the list keeps one entry per id.
    if (containsDevice(id))
        return;
    const QString text = QStringLiteral("%1\n%2").arg(
        id, EnumPrinter::toDisplayString(static_cast<ZData::EDeviceTypes>(device_info.device_type)));
    // Signals are blocked so the insert does not fire currentIndexChanged, which would overwrite
    // _selected_device_id with whichever item became current.
    const bool was_blocked = ui->comb_device_info->blockSignals(true);
    // The item text is the id and the display name of the device type on two lines; the item data
    // holds the id that every lookup uses.
    ui->comb_device_info->insertItem(deviceInsertIndex(id), text, id);
    updateConnectButtonEnabled();
    // The first device listed becomes the selection; a device that comes back with the remembered
    // id is made current again.
    if (_selected_device_id.isEmpty()) {
        _selected_device_id = id;
        showDeviceInfo(id);
    } else if (_selected_device_id == id) {
        ui->comb_device_info->setCurrentIndex(ui->comb_device_info->findText(text));
        showDeviceInfo(_selected_device_id);
    }
    // Restores the earlier blocking state instead of unblocking outright, so a caller that had
    // blocked signals keeps them blocked.
    ui->comb_device_info->blockSignals(was_blocked);
}

void DeviceConnector::slotRemovingDevice(ZData::DMI::IDDeviceInfo device_info)
{
    if (ui->comb_device_info->count() == 0)
        return;
    // Lookup is by id in the item data; an unknown id changes nothing but the Connect state.
    const int index = ui->comb_device_info->findData(device_info.device_id);
    if (index >= 0)
        ui->comb_device_info->removeItem(index);
    updateConnectButtonEnabled();
}

void DeviceConnector::slotUiChangedCombDeviceInfo(int index)
{
    // Index -1 (an empty combo box) clears the selection and shows the details for an empty id.
    const QString id = index < 0 ? QString() : ui->comb_device_info->itemData(index).toString();
    showDeviceInfo(id);
    _selected_device_id = id;
}

void DeviceConnector::showDeviceInfo(const QString& id)
{
    // Details come from the scanner's record for the id at this moment, not from the combo item's
    // text.
    const ZData::DMI::IDDeviceInfo info = identification().deviceInfo(id);
    ui->l_state->setText(EnumPrinter::toString(static_cast<ZData::EDeviceStates>(info.device_state)));
    ui->l_module->setText(EnumPrinter::toDisplayString(static_cast<ZData::EDeviceClasses>(info.device_class)));
    ui->l_fw_version->setText(info.firmware_version.toString());
}

int DeviceConnector::deviceInsertIndex(const QString& id) const
{
    // Returns the first item whose id sorts after the new one, keeping ascending id order.
    // Example: with ids "A" and "C", a new "B" gives 1 and a new "D" gives 2, the end of the list.
    for (int i = 0; i < ui->comb_device_info->count(); ++i) {
        if (id < ui->comb_device_info->itemData(i).toString())
            return i;
    }
    return ui->comb_device_info->count();
}

bool DeviceConnector::containsDevice(const QString& id) const
{
    return ui->comb_device_info->findData(id) >= 0;
}

void DeviceConnector::slotUiRescanDevices()
{
    // Refresh stays locked for REFRESH_LOCK_MS (1 s), so repeated clicks cannot start scans back
    // to back.
    ui->btn_refresh->setEnabled(false);
    QTimer::singleShot(REFRESH_LOCK_MS, this, [this] { ui->btn_refresh->setEnabled(true); });
    identification().startScanning();
}

// ---- connecting ----

void DeviceConnector::slotUiConnectDevice()
{
    switch (ui->transport_tabs->currentIndex()) {
    case TCP_TAB:
        connectTcp();
        break;
    case SERIAL_TAB:
        connectSerial();
        break;
    default:
        break;
    }
}

bool DeviceConnector::validateTcpInput()
{
    // Checks run in order (empty, host form, port), and the first failure sets its status and
    // stops; only full success overwrites _tcp_host and _tcp_port.
    const QString host = ui->edit_ip_address->text().trimmed();
    if (host.isEmpty()) {
        setTcpStatus(qtTrId("devcon_err_ip_empty"));
        return false;
    }
    if (!isValidHost(host)) {
        setTcpStatus(qtTrId("devcon_err_ip_invalid"));
        return false;
    }
    quint16 port = 0;
    if (!parsePort(ui->edit_port->text(), port) || port == 0) {
        setTcpStatus(qtTrId("devcon_err_port_invalid"));
        return false;
    }
    _tcp_host = host;
    _tcp_port = port;
    return true;
}

QString DeviceConnector::tcpEndpoint() const
{
    if (_tcp_host.isEmpty())
        return QString();
    // Example: host "dev" and port 502 give "dev:502"; an empty host gives an empty string.
    return QStringLiteral("%1:%2").arg(_tcp_host).arg(_tcp_port);
}

void DeviceConnector::connectTcp()
{
    if (!validateTcpInput())
        return;
    setTcpStatus(qtTrId("devcon_status_connecting"));
    identification().stopScanning();
    tcpLink().init();
    // A previous Connect that never opened left its handler connected; it is cut so only one
    // opening is recorded and closes the dialog.
    if (_tcp_open_connection) {
        disconnect(_tcp_open_connection);
        _tcp_open_connection = QMetaObject::Connection();
    }
    // The endpoint as pressed: later edits of the fields do not change what is recorded.
    const QString host = _tcp_host;
    const quint16 port = _tcp_port;
    // The handler disconnects itself first, so a later reopening of the link does not add history
    // or close the dialog again.
    _tcp_open_connection = connect(&tcpLink(), &ZData::DM::TcpLink::signalOpened, this, [this, host, port] {
        disconnect(_tcp_open_connection);
        _tcp_open_connection = QMetaObject::Connection();
        addTcpHistoryEntry(host, port);
        close();
    });
    // The endpoint is built from the members just validated, so it names the same host and port as
    // the captured copies.
    tcpLink().open(tcpEndpoint());
}

void DeviceConnector::connectSerial()
{
    // The record is fetched by the remembered id; an empty port name is taken to mean the device
    // is no longer known.
    const ZData::DMI::IDDeviceInfo record = identification().deviceInfo(_selected_device_id);
    if (record.port_name.isEmpty()) {
        // The device was forgotten meanwhile: nothing to open; its entry goes, the dialog stays.
        const int index = ui->comb_device_info->findData(_selected_device_id);
        {
            // The blocker keeps the removal and the reset to -1 from calling
            // slotUiChangedCombDeviceInfo; the selection is cleared by hand just after.
            const QSignalBlocker blocker(ui->comb_device_info);
            if (index >= 0)
                ui->comb_device_info->removeItem(index);
            ui->comb_device_info->setCurrentIndex(-1);
        }
        _selected_device_id.clear();
        showDeviceInfo(QString());
        updateConnectButtonEnabled();
        return;
    }
    // The selection is cleared before opening, so a later report of any device makes it the first
    // selection again.
    _selected_device_id.clear();
    serialLink().portName() = record.port_name;
    serialLink().open(record.device_id);
    // The dialog closes at once, without waiting for the serial link to report that it opened; the
    // opened device's entry is then removed from the list.
    close();
    const int current = ui->comb_device_info->currentIndex();
    if (current >= 0)
        ui->comb_device_info->removeItem(current);
    updateConnectButtonEnabled();
}

void DeviceConnector::slotUiDisconnectDevice()
{
    // Disconnecting is queued to MDevice; the buttons change only when the link's closed signal
    // arrives.
    ZData::MDevice::instance().enqueueDisconnect();
}

// ---- TCP fields ----

void DeviceConnector::slotUiTcpAddressChanged()
{
    // _tcp_host follows every edit, so tcpEndpoint reflects the typed host even before validation.
    _tcp_host = ui->edit_ip_address->text().trimmed();
    // While the link is open the status tells about the link, not about the fields.
    if (!tcpLink().isOpen())
        setTcpStatus(qtTrId("devcon_status_not_connected"));
    updateConnectButtonEnabled();
}

void DeviceConnector::slotUiTcpPortChanged()
{
    quint16 port = 0;
    // Text that is not a number stores port 80 while Connect stays disabled; "0" is stored as 0.
    _tcp_port = parsePort(ui->edit_port->text(), port) ? port : 80;
    if (!tcpLink().isOpen())
        setTcpStatus(qtTrId("devcon_status_not_connected"));
    updateConnectButtonEnabled();
}

void DeviceConnector::fillPortFromHistory()
{
    // Example: with "dev:502" in the history, typing "dev" sets the port field to 502; a host not
    // in the history leaves the port as typed.
    const QString host = ui->edit_ip_address->text().trimmed();
    if (host.isEmpty())
        return;
    const quint16 port = findTcpHistoryPort(host);
    if (port != 0)
        ui->edit_port->setText(QString::number(port));
}

// ---- show and close ----

void DeviceConnector::fitSizeToContents()
{
    // 657 x 343, or more when the fonts of this system need it (no detail line is cut off). Measured
    // once, when the dialog is first placed or shown: measuring polishes every widget of the dialog,
    // which has no place in the start-up before the main window is drawn.
    if (_size_fitted)
        return;
    _size_fitted = true;
    // The dialog never becomes smaller than 657 x 343 but grows when sizeHint asks for more.
    resize(sizeHint().expandedTo(QSize(657, 343)));
}

void DeviceConnector::showEvent(QShowEvent* event)
{
    fitSizeToContents();
    const bool tcp_open = tcpLink().isOpen();
    // The buttons follow whichever link is open, serial or TCP.
    setLinkButtons(serialLink().port()->isOpen() || tcp_open);
    if (tcp_open)
        showConnectedStatus();
    // An empty host field is prefilled from the newest history entry, split at the last colon;
    // colon >= 1 skips entries with no colon or a leading one.
    if (ui->edit_ip_address->text().trimmed().isEmpty() && !_tcp_history.isEmpty()) {
        const QString& newest = _tcp_history.first();
        const int colon = newest.lastIndexOf(QLatin1Char(':'));
        if (colon >= 1) {
            ui->edit_ip_address->setText(newest.left(colon));
            ui->edit_port->setText(newest.mid(colon + 1));
        }
    }
    focusLinkButton();
    QDialog::showEvent(event);
}

void DeviceConnector::closeEvent(QCloseEvent* event)
{
    // Every close, including the one after a successful connect, writes geometry and history.
    saveSettings();
    QDialog::closeEvent(event);
}

// ---- TCP history ----

void DeviceConnector::addTcpHistoryEntry(const QString& host, quint16 port)
{
    // Entries without a host or with port 0 are never recorded.
    if (port == 0 || host.isEmpty())
        return;
    const QString entry = QStringLiteral("%1:%2").arg(host).arg(port);
    // A repeated entry moves to the front, so entries stay unique. Example: ["b:1","a:2"] plus a:2
    // becomes ["a:2","b:1"]; an eleventh distinct entry drops the oldest.
    _tcp_history.removeAll(entry);
    _tcp_history.prepend(entry);
    while (_tcp_history.size() > TCP_HISTORY_SIZE)
        _tcp_history.removeLast();
    // Written at once, so the new entry is in the current settings before the dialog closes.
    saveTcpHistory();
    updateTcpCompleter();
}

quint16 DeviceConnector::findTcpHistoryPort(const QString& host) const
{
    if (host.isEmpty())
        return 0;
    // The colon in the prefix keeps "dev" from matching "device:1"; the first (newest) entry with
    // a usable port wins.
    const QString prefix = host + QLatin1Char(':');
    for (const QString& entry : _tcp_history) {
        if (!entry.startsWith(prefix))
            continue;
        quint16 port = 0;
        if (parsePort(entry.mid(prefix.size()), port) && port != 0)
            return port;
    }
    return 0;
}

void DeviceConnector::updateTcpCompleter()
{
    QStringList hosts;
    for (const QString& entry : qAsConst(_tcp_history)) {
        const int colon = entry.lastIndexOf(QLatin1Char(':'));
        // Hosts are taken without their port and listed once each, newest first; an entry with no
        // colon is used whole.
        const QString host = colon >= 1 ? entry.left(colon) : entry;
        if (!hosts.contains(host))
            hosts << host;
    }
    if (_tcp_completer) {
        // The new model is parented to the completer, so its lifetime follows the completer.
        _tcp_completer->setModel(new QStringListModel(hosts, _tcp_completer));
        return;
    }
    _tcp_completer = new QCompleter(hosts, this);
    _tcp_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matching ignores case and looks for substrings: typing "LAB" offers "test-lab.local".
    _tcp_completer->setFilterMode(Qt::MatchContains);
    ui->edit_ip_address->setCompleter(_tcp_completer);
}

void DeviceConnector::loadTcpHistory()
{
    // A history already held, whether restored or recorded, is not replaced by the stored one.
    if (!_tcp_history.isEmpty())
        return;
    ZCore::ZSettings copy;
    // If no copy can be made, the history stays empty.
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy))
        return;
    const ZCore::ZSettings& settings = copy;
    enterConnectionGroup(settings);
    _tcp_history = splitHistory(settings.value(KEY_TCP_HISTORY).as<QString>(QString()));
    leaveConnectionGroup(settings);
}

void DeviceConnector::saveTcpHistory()
{
    // Without current settings the history is kept only in memory until a later save.
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings)
        return;
    enterConnectionGroup(*settings);
    settings->setValue(KEY_TCP_HISTORY, _tcp_history.join(QLatin1Char('\n')));
    leaveConnectionGroup(*settings);
}

// ---- settings ----

void DeviceConnector::generateDefaultSettings() {}

void DeviceConnector::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        // Without current settings nothing is written; the error is only logged.
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    enterConnectionGroup(*settings);
    settings->setValue(KEY_GEOMETRY, saveGeometry());
    settings->setValue(KEY_TCP_HISTORY, _tcp_history.join(QLatin1Char('\n')));
    leaveConnectionGroup(*settings);
}

void DeviceConnector::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& settings = copy;
    enterConnectionGroup(settings);
    const QByteArray geometry = settings.value(KEY_GEOMETRY).as<QByteArray>(QByteArray());
    // The fit to contents runs first, so a stored geometry applied afterwards wins; without one
    // the fitted size is centred on the screen.
    fitSizeToContents();
    // The restored history replaces whatever was held.
    _tcp_history = splitHistory(settings.value(KEY_TCP_HISTORY).as<QString>(QString()));
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        Utility::UI::tryToFixWidgetScreenPos(this);
    } else {
        Utility::UI::setWidgetAtScreenCenter(this);
    }
    leaveConnectionGroup(settings);
    updateTcpCompleter();
}

// ---- language ----

void DeviceConnector::slotRetranslate()
{
    // retranslateUi resets texts from the form, and the lines after it replace them with qtTrId
    // texts, so they must run after it.
    ui->retranslateUi(this);
    setWindowTitle(qtTrId("devcon_window_title"));
    ui->label_2->setText(qtTrId("devcon_available_devices"));
    ui->transport_tabs->setTabText(SERIAL_TAB, qtTrId("devcon_tab_serial"));
    ui->transport_tabs->setTabText(TCP_TAB, qtTrId("devcon_tab_tcp"));
    ui->tcp_connection_box->setTitle(qtTrId("devcon_group_tcp_connection"));
    ui->label_tcp_status->setText(qtTrId("devcon_label_status"));
    ui->label_port->setText(qtTrId("devcon_label_port"));
    ui->label_ip->setText(qtTrId("devcon_label_ip"));
    ui->btn_refresh->setText(QLatin1Char(' ') + qtTrId("devcon_btn_refresh"));
    ui->btn_connect->setText(QLatin1Char(' ') + qtTrId("devcon_btn_connect"));
    ui->btn_disconnect->setText(qtTrId("devcon_btn_disconnect"));
    ui->edit_ip_address->setPlaceholderText(qtTrId("devcon_placeholder_ip"));
}
