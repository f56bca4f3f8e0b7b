// Device manager: start-up of a newly opened instrument, device class and options.

#include "core/managers/dm/mdevice.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/zstring.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QDataStream>
#include <QDebug>
#include <QPointer>

namespace ZData {

using DM::CommandQueue;
using DM::CommandQueueElem;
using E = EDeviceCommands;

namespace {

// Turns an enumerated device command into the raw 16-bit code the queue takes, so enumerated
// commands and the queue-only STARTUP_VERIFY can be pushed the same way.
constexpr quint16 code(E command)
{
    return static_cast<quint16>(command);
}

// Three little-endian unsigned 32-bit numbers from the first 12 bytes.
void readTriple(const QByteArray& data, quint32 (&out)[3])
{
    // Callers only pass replies longer than 11 bytes, so the 12 bytes taken here always fill all
    // three numbers; e.g. bytes 01 00 00 00 02 00 00 00 03 00 00 00 read as 1, 2, 3.
    QDataStream stream(data.left(12));
    stream.setByteOrder(QDataStream::LittleEndian);
    stream >> out[0] >> out[1] >> out[2];
}

} // namespace

// Keys are device types looked up by supportedDevice; each value pairs a device class with a
// version, and checkFirmware compares the instrument's firmware against that entry's
// minFirmware().
void MDevice::fillSupportedDevices()
{
    using C = EDeviceClasses;
    using V = ZCommon::TVersion;
    // Cleared first so that calling this again rebuilds the table instead of keeping entries from
    // before.
    _supported_devices.clear();
    _supported_devices.insert(8, TDeviceClassInfo(C::VNA_VR, V(2, 2, 0)));
    _supported_devices.insert(9, TDeviceClassInfo(C::VNA_VR, V(2, 2, 0)));
    _supported_devices.insert(100, TDeviceClassInfo(C::VNA_PR, V(1, 2, 3)));
    _supported_devices.insert(107, TDeviceClassInfo(C::VNA_PR, V(1, 0, 0)));
    _supported_devices.insert(23, TDeviceClassInfo(C::VNA_PR, V(1, 0, 3)));
    _supported_devices.insert(104, TDeviceClassInfo(C::SSA, V(1, 2, 1)));
    _supported_devices.insert(108, TDeviceClassInfo(C::SSA, V(1, 0, 0)));
    _supported_devices.insert(124, TDeviceClassInfo(C::SSA, V(2, 0, 1)));
    _supported_devices.insert(129, TDeviceClassInfo(C::SSA, V(1, 0, 1)));
    _supported_devices.insert(120, TDeviceClassInfo(C::SSA, V(2, 5, 3)));
    _supported_devices.insert(131, TDeviceClassInfo(C::SSA, V(1, 0, 3)));
    _supported_devices.insert(133, TDeviceClassInfo(C::SSA, V(0, 2, 0)));
    _supported_devices.insert(140, TDeviceClassInfo(C::ALT, V(1, 0, 0)));
}

TDeviceClassInfo MDevice::supportedDevice(quint16 type) const
{
    // A type missing from the table yields a default-constructed entry rather than failing.
    return _supported_devices.value(type, TDeviceClassInfo());
}

void MDevice::clearActiveDeviceParams()
{
    auto& configurator = ZCore::AppConfigurator::instance();
    // With no device class loaded, no preset has parsed options yet, so there is nothing to clear.
    if (configurator.getActiveDeviceClass() == NO_DEVICE_CLASS)
        return; // nothing loaded yet, so nothing parsed either
    if (ZCore::AppConfigPreset* preset = configurator.getActivePreset())
        preset->getDeviceParams()->clearData();
}

// Runs on every signalOpened, so each new link restarts identification from an empty record.
void MDevice::slotLinkOpened()
{
    // A new session: whatever an earlier link had started is void.
    ++_session;
    // Stopped so a silent update armed by the previous link cannot fire against the new one.
    _silent_update_timer.stop();
    _update_fetch_pending = false;
    _update_running = false;
    _update_image.clear();

    _device_info.reset();
    clearActiveDeviceParams();
    initStartup();
}

void MDevice::initStartup()
{
    qInfo().noquote() << tag() << ">> initStartup..";
    // With no link open nothing is queued; the next slotLinkOpened queues the start-up instead.
    if (!isAnyLinkOpen()) {
        qInfo().noquote() << tag() << ">> postpone startup: no transport open";
        return;
    }
    auto& queue = CommandQueue::instance();
    // Order matters: the ID, type and firmware replies must all be recorded before STARTUP_VERIFY
    // checks them.
    queue.pushCommand(code(E::D_GET_DEVICE_ID), false);
    queue.pushCommand(code(E::D_GET_DEVICE_TYPE), false);
    queue.pushCommand(code(E::D_GET_FIRMWARE_VERSION), false);
    queue.pushCommand(STARTUP_VERIFY, false);
    qInfo().noquote() << tag() << ">> startup CQ enqueued: [ID, TYPE, FW, VERIFY]";
}

// ---- replies of the start-up queries ----

void MDevice::handleTypeReply(const TDeviceReply& reply)
{
    _device_info.setFulltype(reply.header.fulltype());
    // In the bootloader the type is kept, but no class from the table is assigned.
    if (_device_info.state() == EDeviceStates::BOOTLOADER) {
        _device_info.setClassInfo(TDeviceClassInfo());
        return;
    }
    _device_info.setClassInfo(supportedDevice(_device_info.type()));
    qInfo().noquote() << tag()
                      << QStringLiteral(">> Device fulltype: %1, class: %2")
                             .arg(_device_info.fulltype())
                             .arg(EnumPrinter::toDisplayString(_device_info.classInfo().deviceClass()));
}

void MDevice::handleFirmwareReply(const TDeviceReply& reply)
{
    // At least 12 bytes are needed for readTriple; a shorter reply marks the firmware as failed,
    // which startupVerify warns about but does not stop on.
    if (reply.data.size() > 11) {
        quint32 parts[3] = {0, 0, 0};
        readTriple(reply.data, parts);
        _device_info.setFirmware(ZCommon::TVersion(parts[0], parts[1], parts[2]));
        qInfo().noquote() << tag()
                          << QStringLiteral(">> Firmware version: %1.%2.%3")
                                 .arg(parts[0])
                                 .arg(parts[1])
                                 .arg(parts[2]);
        return;
    }
    _device_info.setFirmware(ZCommon::TVersion::failed());
    qWarning().noquote() << tag()
                         << QStringLiteral(">> D_GET_FIRMWARE_VERSION: reply too short (%1)")
                                .arg(reply.data.size());
}

void MDevice::handleIdReply(const TDeviceReply& reply)
{
    if (reply.data.size() > 11) {
        quint32 parts[3] = {0, 0, 0};
        readTriple(reply.data, parts);
        const QString id = QStringLiteral("%1-%2-%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
        // A different instrument clears the update marker, so a marker left by one device cannot
        // start a silent update on another.
        if (id != _device_info.id())
            _device_info.setUpdateMarker(false);
        _device_info.setId(id);
        qInfo().noquote() << tag() << ">> Device ID set to: " + id;
        return;
    }
    // An empty ID makes startupVerify disconnect.
    _device_info.setId(QString());
    qWarning().noquote() << tag()
                         << QStringLiteral(">> D_GET_DEVICE_ID: reply too short (%1)")
                                .arg(reply.data.size());
}

// ---- verification and the end of start-up ----

void MDevice::startupVerify(CommandQueueElem* current_process)
{
    // Boxes below are modal: the link may close (and the queue be cleared, deleting this element)
    // while one is open. Nothing touches the element, or goes on with a start-up, after that.
    const QPointer<CommandQueueElem> element(current_process);
    const quint32 session = _session;
    // Captures by reference: the QPointer goes null if the element is deleted, and _session
    // changes if another link opened while a box was shown.
    const auto stillCurrent = [&] { return element && session == _session; };

    // Missing identity or a fulltype of 0xFFFF ends the start-up: warn, queue a disconnect and
    // finish the element, without loading a preset.
    if (_device_info.id().isEmpty() || _device_info.fulltype() == 0xFFFF) {
        const char* id = _device_info.id().isEmpty() ? "nb_device_startup_missing_id"
                                                     : "nb_device_startup_missing_type_or_state";
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ") + qtTrId(id));
        if (!stillCurrent())
            return;
        enqueueDisconnect();
        finish(element);
        return;
    }

    // A failed firmware read only warns; the start-up goes on with the class as it is.
    if (_device_info.firmware().isFailed()) {
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_device_startup_missing_firmware_version"));
        if (!stillCurrent())
            return;
    }
    checkFirmware();
    if (!stillCurrent())
        return;
    endStartup();
    finish(element);
}

void MDevice::checkFirmware()
{
    const TDeviceClassInfo& info = _device_info.classInfo();
    // Skipped while the update marker is set or the class is DEFAULT; otherwise, for example,
    // firmware 1.2.0 against a minimum of 1.2.3 loses its class entry and gets a
    // default-constructed one.
    if (_device_info.updateMarker() || info.deviceClass() == EDeviceClasses::DEFAULT
        || _device_info.firmware() >= info.minFirmware())
        return;
    ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                               + qtTrId("nb_device_firmware_version_update_required"));
    _device_info.setClassInfo(TDeviceClassInfo());
}

void MDevice::endStartup()
{
    qInfo().noquote() << tag() << ">> device info:" + _device_info.toString();
    auto& queue = CommandQueue::instance();
    const EDeviceClasses device_class = _device_info.classInfo().deviceClass();
    // Options are queried only for a real class; since they are pushed before STARTUP_FINISHED,
    // their reply is handled first.
    if (device_class != EDeviceClasses::DEFAULT)
        queue.pushCommand(code(E::D_GET_OPTIONS), false);

    qInfo().noquote() << tag() << ">> setting active preset: " + EnumPrinter::toDisplayString(device_class);
    // The preset is loaded and its params cleared now, before the queued D_GET_OPTIONS reply is
    // parsed into them.
    ZCore::AppConfigurator::instance().loadPreset(device_class);
    clearActiveDeviceParams();

    queue.pushCommand(code(E::STARTUP_FINISHED), false);

    // The marker is consumed once here; the silent-update timer then starts the update after the
    // start-up elements queued above.
    if (_device_info.updateMarker()) {
        _device_info.setUpdateMarker(false);
        _silent_update_timer.start();
    }
}

void MDevice::startupFinished(CommandQueueElem* current_process)
{
    emit signalStartupFinished();
    finish(current_process);

    switch (_device_info.state()) {
    // A running main application reports its version, asks for an update and asks for the actual
    // version; a bootloader only asks for the actual version; any other state sends nothing.
    case EDeviceStates::MAINAPP:
        qDebug().noquote() << tag() << ">> Sending actual version to server (async)...";
        // Each server function is checked first, since a bound TServerAccess may leave some of
        // them empty.
        if (_server.sendActualVersion)
            _server.sendActualVersion(_device_info.firmware());
        qDebug().noquote() << tag() << ">> Requesting firmware update (async)...";
        if (_server.requestUpdate)
            _server.requestUpdate();
        qDebug().noquote() << tag() << ">> Checking for actual version (async)...";
        if (_server.requestActualVersion)
            _server.requestActualVersion();
        break;
    case EDeviceStates::BOOTLOADER:
        qDebug().noquote() << tag()
                           << ">> Requesting actual version from server (async) for bootloader...";
        if (_server.requestActualVersion)
            _server.requestActualVersion();
        break;
    default:
        break;
    }
}

// ---- options ----

void MDevice::parseOptions(const QStringList& options)
{
    auto* preset = ZCore::AppConfigurator::instance().getActivePreset();
    // With no active preset every option fails and is logged as unparsed.
    Abstract::ASDeviceParams* params = preset ? preset->getDeviceParams() : nullptr;

    for (const QString& text : options) {
        // E.g. "band=1,2,,3" gives key "band" and values "1", "2", "", "3" (empty parts kept);
        // text without '=' such as "gps" gives key "gps" and the single value "gps".
        const int i = text.indexOf(QLatin1Char('='));
        const QStringRef key = i < 0 ? QStringRef(&text) : text.leftRef(i);
        const QVector<QStringRef> values = (i < 0 ? QStringRef(&text) : text.midRef(i + 1))
                                               .split(QLatin1Char(','), Qt::KeepEmptyParts);
        const TOptionParseResult result = params ? params->parse(key, values)
                                                 : TOptionParseResult{EDeviceOptions(0), false};
        if (result.second)
            emit signalGotDeviceParam(result.first);
        else
            qWarning().noquote() << tag()
                                 << ">> failed to parse device param: "
                                        + Utility::ZString::optionToText(key, values);
    }
    // Emitted once after the whole list, even when it is empty or some options failed.
    emit signalFinishedParsingDeviceParams();
}

} // namespace ZData
