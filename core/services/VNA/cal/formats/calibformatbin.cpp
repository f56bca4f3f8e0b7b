/*
 * Provides the pieces the binary calibration files share: stream setup, the header writer and
 * readers, and checks that turn stream errors or mismatches into warning boxes. A writer calls
 * setupStream, writeHeader, writes its body, then calls checkWritten. A reader calls setupStream,
 * then readHeader or readOldHeader, before reading its body.
 */
#include "core/services/VNA/cal/formats/calibformatbin.h"

#include "core/common/logger.h"
#include "core/managers/dm/mdevice.h"

#include <QFileDevice>
#include <QFileInfo>

namespace ZData {
namespace VNA {
namespace CAL {
namespace Formats {
namespace Bin {

void setupStream(QDataStream& stream)
{
    // Reader and writer must both apply these settings, because the byte layout of strings and
    // floats depends on them.
    stream.setVersion(QDataStream::Qt_5_12);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

QString connectedDeviceId()
{
    return ZData::MDevice::instance().deviceInfo().id();
}

QString deviceFileName(QIODevice* device)
{
    // The cast gives null for a device that is not a file, such as a buffer, which then yields the
    // empty path.
    const auto* file = qobject_cast<QFileDevice*>(device);
    return file ? file->fileName() : QString();
}

QString deviceBaseFileName(QIODevice* device)
{
    const QString path = deviceFileName(device);
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

void warnDamaged(const QString& tag, QIODevice* device)
{
    ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_file_damaged").arg(deviceFileName(device)));
}

bool readText(QDataStream& in, QString& text, QIODevice* device, const QString& tag)
{
    in >> text;
    // A short file sets the stream status to ReadPastEnd, which fails here.
    if (in.status() != QDataStream::Ok) {
        warnDamaged(tag, device);
        return false;
    }
    return true;
}

bool checkDevice(const QString& file_device_id, const QString& tag)
{
    const QString device_id = connectedDeviceId();
    if (file_device_id == device_id)
        return true;
    ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_wrong_device").arg(device_id, file_device_id));
    return false;
}

void writeHeader(QDataStream& out, const QString& module, const QString& version_text)
{
    // Upper-casing gives the same "CBINX" that readHeader expects; the module is written exactly
    // as the caller passes it.
    out << QStringLiteral("cbinx").toUpper() << module << version_text << connectedDeviceId();
}

bool readHeader(QDataStream& in, QIODevice* device, const QString& tag, const QString& module,
                QString& version_text)
{
    const QString target_format = QStringLiteral("CBINX");
    QString format;
    if (!readText(in, format, device, tag))
        return false;
    if (format != target_format) {
        ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_wrong_format").arg(target_format, format));
        return false;
    }
    QString file_module;
    if (!readText(in, file_module, device, tag))
        return false;
    if (file_module != module) {
        ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_wrong_module").arg(module, file_module));
        return false;
    }
    QString file_device_id;
    // The version is read before the device check, so version_text is filled even when the device
    // then does not match.
    if (!readText(in, version_text, device, tag) || !readText(in, file_device_id, device, tag))
        return false;
    return checkDevice(file_device_id, tag);
}

bool readOldHeader(QDataStream& in, QIODevice* device, const QString& tag)
{
    QString file_device_id;
    if (!readText(in, file_device_id, device, tag))
        return false;
    return checkDevice(file_device_id, tag);
}

bool checkWritten(const QDataStream& out, QIODevice* device, const QString& tag)
{
    if (out.status() == QDataStream::Ok)
        return true;
    // The path in the box is empty for a device that is not a file.
    ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_cant_create_file").arg(deviceFileName(device)));
    return false;
}

} // namespace Bin
} // namespace Formats
} // namespace CAL
} // namespace VNA
} // namespace ZData
