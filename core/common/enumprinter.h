#pragma once

// Texts of the shared enumerations. toString gives a fixed text for the log or a file key (two
// device-state and server-result texts are translated); toDisplayString gives what the user sees.
// An unknown value prints as its decimal number and, except for device types, logs a warning.

#include "core/common/enums.h"

#include <QString>

namespace EnumPrinter {

QString toString(ZApp::Updater::EUpdateChannel value);
QString toString(ZCore::ESettingsGroups value);
QString toString(ZData::EDeviceCommands value);
QString toString(ZData::EDeviceOptions value);
QString toString(ZData::EDeviceTypes value);
QString toDisplayString(ZData::EDeviceTypes value);
QString toString(ZData::EDeviceClasses value);
QString toDisplayString(ZData::EDeviceClasses value);
QString toString(ZData::EDeviceStates value);
QString toString(ZData::EServerCommands value);
QString toString(ZData::DMM::EStates value);
QString toString(ZCommon::EChartArrangeCorners value);

} // namespace EnumPrinter
