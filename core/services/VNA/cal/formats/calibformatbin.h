#pragma once

// What the binary calibration files of the vector classes share. A file is a QDataStream over the
// open file (stream version Qt 5.12, little-endian, single-precision floats). A ".cbinx" file starts
// with the strings format ("CBINX"), module (the class's printer text in upper case), data version
// and device id, and ends with the calibration-kit name; an older ".cbin" file starts with the
// device id and has no kit name. What lies between (the body) is each class's own.
// A file for another device, of another format or module, or one that ends early is refused with a
// warning box (tag + " >> " + text).

#include <QDataStream>
#include <QIODevice>
#include <QString>

namespace ZData {
namespace VNA {
namespace CAL {
namespace Formats {
namespace Bin {

void setupStream(QDataStream& stream);
QString connectedDeviceId();
// The path of a file device; empty for any other device.
QString deviceFileName(QIODevice* device);
// The file name (no directory) of a file device; empty for any other device.
QString deviceBaseFileName(QIODevice* device);

// The damaged-file box ("nb_err_calib_file_damaged", %1 = the file's path).
void warnDamaged(const QString& tag, QIODevice* device);
// Reads one string field; false (after the damaged-file box) when the stream ended.
bool readText(QDataStream& in, QString& text, QIODevice* device, const QString& tag);
// True when the file's device id is the connected device's; otherwise the mismatch box.
bool checkDevice(const QString& file_device_id, const QString& tag);

// Format, module, data version and device id of a ".cbinx" file (module in upper case).
void writeHeader(QDataStream& out, const QString& module, const QString& version_text);
// Reads and checks the four header strings of a ".cbinx" file; false after the box that says why.
bool readHeader(QDataStream& in, QIODevice* device, const QString& tag, const QString& module,
                QString& version_text);
// Reads and checks the device id that starts a ".cbin" file.
bool readOldHeader(QDataStream& in, QIODevice* device, const QString& tag);

// True when everything written reached the stream; otherwise the can't-create box.
bool checkWritten(const QDataStream& out, QIODevice* device, const QString& tag);

} // namespace Bin
} // namespace Formats
} // namespace CAL
} // namespace VNA
} // namespace ZData
