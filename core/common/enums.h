#pragma once

// The enumerations that cross module boundaries. Their values are fixed: they travel in frames,
// files and settings. Texts come from EnumPrinter (enumprinter.h).

#include <QMetaType>
#include <QtGlobal>

namespace ZApp {
namespace Updater {

// Channel of the application update manifest.
enum class EUpdateChannel : quint32 {
    DEV = 0,
    RELEASE = 1,
};

} // namespace Updater
} // namespace ZApp

namespace ZCore {

// Top-level groups of a settings profile; the texts are the profile's keys.
enum class ESettingsGroups : qint32 {
    General = 0,
    Device = 1,
    Scan = 2,
    Charts = 3,
    Marks = 4,
    Calibration = 5,
    Traces = 6,
    Window = 7,
    Main = 8,
    Connection = 9,
    Log = 10,
};

} // namespace ZCore

namespace ZData {

// Command codes of the device protocol. S_* are server commands answered by the server client.
// The keep-alive code 0xD000 deliberately has no enumerator.
enum class EDeviceCommands : quint16 {
    UNDEFINED = 0x0000,
    FRAME_START = 0x00AA,
    STARTUP_FINISHED = 0x57A7,
    A_REBOOT_TO_UPDATE_MODE = 0xA001,
    B_INIT_UPDATE = 0xB004,
    B_SEND_MAINAPP_CHUNK = 0xB005,
    O_RESEND_PACKET_FROM_DEVICE = 0xC350,
    D_GET_DEVICE_TYPE = 0xD001,
    D_GET_FIRMWARE_VERSION = 0xD002,
    D_GET_OPTIONS = 0xD003,
    D_GET_DEVICE_ID = 0xD008,
    DA_GET_SCAN_DATA = 0xDA00,
    DA_SET_GENERATOR = 0xDA01,
    DA_GET_DBG_DATA = 0xDA0D,
    DISCONNECT = 0xDEAD,
    E_HEAD_CRC_TIMEOUT = 0xEA60,
    E_CRC32 = 0xEA61,
    E_TIMEOUT = 0xEA62,
    E_UNDEFINED_COMMAND = 0xEA63,
    E_RESEND_PACKET_TO_DEVICE = 0xEAFF,
    TEST = 0xFAC0,
    F_READ_CALIB_RANGE = 0xFCA0,
    F_READ_CALIB_DATA = 0xFCA1,
    F_READ_CALIB_VCO = 0xFCA2,
    F_WRITE_CALIB_RANGE = 0xFCB0,
    F_WRITE_CALIB_DATA = 0xFCB1,
    F_WRITE_CALIB_VCO = 0xFCB2,
    F_SEND_ACTIVE_CALIB_VCO = 0xFCB3,
    S_GET_ACTUAL_VERSION = 0xFFF1,
    S_GET_UPDATE = 0xFFF2,
    S_CLEAR_UPDATE_CACHE = 0xFFF3,
    S_UPDATE_ACTUAL_VERSION = 0xFFF4,
};

// Keep-alive command: sent without waiting for a reply; prints as an unknown value.
constexpr quint16 KEEP_ALIVE_COMMAND = 0xD000;

// Options an instrument reports; each value is the string hash of the option's key.
enum class EDeviceOptions : quint32 {
    BANDWIDTH = 1143,
    MAX_SLICE_POINTS = 1347,
    PRESETS_COUNT = 1362,
    SCAN_RANGE = 1410,
    RF_INPUT = 22185,
    RF_OUTPUT = 22191,
    MSCAN = 5404510,
};

// Model codes (the low 12 bits of the frame header's device field). Only some have enumerators.
enum class EDeviceTypes : quint16 {
    DEFAULT = 0,
    KESTREL_1 = 8,
    KESTREL_2 = 9,
    LINNET = 23,
    PLOVER_1 = 100,
    WREN = 104,
    PLOVER_1M = 107,
    WREN_MK2 = 108,
};

// Device classes; -1 means no class chosen yet.
enum class EDeviceClasses : qint32 {
    DEFAULT = 0,
    VNA_VR = 1,
    VNA_PR = 2,
    LINNET_TEST = 3,
    SSA = 4,
    ALT = 5,
    _COUNT = 6,
};

constexpr EDeviceClasses NO_DEVICE_CLASS = EDeviceClasses(-1);

// Hash of a device class, so the class can key a QHash (tables of presets, views and pages by class).
constexpr uint qHash(EDeviceClasses device_class, uint seed = 0) noexcept
{
    return uint(device_class) ^ seed;
}
constexpr int DEVICE_CLASSES_COUNT = static_cast<int>(EDeviceClasses::_COUNT);

// Firmware state of an instrument.
enum class EDeviceStates : quint8 {
    MAINAPP = 0,
    BOOTLOADER = 1,
    UNDEFINED = 0xFF,
};

// Request and result codes of the server client; E_UNKNOWN..E_BIN_NOT_FOUND are the server's own
// error numbers.
enum class EServerCommands : qint32 {
    UNDEFINED = -1,
    E_UNKNOWN = 0,
    E_SIGNATURE = 1,
    E_EMPTY_DATA = 2,
    E_UNKOWN_PROGRAM_TYPE = 3,
    E_UPDATE_NOT_AVAILABLE = 5,
    E_BIN_NOT_FOUND = 6,
    E_LOST_CONNECTION = 7,
    E_REQUEST_TIMEOUT = 8,
    GET_UPDATE = 10,
    GET_ACTUAL_VERSION = 11,
    SEND_ACTUAL_VERSION = 12,
};

namespace DMM {

// States of the frame receiver.
enum class EStates : quint16 {
    FREE = 0,
    E_COMMAND_MISMATCH = 1,
    E_REPLY_TIMEOUT = 2,
    E_HEAD_CRC_TIMEOUT = 3,
    E_RECEIVE_TIMEOUT = 4,
    E_HEADER_FAILED = 5,
    E_PACKET_FAILED = 6,
    E_REPLY_FAILED = 7,
    E_UNREACHABLE = 8,
    E_UNKNOWN_STATE = 9,
    RECEIVE_REPLY = 10,
    RECEIVE_BUSY = 11,
    RECEIVE_HEADER = 12,
    RECEIVE_BODY = 13,
    RECEIVE_COMPLETE = 14,
    SEND_BUSY = 15,
};

} // namespace DMM
} // namespace ZData

namespace ZCommon {

// The four chart positions of the chart area.
enum class EChartArrangeCorners : quint32 {
    UL = 0,
    UR = 1,
    BL = 2,
    BR = 3,
};

} // namespace ZCommon

Q_DECLARE_METATYPE(ZData::EDeviceClasses)
Q_DECLARE_METATYPE(ZData::EDeviceOptions)
