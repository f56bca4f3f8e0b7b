/*
 * Reads and writes PR calibration files through QDataStream: the .cbinx class writes a header, the
 * shared body and the kit name and reads them back in that order, while the .cbin class only reads
 * an older header and the body without a kit name. Both pass themselves to readBody and writeBody
 * as the point codec, so every record goes through their readPoint and writePoint, which forward
 * to IFormatScanReplyBin. A failed read returns null after the header reader or readBody has
 * warned; a good one gets the bare file name when the device is a file.
 */
#include "core/services/PR/cal/formats/prcalibformatstratbin.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/VNA/cal/formats/calibformatbin.h"

#include <QDebug>
#include <QFileDevice>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace ZData {
namespace PR {
namespace CAL {
namespace Formats {

namespace Bin {

using namespace VNA::CAL::Formats::Bin;

namespace {

// The fields both formats share after the device id: bandwidth index, type, ranges, standards and
// VCO pairs. Null (after the damaged-file box) when the stream ends early, a range does not fit, or a
// part the type declares holds a value that is not a number (NaN, an infinity) within its range's
// points; entries of other parts and past the points are read as stored.
PRCalibData* readBody(QDataStream& in, QIODevice* device, const QString& tag, ZCore::IFormatScanReplyBin& points,
                      const ZCommon::TVersion* version, bool with_kit_name)
{
    // Owned by the unique_ptr until the final release, so every early return frees it.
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
        // Points are compared as unsigned, so a stored -1 reads as 65535 and is refused rather
        // than taken as a count; a stream already past its end is refused too.
        if (in.status() != QDataStream::Ok || quint16(range_points) > PRCalibData::STANDARD_POINTS_CAPACITY) {
            warnDamaged(tag, device);
            return nullptr;
        }
        data->initRange(channel, quint64(start), quint64(stop), quint16(range_points));
    }
    qInfo().noquote() << tag << ">> got calib header: " + data->toString();

    // OPEN, SHORT and LOAD lie over range 0, THROUGH over range 1; a part counts when its bit is set.
    int checked_points[PRCalibData::STANDARDS_COUNT];
    // Example: type 0x09 sets bits 0 and 3, so OPEN is checked over range 0's points, THROUGH over
    // range 1's, and SHORT and LOAD not at all.
    for (quint8 standard = 0; standard < PRCalibData::STANDARDS_COUNT; ++standard)
        checked_points[standard] = (data->getCalibrationType() & (1u << standard))
                                       ? int(data->getRange(standard < 3 ? 0 : 1).points)
                                       : 0;
    bool numbers = true;
    // The full capacity is read, point by point with the standards interleaved, whatever the range
    // sizes, so the VCO tables always start at the same offset.
    for (int i = 0; i < PRCalibData::STANDARD_POINTS_CAPACITY; ++i) {
        for (quint8 standard = 0; standard < PRCalibData::STANDARDS_COUNT; ++standard) {
            std::complex<float> value;
            points.readPoint(in, value);
            if (i < checked_points[standard] && !(std::isfinite(value.real()) && std::isfinite(value.imag())))
                numbers = false;
            data->setStandardValue(standard, i, value);
        }
    }
    // The two tables are stored pair by pair, one entry of each in turn.
    qint8* table0 = data->getVCO().getTable(0);
    qint8* table1 = data->getVCO().getTable(1);
    for (int i = 0; i < PRCalibVCO::POINTS_CAPACITY; ++i)
        in >> table0[i] >> table1[i];
    if (with_kit_name) {
        QString kit_name;
        in >> kit_name;
        data->setCalibKitName(kit_name);
    }
    // Status is checked once here: a read past the end leaves QDataStream failed, so a file that
    // ends inside the records, VCO tables or kit name is caught as well.
    if (in.status() != QDataStream::Ok || !numbers) {
        warnDamaged(tag, device);
        return nullptr;
    }
    return data.release();
}

void writeBody(QDataStream& out, const PRCalibData* data, ZCore::IFormatScanReplyBin& points)
{
    // Same order and widths as readBody, and the full record capacity is written, so the body
    // always has one length.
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
    // Returns false without a message when either pointer is null.
    if (!device || !data)
        return false;
    QDataStream out(device);
    Bin::setupStream(out);
    Bin::writeHeader(out, EnumPrinter::toString(ZData::EDeviceClasses::VNA_PR).toUpper(),
                     data->getVersion().toString());
    Bin::writeBody(out, data, *this);
    // The kit name follows the body; read takes it back only for this format.
    out << data->getCalibKitName();
    return Bin::checkWritten(out, device, tag());
}

PRCalibData* PRCalibFormatStratBin::read(QIODevice* device)
{
    if (!device)
        return nullptr;
    QDataStream in(device);
    Bin::setupStream(in);

    QString version_text;
    // The header must name the VNA_PR module; its version text is parsed below into the data's
    // version.
    if (!Bin::readHeader(in, device, tag(), EnumPrinter::toString(ZData::EDeviceClasses::VNA_PR).toUpper(),
                         version_text))
        return nullptr;

    const ZCommon::TVersion version(version_text);
    PRCalibData* data = Bin::readBody(in, device, tag(), *this, &version, true);
    if (!data)
        return nullptr;
    // Only a file device has a name; other devices leave the loaded file name unset.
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
    // Saving in the old format is always refused, with a warning that names the device's file
    // suffix.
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
    if (!Bin::readOldHeader(in, device, tag()))
        return nullptr;
    PRCalibData* data = Bin::readBody(in, device, tag(), *this, nullptr, false);
    if (!data)
        return nullptr;
    // The old format carries no kit name, so it is set empty explicitly.
    data->setCalibKitName(QString());
    if (auto* file = qobject_cast<QFileDevice*>(device))
        data->setLoadedFileName(QFileInfo(file->fileName()).fileName());
    return data;
}

} // namespace Formats
} // namespace CAL
} // namespace PR
} // namespace ZData
