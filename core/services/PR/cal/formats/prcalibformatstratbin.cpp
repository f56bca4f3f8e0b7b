#include "core/services/PR/cal/formats/prcalibformatstratbin.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibdata.h"

#include <QDebug>
#include <QFileDevice>
#include <QFileInfo>

#include <memory>

namespace ZData {
namespace PR {
namespace CAL {
namespace Formats {

namespace Bin {

void setupStream(QDataStream& stream)
{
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
    const auto* file = qobject_cast<QFileDevice*>(device);
    return file ? file->fileName() : QString();
}

namespace {

void warnDamaged(const QString& tag, QIODevice* device)
{
    ZCore::Logger::execWarning(tag + " >> " + qtTrId("nb_err_calib_file_damaged").arg(deviceFileName(device)));
}

// The fields both formats share after the device id: bandwidth index, type, ranges, standards and
// VCO pairs. Null (after the damaged-file box) when the stream ends early or a range does not fit.
PRCalibData* readBody(QDataStream& in, QIODevice* device, const QString& tag, ZCore::IFormatScanReplyBin& points,
                      const ZCommon::TVersion* version, bool with_kit_name)
{
    std::unique_ptr<PRCalibData> data(new PRCalibData());
    if (version)
        data->setVersion(*version);
    qint8 bandwidth = 0;
    qint8 type = 0;
    in >> bandwidth >> type;
    data->setBandwidthIdx(quint8(bandwidth));
    // Only the four part bits name parts.
    data->setCalibrationType(static_cast<EPRCalibrationType>(quint8(type) & 0x0F));
    for (quint8 channel = 0; channel < 2; ++channel) {
        qint64 start = 0;
        qint64 stop = 0;
        qint16 range_points = 0;
        in >> start >> stop >> range_points;
        if (in.status() != QDataStream::Ok || quint16(range_points) > PRCalibData::STANDARD_POINTS_CAPACITY) {
            warnDamaged(tag, device);
            return nullptr;
        }
        data->initRange(channel, quint64(start), quint64(stop), quint16(range_points));
    }
    qInfo().noquote() << tag << ">> got calib header: " + data->toString();

    for (int i = 0; i < PRCalibData::STANDARD_POINTS_CAPACITY; ++i) {
        for (quint8 standard = 0; standard < PRCalibData::STANDARDS_COUNT; ++standard) {
            std::complex<float> value;
            points.readPoint(in, value);
            data->setStandardValue(standard, i, value);
        }
    }
    qint8* table0 = data->getVCO().getTable(0);
    qint8* table1 = data->getVCO().getTable(1);
    for (int i = 0; i < PRCalibVCO::POINTS_CAPACITY; ++i)
        in >> table0[i] >> table1[i];
    if (with_kit_name) {
        QString kit_name;
        in >> kit_name;
        data->setCalibKitName(kit_name);
    }
    if (in.status() != QDataStream::Ok) {
        warnDamaged(tag, device);
        return nullptr;
    }
    return data.release();
}

// Reads one string field; false (after the damaged-file box) when the stream ended.
bool readText(QDataStream& in, QString& text, QIODevice* device, const QString& tag)
{
    in >> text;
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

void writeBody(QDataStream& out, const PRCalibData* data, ZCore::IFormatScanReplyBin& points)
{
    out << qint8(data->getBandwidthIdx()) << qint8(data->getCalibrationType());
    for (quint8 channel = 0; channel < 2; ++channel) {
        const TPRCalibRange& range = data->getRange(channel);
        out << qint64(range.start_hz) << qint64(range.stop_hz) << qint16(range.points);
    }
    for (int i = 0; i < PRCalibData::STANDARD_POINTS_CAPACITY; ++i) {
        for (quint8 standard = 0; standard < PRCalibData::STANDARDS_COUNT; ++standard)
            points.writePoint(out, data->getStandard(standard)[i]);
    }
    const qint8* table0 = data->getVCO().getTable(0);
    const qint8* table1 = data->getVCO().getTable(1);
    for (int i = 0; i < PRCalibVCO::POINTS_CAPACITY; ++i)
        out << table0[i] << table1[i];
}

} // namespace
} // namespace Bin

// ---- .cbinx ----

QString PRCalibFormatStratBin::tag() const
{
    return QStringLiteral("PRCalibFormatStratBin");
}

QDataStream& PRCalibFormatStratBin::writePoint(QDataStream& stream, const std::complex<float>& value)
{
    return IFormatScanReplyBin::writePoint(stream, value);
}

QDataStream& PRCalibFormatStratBin::readPoint(QDataStream& stream, std::complex<float>& value)
{
    return IFormatScanReplyBin::readPoint(stream, value);
}

bool PRCalibFormatStratBin::write(QIODevice* device, const PRCalibData* data)
{
    if (!device || !data)
        return false;
    QDataStream out(device);
    Bin::setupStream(out);
    out << QStringLiteral("cbinx").toUpper() << EnumPrinter::toString(ZData::EDeviceClasses::VNA_PR).toUpper()
        << data->getVersion().toString() << Bin::connectedDeviceId();
    Bin::writeBody(out, data, *this);
    out << data->getCalibKitName();
    if (out.status() != QDataStream::Ok) {
        ZCore::Logger::execWarning(tag() + " >> "
                                   + qtTrId("nb_err_calib_cant_create_file").arg(Bin::deviceFileName(device)));
        return false;
    }
    return true;
}

PRCalibData* PRCalibFormatStratBin::read(QIODevice* device)
{
    if (!device)
        return nullptr;
    QDataStream in(device);
    Bin::setupStream(in);

    const QString target_format = QStringLiteral("CBINX");
    QString format;
    if (!Bin::readText(in, format, device, tag()))
        return nullptr;
    if (format != target_format) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_wrong_format").arg(target_format, format));
        return nullptr;
    }
    const QString target_module = EnumPrinter::toString(ZData::EDeviceClasses::VNA_PR).toUpper();
    QString module;
    if (!Bin::readText(in, module, device, tag()))
        return nullptr;
    if (module != target_module) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_wrong_module").arg(target_module, module));
        return nullptr;
    }
    QString version_text;
    QString file_device_id;
    if (!Bin::readText(in, version_text, device, tag()) || !Bin::readText(in, file_device_id, device, tag()))
        return nullptr;
    if (!Bin::checkDevice(file_device_id, tag()))
        return nullptr;

    const ZCommon::TVersion version(version_text);
    PRCalibData* data = Bin::readBody(in, device, tag(), *this, &version, true);
    if (!data)
        return nullptr;
    if (auto* file = qobject_cast<QFileDevice*>(device))
        data->setLoadedFileName(QFileInfo(file->fileName()).fileName());
    return data;
}

// ---- .cbin ----

QString PRCalibFormatStratOldBin::tag() const
{
    return QStringLiteral("PRCalibFormatStratOldBin");
}

QDataStream& PRCalibFormatStratOldBin::writePoint(QDataStream& stream, const std::complex<float>& value)
{
    return IFormatScanReplyBin::writePoint(stream, value);
}

QDataStream& PRCalibFormatStratOldBin::readPoint(QDataStream& stream, std::complex<float>& value)
{
    return IFormatScanReplyBin::readPoint(stream, value);
}

bool PRCalibFormatStratOldBin::write(QIODevice* device, const PRCalibData* data)
{
    Q_UNUSED(data);
    ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_save_unsupported_file_format")
                               + Utility::Path::suffix(Bin::deviceFileName(device)));
    return false;
}

PRCalibData* PRCalibFormatStratOldBin::read(QIODevice* device)
{
    if (!device)
        return nullptr;
    QDataStream in(device);
    Bin::setupStream(in);
    QString file_device_id;
    if (!Bin::readText(in, file_device_id, device, tag()))
        return nullptr;
    if (!Bin::checkDevice(file_device_id, tag()))
        return nullptr;
    PRCalibData* data = Bin::readBody(in, device, tag(), *this, nullptr, false);
    if (!data)
        return nullptr;
    data->setCalibKitName(QString());
    if (auto* file = qobject_cast<QFileDevice*>(device))
        data->setLoadedFileName(QFileInfo(file->fileName()).fileName());
    return data;
}

} // namespace Formats
} // namespace CAL
} // namespace PR
} // namespace ZData
