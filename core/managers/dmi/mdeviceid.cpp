/*
 * Runs periodic serial-port scans that identify instruments. A cycle starts from the repeating
 * timer, from startScanning(), or from an opening or closing of the serial link. It frees all
 * probes, sweeps out devices not identified since the previous cycle, and filters the port
 * source's list. It then starts one pooled SerialDeviceID per suitable port, up to MAX_PROBES.
 * Results come back through direct connections; successes are stored by device id and announced.
 * Cycles do nothing until init() has created the pool.
 */
#include "core/managers/dmi/mdeviceid.h"

#include "core/managers/dm/serialport.h"

#include <QDebug>

namespace ZData {

// The system enumeration is the default. The metatype is registered so the record can travel in
// queued signals.
MDeviceID::MDeviceID() : _port_source(std::make_shared<DMI::SystemPortSource>())
{
    qRegisterMetaType<DMI::IDDeviceInfo>("ZData::DMI::IDDeviceInfo");
}

MDeviceID::~MDeviceID()
{
    _devices.clear();
    _probes.reset();
    _scan_timer.stop();
}

QString MDeviceID::tag() const
{
    static const QString text = QStringLiteral("MDeviceID");
    return text;
}

bool MDeviceID::init()
{
    qDebug().noquote() << tag() << ">> init..";
    // The pool is created only on the first call, so a repeated init() keeps the same probes.
    if (!_probes)
        _probes = std::make_unique<ObjectPool<DMI::SerialDeviceID>>(MAX_PROBES);
    _devices.reserve(MAX_PROBES);
    initSerialFilters();
    initScan();
    initConnections();
    return true;
}

void MDeviceID::initSerialFilters()
{
    qDebug().noquote() << tag() << ">> initSerialFilters..";
    _usb_ids = {qMakePair(quint16(0x0483), quint16(0x5740))};
    _manufacturers = QStringList{QStringLiteral("STMicro"), QStringLiteral("Peldar"),
                                 QStringLiteral("Microsoft"), QStringLiteral("Майкрософт")};
}

void MDeviceID::initScan()
{
    qDebug().noquote() << tag() << ">> initScan..";
    _scan_timer.setInterval(SCAN_INTERVAL_MS);
    _scan_timer.setSingleShot(false);
    // Only probes in the free list are connected and given the time-out. UniqueConnection keeps a
    // repeated init() from connecting a probe twice, and DirectConnection has slotGotResult run
    // inside the probe's own report.
    for (DMI::SerialDeviceID* probe : _probes->freeList()) {
        connect(probe, &DMI::SerialDeviceID::signalGotResult, this, &MDeviceID::slotGotResult,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        probe->setTimeout(_probe_timeout_ms);
    }
}

void MDeviceID::initConnections()
{
    auto& serial = DM::SerialPort::instance();
    connect(&_scan_timer, &QTimer::timeout, this, &MDeviceID::slotPerformScan, Qt::UniqueConnection);
    connect(&serial, &DM::SerialPort::signalOpened, this, &MDeviceID::slotSerialPortOpened,
            Qt::UniqueConnection);
    connect(&serial, &DM::SerialPort::signalClosed, this, &MDeviceID::slotSerialPortClosed,
            Qt::UniqueConnection);
}

void MDeviceID::setPortSource(std::shared_ptr<DMI::IPortSource> source)
{
    // A null argument falls back to the system enumeration, so _port_source is never null
    // afterwards.
    _port_source = source ? std::move(source) : std::make_shared<DMI::SystemPortSource>();
}

void MDeviceID::setProbeTimeout(uint ms)
{
    _probe_timeout_ms = ms;
    if (!_probes)
        return;
    // Both lists are updated, so running probes get the new time-out as well. Before init() the
    // value is only stored, and initScan() applies it.
    for (DMI::SerialDeviceID* probe : _probes->freeList())
        probe->setTimeout(ms);
    for (DMI::SerialDeviceID* probe : _probes->usedList())
        probe->setTimeout(ms);
}

void MDeviceID::startScanning()
{
    switchScanningOn();
    // The timer is started first, so the next periodic cycle comes a full interval after this
    // immediate one.
    slotPerformScan();
}

void MDeviceID::switchScanningOn()
{
    _is_scanning = true;
    _scan_timer.start();
}

void MDeviceID::stopScanning()
{
    _is_scanning = false;
    _scan_timer.stop();
    if (_probes)
        _probes->releaseAll();
}

DMI::IDDeviceInfo MDeviceID::deviceInfo(const QString& device_id) const
{
    // An unknown id gives the default record: empty id, type 0xFFFF, state 0xFF.
    return _devices.value(device_id, DMI::IDDeviceInfo());
}

bool MDeviceID::matchUsbIds(const DMI::TPortCandidate& port) const
{
    // A port without USB ids carries 0 for both, so it never matches the 0x0483:0x5740 pair.
    for (const auto& ids : _usb_ids) {
        if (port.vendor_id == ids.first && port.product_id == ids.second)
            return true;
    }
    return false;
}

bool MDeviceID::matchManufacturer(const DMI::TPortCandidate& port) const
{
    // An empty manufacturer text never matches.
    if (port.manufacturer.isEmpty())
        return false;
    for (const QString& text : _manufacturers) {
        if (port.manufacturer.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool MDeviceID::isPortSuitable(const DMI::TPortCandidate& port) const
{
    // All four conditions must hold; for example, a port with the right ids that is busy is
    // skipped.
    return !port.is_null && matchUsbIds(port) && matchManufacturer(port) && !port.busy;
}

void MDeviceID::restartScan()
{
    // Does nothing while scanning is off. Otherwise the timer restarts, so the next periodic cycle
    // comes a full interval after this one.
    if (!_is_scanning)
        return;
    _scan_timer.start();
    slotPerformScan();
}

void MDeviceID::slotSerialPortOpened()
{
    restartScan();
}

void MDeviceID::slotSerialPortClosed()
{
    restartScan();
}

void MDeviceID::slotPerformScan()
{
    if (!_is_scanning || !_probes)
        return;
    // Each cycle starts with the whole pool free, including probes of the previous cycle that
    // never reported.
    _probes->releaseAll();
    // Suppose a device is identified in cycle 1. The start of cycle 2 clears its mark. If cycle 2
    // does not find it, the start of cycle 3 announces and removes it.
    removeLostDevices();
    emit signalPerformingScan();

    QList<DMI::TPortCandidate> suitable;
    const QList<DMI::TPortCandidate> ports = _port_source->availablePorts();
    for (const DMI::TPortCandidate& port : ports) {
        if (isPortSuitable(port))
            suitable.append(port);
    }
    if (suitable.size() > MAX_PROBES) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> got more devices than system may identify: %1, max: %2. "
                                               "Ignoring excess items..")
                                    .arg(suitable.size())
                                    .arg(MAX_PROBES);
        // The first MAX_PROBES ports in enumeration order are kept; with 12 suitable ports, the
        // last 2 wait for a later cycle.
        suitable = suitable.mid(0, MAX_PROBES);
    }

    for (const DMI::TPortCandidate& port : qAsConst(suitable)) {
        Transport::TSerialPortSettings settings;
        settings.port_name = port.port_name;
        settings.resetNumeric(); // 115200 baud, 8 data bits, no parity, one stop bit, no flow
        DMI::SerialDeviceID* probe = _probes->acquire();
        if (!probe)
            break; // a listener started probes of its own cycle meanwhile
        probe->setPortSettings(settings);
        probe->start();
        if (!_is_scanning)
            break; // a result handler stopped scanning
    }
}

void MDeviceID::slotGotResult(DMI::SerialDeviceID::EResult result)
{
    auto* probe = qobject_cast<DMI::SerialDeviceID*>(sender());
    // A failed probe stays in use until the next cycle's releaseAll().
    if (!probe || result != DMI::SerialDeviceID::EResult::OK)
        return;
    const DMI::IDDeviceInfo info = probe->deviceInfo();
    qInfo().noquote() << tag() << ">> identified device: " + info.toString();
    // Inserting replaces an earlier record with the same id, so repeats update it. The identified
    // mark set on success protects it from the next sweep.
    _devices.insert(info.device_id, info);
    // The probe goes back before the announcement: a listener may open or close the serial link,
    // which runs a new cycle at once, and that cycle must find the pool in order.
    _probes->release(probe);
    emit signalIdentifiedDevice(info);
}

void MDeviceID::removeLostDevices()
{
    if (_devices.isEmpty())
        return;
    // The loop walks a copy of the keys and looks each one up again, since removals and
    // signalRemovingDevice listeners run during it.
    const QStringList ids = _devices.keys();
    for (const QString& id : ids) {
        auto it = _devices.find(id);
        if (it == _devices.end())
            continue;
        if (it->identified != 0) {
            it->identified = 0;
            continue;
        }
        const DMI::IDDeviceInfo removed = *it;
        emit signalRemovingDevice(removed);
        _devices.remove(id);
    }
}

} // namespace ZData
