#pragma once

// DeviceConnector — the dialog in which the user picks the instrument: one identified by the serial
// device scan (tab "Serial", filled by ZData::MDeviceID), or one reached over the network by host
// and port (tab "TCP/IP", opened through ZData::DM::TcpLink). It also disconnects the current
// instrument, shows the details of the selected serial device and the state of the network link,
// and remembers the last ten network endpoints that opened.
//
// The main window creates one (parent = the window) before its own form and opens it window-modally
// with open(). Creating it starts the serial scan (its first cycle right after that window is first
// drawn); while hidden it keeps following the device and link signals. Settings: Window/Connection
// "geometry" (hex of saveGeometry()) and "tcp_history" (the entries, newest first, joined by line
// feeds).
//
// Hardening over a plain host field: Connect refuses a host that is neither a DNS name nor an IPv4
// address (status "Invalid IP address or host name"), so the endpoint text handed to the link never
// carries blanks, ":", "/", "@" or control characters. The endpoint is captured when Connect is
// pressed: the history and the connected status name the endpoint that opened, not later edits.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/managers/dmi/iddeviceinfo.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

class QCompleter;

namespace Ui {
class DeviceConnector;
}

class DeviceConnector : public QDialog, public ZCore::ITaggable, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr int TCP_HISTORY_SIZE = 10;
    static constexpr int REFRESH_LOCK_MS = 1000;

    explicit DeviceConnector(QWidget* parent = nullptr);
    ~DeviceConnector() override;

    QString tag() const override;
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // The form (for the window's and the tests' access to its widgets).
    Ui::DeviceConnector* form() const { return ui; }
    const QStringList& tcpHistory() const { return _tcp_history; }
    // True for a DNS name or a dotted IPv4 address: letters, digits, dots and hyphens inside labels.
    static bool isValidHost(const QString& host);

public Q_SLOTS:
    void slotRetranslate();
    void slotRemovingDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotUiChangedCombDeviceInfo(int index);
    void slotUiRescanDevices();
    void slotUiConnectDevice();
    void slotUiDisconnectDevice();
    void slotUiTcpAddressChanged();
    void slotUiTcpPortChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postSetup();
    void fitSizeToContents();
    void startScanningOnceDrawn();
    void initConnections();
    void initUiConnections();
    void updateConnectButtonEnabled();
    void setLinkButtons(bool connected);
    void focusLinkButton();
    void setTcpStatus(const QString& text);
    void showConnectedStatus();
    void showDeviceInfo(const QString& id);
    int deviceInsertIndex(const QString& id) const;
    bool containsDevice(const QString& id) const;
    bool validateTcpInput();
    QString tcpEndpoint() const;
    void connectTcp();
    void connectSerial();
    void fillPortFromHistory();
    void loadTcpHistory();
    void saveTcpHistory();
    void addTcpHistoryEntry(const QString& host, quint16 port);
    quint16 findTcpHistoryPort(const QString& host) const;
    void updateTcpCompleter();

    Ui::DeviceConnector* ui;
    QString _selected_device_id;
    QString _tcp_host;
    quint16 _tcp_port = 80;
    QStringList _tcp_history;
    bool _size_fitted = false;
    QCompleter* _tcp_completer = nullptr;
    QMetaObject::Connection _tcp_open_connection;
    // The endpoint of the last TCP connect (as pressed) and the one the link opened with.
    QString _connecting_host;
    quint16 _connecting_port = 0;
    QString _connected_endpoint;
    // The window whose first drawing starts the serial scan, until then.
    QPointer<QWidget> _scan_host;
};
