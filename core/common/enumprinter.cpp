/*
 * Turns enum values of the updater, settings, device protocol, data and chart layers into text.
 * Most overloads switch over every enumerator with no default case, and a value outside them
 * reaches a shared fallback that logs a warning naming the C++ type and returns the number as
 * text. Protocol and state enums print as 'Type::NAME'. Settings groups, device classes and
 * corners print as bare names. Device states and two server errors print as translated text
 * through qtTrId. Device types use a lookup table that holds a log name and a display name per
 * model number.
 */
#include "core/common/enumprinter.h"

#include <QDebug>
#include <typeinfo>

namespace EnumPrinter {

namespace {

// Logs the enum's type name as typeid reports it, which is implementation-defined and often
// mangled, and returns the number already formatted by the caller.
template <typename E>
QString unknown(E value, const QString& number)
{
    qWarning().noquote() << "EnumPrinter"
                         << QStringLiteral(">> got unknown value of [ %1 ]: %2")
                                .arg(QString::fromLatin1(typeid(E).name()), number);
    // The value only serves to deduce E; the caller has already turned it into the number text.
    Q_UNUSED(value)
    return number;
}

// Formats through the unsigned form of the underlying type, so a one-byte type holding 255 prints
// '255' rather than '-1'.
template <typename E>
QString unknownUnsigned(E value)
{
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    return unknown(value, QString::number(static_cast<U>(value)));
}

// Formats through the signed form of the underlying type, so negative values keep their minus
// sign; ESettingsGroups uses it.
template <typename E>
QString unknownSigned(E value)
{
    using S = std::make_signed_t<std::underlying_type_t<E>>;
    return unknown(value, QString::number(static_cast<S>(value)));
}

} // namespace

QString toString(ZApp::Updater::EUpdateChannel value)
{
    using E = ZApp::Updater::EUpdateChannel;
    // Listing each enumerator without a default lets the compiler report an enumerator left out,
    // while a value outside them falls through to the fallback below.
    switch (value) {
    case E::DEV: return QStringLiteral("dev");
    case E::RELEASE: return QStringLiteral("release");
    }
    return unknownUnsigned(value);
}

QString toString(ZCore::ESettingsGroups value)
{
    using E = ZCore::ESettingsGroups;
    switch (value) {
    case E::General: return QStringLiteral("General");
    case E::Device: return QStringLiteral("Device");
    case E::Scan: return QStringLiteral("Scan");
    case E::Charts: return QStringLiteral("Charts");
    case E::Marks: return QStringLiteral("Marks");
    case E::Calibration: return QStringLiteral("Calibration");
    case E::Traces: return QStringLiteral("Traces");
    case E::Window: return QStringLiteral("Window");
    case E::Main: return QStringLiteral("Main");
    case E::Connection: return QStringLiteral("Connection");
    case E::Log: return QStringLiteral("Log");
    }
    return unknownSigned(value);
}

QString toString(ZData::EDeviceCommands value)
{
    using E = ZData::EDeviceCommands;
    // name stays null for a value the switch does not know, which sends it to the fallback;
    // otherwise the class prefix is added once at the end, so TEST prints 'EDeviceCommands::TEST'.
    const char* name = nullptr;
    switch (value) {
    case E::UNDEFINED: name = "UNDEFINED"; break;
    case E::FRAME_START: name = "FRAME_START"; break;
    case E::STARTUP_FINISHED: name = "STARTUP_FINISHED"; break;
    case E::A_REBOOT_TO_UPDATE_MODE: name = "A_REBOOT_TO_UPDATE_MODE"; break;
    case E::B_INIT_UPDATE: name = "B_INIT_UPDATE"; break;
    case E::B_SEND_MAINAPP_CHUNK: name = "B_SEND_MAINAPP_CHUNK"; break;
    case E::O_RESEND_PACKET_FROM_DEVICE: name = "O_RESEND_PACKET_FROM_DEVICE"; break;
    case E::D_GET_DEVICE_TYPE: name = "D_GET_DEVICE_TYPE"; break;
    case E::D_GET_FIRMWARE_VERSION: name = "D_GET_FIRMWARE_VERSION"; break;
    case E::D_GET_OPTIONS: name = "D_GET_OPTIONS"; break;
    case E::D_GET_DEVICE_ID: name = "D_GET_DEVICE_ID"; break;
    case E::DA_GET_SCAN_DATA: name = "DA_GET_SCAN_DATA"; break;
    case E::DA_SET_GENERATOR: name = "DA_SET_GENERATOR"; break;
    case E::DA_GET_DBG_DATA: name = "DA_GET_DBG_DATA"; break;
    case E::DISCONNECT: name = "DISCONNECT"; break;
    case E::E_HEAD_CRC_TIMEOUT: name = "E_HEAD_CRC_TIMEOUT"; break;
    case E::E_CRC32: name = "E_CRC32"; break;
    case E::E_TIMEOUT: name = "E_TIMEOUT"; break;
    case E::E_UNDEFINED_COMMAND: name = "E_UNDEFINED_COMMAND"; break;
    case E::E_RESEND_PACKET_TO_DEVICE: name = "E_RESEND_PACKET_TO_DEVICE"; break;
    case E::TEST: name = "TEST"; break;
    case E::F_READ_CALIB_RANGE: name = "F_READ_CALIB_RANGE"; break;
    case E::F_READ_CALIB_DATA: name = "F_READ_CALIB_DATA"; break;
    case E::F_READ_CALIB_VCO: name = "F_READ_CALIB_VCO"; break;
    case E::F_WRITE_CALIB_RANGE: name = "F_WRITE_CALIB_RANGE"; break;
    case E::F_WRITE_CALIB_DATA: name = "F_WRITE_CALIB_DATA"; break;
    case E::F_WRITE_CALIB_VCO: name = "F_WRITE_CALIB_VCO"; break;
    case E::F_SEND_ACTIVE_CALIB_VCO: name = "F_SEND_ACTIVE_CALIB_VCO"; break;
    case E::S_GET_ACTUAL_VERSION: name = "S_GET_ACTUAL_VERSION"; break;
    case E::S_GET_UPDATE: name = "S_GET_UPDATE"; break;
    case E::S_CLEAR_UPDATE_CACHE: name = "S_CLEAR_UPDATE_CACHE"; break;
    case E::S_UPDATE_ACTUAL_VERSION: name = "S_UPDATE_ACTUAL_VERSION"; break;
    }
    if (!name)
        return unknownUnsigned(value);
    return QStringLiteral("EDeviceCommands::") + QLatin1String(name);
}

QString toString(ZData::EDeviceOptions value)
{
    using E = ZData::EDeviceOptions;
    const char* name = nullptr;
    switch (value) {
    case E::BANDWIDTH: name = "BANDWIDTH"; break;
    case E::MAX_SLICE_POINTS: name = "MAX_SLICE_POINTS"; break;
    case E::PRESETS_COUNT: name = "PRESETS_COUNT"; break;
    case E::SCAN_RANGE: name = "SCAN_RANGE"; break;
    case E::RF_INPUT: name = "RF_INPUT"; break;
    case E::RF_OUTPUT: name = "RF_OUTPUT"; break;
    case E::MSCAN: name = "MSCAN"; break;
    }
    if (!name)
        return unknownUnsigned(value);
    return QStringLiteral("EDeviceOptions::") + QLatin1String(name);
}

namespace {

// One row per model number, with the text used in logs and the text shown to the user.
struct DeviceTypeNames
{
    quint16 value;
    const char* enumerator; // toString text
    const char* display;    // toDisplayString text
};

// Models without an enumerator print "DEFAULT", except 124, 131 and 133, which print their
// display name.
const DeviceTypeNames DEVICE_TYPES[] = {
    {8, "KESTREL_1", "Tolvex Kestrel 1"},
    {9, "KESTREL_2", "Tolvex Kestrel 2"},
    {10, "DEFAULT", "Tolvex Shrike Hunt"},
    {11, "DEFAULT", "Tolvex Shrike Hunt [K]"},
    {12, "DEFAULT", "Tolvex Shrike TG"},
    {20, "DEFAULT", "Tolvex Siskin S"},
    {21, "DEFAULT", "Tolvex Siskin R"},
    {22, "DEFAULT", "Tolvex Fulmar"},
    {23, "LINNET", "Tolvex Linnet"},
    {100, "PLOVER_1", "Tolvex Plover 1"},
    {102, "DEFAULT", "Tolvex Dunlin 1"},
    {103, "DEFAULT", "Tolvex Dunlin 2"},
    {104, "WREN", "Tolvex Wren"},
    {107, "PLOVER_1M", "Tolvex Plover 1M"},
    {108, "WREN_MK2", "Tolvex Wren Mk2"},
    {124, "Tolvex Wren m", "Tolvex Wren m"},
    {131, "Tolvex Wren LC", "Tolvex Wren LC"},
    {133, "Tolvex Wren E", "Tolvex Wren E"},
};

// A linear search that compares after converting to quint16; the first matching row wins, and null
// comes back when no row matches.
const DeviceTypeNames* findDeviceType(ZData::EDeviceTypes value)
{
    for (const auto& entry : DEVICE_TYPES) {
        if (entry.value == static_cast<quint16>(value))
            return &entry;
    }
    return nullptr;
}

} // namespace

QString toString(ZData::EDeviceTypes value)
{
    const DeviceTypeNames* entry = findDeviceType(value);
    // An unlisted model prints 'DEFAULT', the same text that many listed rows give.
    return entry ? QString::fromUtf8(entry->enumerator) : QStringLiteral("DEFAULT");
}

QString toDisplayString(ZData::EDeviceTypes value)
{
    const DeviceTypeNames* entry = findDeviceType(value);
    // An unlisted model shows 'Default', capitalised differently from toString.
    return entry ? QString::fromUtf8(entry->display) : QStringLiteral("Default");
}

QString toString(ZData::EDeviceClasses value)
{
    using E = ZData::EDeviceClasses;
    switch (value) {
    case E::DEFAULT: return QStringLiteral("DEFAULT");
    case E::VNA_VR: return QStringLiteral("VNA_VR");
    case E::VNA_PR: return QStringLiteral("VNA_PR");
    case E::LINNET_TEST: return QStringLiteral("LINNET_TEST");
    case E::SSA: return QStringLiteral("SSA");
    case E::ALT: return QStringLiteral("ALT");
    // _COUNT marks the number of classes rather than a class, so it is logged as unknown like any
    // value outside the enum.
    case E::_COUNT: break;
    }
    return unknownUnsigned(value);
}

QString toDisplayString(ZData::EDeviceClasses value)
{
    using E = ZData::EDeviceClasses;
    switch (value) {
    case E::DEFAULT: return QStringLiteral("Default");
    case E::VNA_VR: return QStringLiteral("Tolvex VNA VR");
    case E::VNA_PR: return QStringLiteral("Tolvex VNA PR");
    case E::LINNET_TEST: return QStringLiteral("Tolvex Linnet [TEST]");
    case E::SSA: return QStringLiteral("Tolvex SSA");
    case E::ALT: return QStringLiteral("Tolvex ALT");
    case E::_COUNT: break;
    }
    // The display names cover the same classes as toString, and _COUNT again ends in the fallback.
    return unknownUnsigned(value);
}

QString toString(ZData::EDeviceStates value)
{
    using E = ZData::EDeviceStates;
    switch (value) {
    // Device states return translated text by id rather than fixed names, so the output depends on
    // the loaded language.
    case E::MAINAPP: return qtTrId("nb_device_state_mainapp");
    case E::BOOTLOADER: return qtTrId("nb_device_state_bootloader");
    case E::UNDEFINED: return qtTrId("nb_device_state_undef");
    }
    return unknownUnsigned(value);
}

QString toString(ZData::EServerCommands value)
{
    using E = ZData::EServerCommands;
    const char* name = nullptr;
    switch (value) {
    case E::UNDEFINED: name = "UNDEFINED"; break;
    case E::E_UNKNOWN: name = "E_UNKNOWN"; break;
    case E::E_SIGNATURE: name = "E_SIGNATURE"; break;
    case E::E_EMPTY_DATA: name = "E_EMPTY_DATA"; break;
    case E::E_UNKOWN_PROGRAM_TYPE: name = "E_UNKOWN_PROGRAM_TYPE"; break;
    case E::E_UPDATE_NOT_AVAILABLE: name = "E_UPDATE_NOT_AVAILABLE"; break;
    case E::E_BIN_NOT_FOUND: name = "E_BIN_NOT_FOUND"; break;
    // These two errors return translated text for the user and skip the prefix that the other
    // commands get.
    case E::E_LOST_CONNECTION: return qtTrId("nb_err_server_lost_connection");
    case E::E_REQUEST_TIMEOUT: return qtTrId("nb_err_server_request_timeout");
    case E::GET_UPDATE: name = "GET_UPDATE"; break;
    case E::GET_ACTUAL_VERSION: name = "GET_ACTUAL_VERSION"; break;
    case E::SEND_ACTUAL_VERSION: name = "SEND_ACTUAL_VERSION"; break;
    }
    if (!name)
        return unknownUnsigned(value);
    return QStringLiteral("EServerCommands::") + QLatin1String(name);
}

// Prints the state names of the DMM namespace with an 'EStates::' prefix that does not name the
// namespace.
QString toString(ZData::DMM::EStates value)
{
    using E = ZData::DMM::EStates;
    const char* name = nullptr;
    switch (value) {
    case E::FREE: name = "FREE"; break;
    case E::E_COMMAND_MISMATCH: name = "E_COMMAND_MISMATCH"; break;
    case E::E_REPLY_TIMEOUT: name = "E_REPLY_TIMEOUT"; break;
    case E::E_HEAD_CRC_TIMEOUT: name = "E_HEAD_CRC_TIMEOUT"; break;
    case E::E_RECEIVE_TIMEOUT: name = "E_RECEIVE_TIMEOUT"; break;
    case E::E_HEADER_FAILED: name = "E_HEADER_FAILED"; break;
    case E::E_PACKET_FAILED: name = "E_PACKET_FAILED"; break;
    case E::E_REPLY_FAILED: name = "E_REPLY_FAILED"; break;
    case E::E_UNREACHABLE: name = "E_UNREACHABLE"; break;
    case E::E_UNKNOWN_STATE: name = "E_UNKNOWN_STATE"; break;
    case E::RECEIVE_REPLY: name = "RECEIVE_REPLY"; break;
    case E::RECEIVE_BUSY: name = "RECEIVE_BUSY"; break;
    case E::RECEIVE_HEADER: name = "RECEIVE_HEADER"; break;
    case E::RECEIVE_BODY: name = "RECEIVE_BODY"; break;
    case E::RECEIVE_COMPLETE: name = "RECEIVE_COMPLETE"; break;
    case E::SEND_BUSY: name = "SEND_BUSY"; break;
    }
    if (!name)
        return unknownUnsigned(value);
    return QStringLiteral("EStates::") + QLatin1String(name);
}

// Corners print as bare names, and a value outside the four corners is logged and printed as an
// unsigned number.
QString toString(ZCommon::EChartArrangeCorners value)
{
    using E = ZCommon::EChartArrangeCorners;
    switch (value) {
    case E::UL: return QStringLiteral("UL");
    case E::UR: return QStringLiteral("UR");
    case E::BL: return QStringLiteral("BL");
    case E::BR: return QStringLiteral("BR");
    }
    return unknownUnsigned(value);
}

} // namespace EnumPrinter
