#pragma once

// Finds the instruments attached by USB. While scanning is on, every 2000 ms it lists the serial
// ports, keeps those with the instruments' USB ids (0x0483:0x5740) and a known manufacturer text
// ("STMicro", "Peldar", "Microsoft", "Майкрософт", any case) that are not busy - at most ten - and
// probes each with a DMI::SerialDeviceID from a pool of ten (1800 ms per probe).
//
// For its users (device connector, device page, connection keeper, device manager):
//   - startScanning() / stopScanning(); scanning is on from construction, so an opening or closing of
//     the serial link starts the periodic scan even before the first startScanning();
//     switchScanningOn() is startScanning() without the cycle at once (listing the ports takes tens
//     of milliseconds), for a caller that runs the first cycle later;
//   - signalPerformingScan() at the start of every cycle;
//   - signalIdentifiedDevice(info) for every identification, repeated in every cycle the device is
//     identified again (treat repeats as updates of the same device id);
//   - signalRemovingDevice(info) once a device was not identified for a whole cycle (at the start of
//     the second cycle after its last identification), just before it leaves the table;
//   - deviceInfo(device_id): the stored record, or the empty record for an unknown id.
//
// Test seams: setPortSource() replaces the system's port enumeration, setScanInterval() and
// setProbeTimeout() shorten the two intervals. The program never calls them.
//
// GUI thread only; probe results and the link's signals are handled directly.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/objectpool.h"
#include "core/common/tsingleton.h"
#include "core/managers/dmi/iddeviceinfo.h"
#include "core/managers/dmi/portsource.h"
#include "core/managers/dmi/serialdeviceid.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace ZData {

class MDeviceID : public QObject,
                  public ZCore::TSingleton<MDeviceID>,
                  public ZCore::ITaggable,
                  public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MDeviceID>;

public:
    static constexpr int SCAN_INTERVAL_MS = 2000;
    static constexpr uint PROBE_TIMEOUT_MS = 1800;
    static constexpr int MAX_PROBES = 10;

    QString tag() const override;
    bool init() override;

    void startScanning();
    // Scanning on and the period (re)started, the first cycle when the period ends.
    void switchScanningOn();
    void stopScanning();
    bool isScanning() const { return _is_scanning; }
    bool isScanTimerActive() const { return _scan_timer.isActive(); }

    DMI::IDDeviceInfo deviceInfo(const QString& device_id) const;
    // The identified devices by device id.
    const QHash<QString, DMI::IDDeviceInfo>& devices() const { return _devices; }
    // The probe pool; null before init().
    const ObjectPool<DMI::SerialDeviceID>* probes() const { return _probes.get(); }

    // Test seams. A null source puts the system's enumeration back.
    void setPortSource(std::shared_ptr<DMI::IPortSource> source);
    void setScanInterval(int ms) { _scan_timer.setInterval(ms); }
    int scanInterval() const { return _scan_timer.interval(); }
    void setProbeTimeout(uint ms);

public slots:
    void slotPerformScan();
    void slotGotResult(ZData::DMI::SerialDeviceID::EResult result);
    void slotSerialPortOpened();
    void slotSerialPortClosed();

signals:
    void signalPerformingScan();
    void signalRemovingDevice(ZData::DMI::IDDeviceInfo device_info);
    void signalIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);

private:
    MDeviceID();
    ~MDeviceID() override;

    void initSerialFilters();
    void initScan();
    void initConnections();
    bool matchUsbIds(const DMI::TPortCandidate& port) const;
    bool matchManufacturer(const DMI::TPortCandidate& port) const;
    bool isPortSuitable(const DMI::TPortCandidate& port) const;
    void removeLostDevices();
    void restartScan();

    QList<QPair<quint16, quint16>> _usb_ids;
    QStringList _manufacturers;
    QTimer _scan_timer;
    bool _is_scanning = true;
    std::unique_ptr<ObjectPool<DMI::SerialDeviceID>> _probes;
    QHash<QString, DMI::IDDeviceInfo> _devices;
    std::shared_ptr<DMI::IPortSource> _port_source;
    uint _probe_timeout_ms = PROBE_TIMEOUT_MS;
};

} // namespace ZData
