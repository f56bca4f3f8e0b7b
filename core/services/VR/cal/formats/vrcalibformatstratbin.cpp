/*
 * Reads and writes VR calibration records in the two binary layouts, sharing one body reader. Each
 * read sets up the stream through the shared Bin helpers and checks its format's header. readBody
 * then fills a new VRCalibData with the header fields, all standard slots and the VCO table, and
 * ties it to its file. The .cbinx writer emits the same fields in the same order, so write and
 * readBody must change together. The .cbin writer only reports that the format cannot be saved.
 */
#include "core/services/VR/cal/formats/vrcalibformatstratbin.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/services/VNA/cal/formats/calibformatbin.h"
#include "core/services/VR/cal/vrcalibdata.h"

#include <QDebug>

#include <cmath>
#include <memory>

namespace ZData {
namespace VR {
namespace CAL {
namespace Formats {

namespace Bin = VNA::CAL::Formats::Bin;

namespace {

QString moduleText()
{
    return EnumPrinter::toString(ZData::EDeviceClasses::VNA_VR).toUpper();
}

// Bandwidth index, type mask, range, standards, VCO pairs and (.cbinx) the kit name. Null (after the
// damaged-file box) when the stream ends early, the range does not fit the arrays or starts above
// its stop, or a standard holds a value that is not finite within the range's points.
VRCalibData* readBody(QDataStream& in, QIODevice* device, const QString& tag, ZCore::IFormatScanReplyBin& points,
                      bool with_kit_name)
{
    // Owned here until the end, so every refusal deletes the partial calibration.
    std::unique_ptr<VRCalibData> data(new VRCalibData());
    qint8 bandwidth = 0;
    qint8 type = 0;
    qint64 start = 0;
    qint64 stop = 0;
    qint16 range_points = 0;
    in >> bandwidth >> type >> start >> stop >> range_points;
    // Fields are read signed and compared unsigned: a negative point count such as -1 becomes
    // 65535 and exceeds the capacity.
    if (in.status() != QDataStream::Ok || quint16(range_points) > VRCalibData::STANDARD_POINTS_CAPACITY
        || quint64(start) > quint64(stop)) {
        Bin::warnDamaged(tag, device);
        return nullptr;
    }
    data->setBandwidthIdx(quint8(bandwidth));
    data->setCalibrationType(quint8(type));
    data->initRange(quint64(start), quint64(stop), quint16(range_points));
    qInfo().noquote() << tag << ">> got calib header: " + data->toString();

    static const EVRCalibrationType kStandards[] = {EVRCalibrationType::OPEN, EVRCalibrationType::SHORT,
                                                    EVRCalibrationType::LOAD};
    bool finite = true;
    // Every slot up to the capacity is read, whatever the range's point count, because the record
    // always holds the full arrays; the values come interleaved per index as OPEN, SHORT, LOAD.
    for (int i = 0; i < VRCalibData::STANDARD_POINTS_CAPACITY; ++i) {
        for (const EVRCalibrationType standard : kStandards) {
            std::complex<float> value;
            points.readPoint(in, value);
            // Entries past the range's points are whatever the record held; they are never read.
            if (i < quint16(range_points) && !(std::isfinite(value.real()) && std::isfinite(value.imag())))
                finite = false;
            data->setStandardValue(standard, i, value);
        }
    }
    data->getVCO().readPart(in, 0, VRCalibVCO::POINTS_CAPACITY);
    if (with_kit_name) {
        QString kit_name;
        in >> kit_name;
        data->setCalibKitName(kit_name);
    }
    // Checked once after all fields, so a stream that ran out part-way, or any value in range that
    // is not finite, refuses the whole file.
    if (in.status() != QDataStream::Ok || !finite) {
        Bin::warnDamaged(tag, device);
        return nullptr;
    }
    // A file device is recorded whole; any other device keeps only its base file name.
    if (auto* file = qobject_cast<QFile*>(device))
        data->setLoadedFile(*file);
    else
        data->setLoadedFileName(Bin::deviceBaseFileName(device));
    return data.release();
}

} // namespace

// ---- .cbinx ----

bool VRCalibFormatStratBin::write(QIODevice* device, const VRCalibData* data)
{
    if (!device || !data)
        return false;
    QDataStream out(device);
    Bin::setupStream(out);
    Bin::writeHeader(out, moduleText(), data->getVersion().toString());
    const TVRCalibRange& range = data->getRange();
    out << qint8(data->getBandwidthIdx()) << qint8(data->getCalibrationType()) << qint64(range.start_hz)
        << qint64(range.stop_hz) << qint16(range.points);
    const std::complex<float>* open = data->getStandardData(EVRCalibrationType::OPEN);
    const std::complex<float>* short_ = data->getStandardData(EVRCalibrationType::SHORT);
    const std::complex<float>* load = data->getStandardData(EVRCalibrationType::LOAD);
    // Slots past the range's point count are written too, so the record keeps the fixed size
    // readBody expects.
    for (int i = 0; i < VRCalibData::STANDARD_POINTS_CAPACITY; ++i) {
        writePoint(out, open[i]);
        writePoint(out, short_[i]);
        writePoint(out, load[i]);
    }
    const qint8* lo = data->getVCO().getTable(VRCalibVCO::EVCOType::LO);
    const qint8* rf = data->getVCO().getTable(VRCalibVCO::EVCOType::RF);
    // The two tables are interleaved per index as LO, RF.
    for (int i = 0; i < VRCalibVCO::POINTS_CAPACITY; ++i)
        out << lo[i] << rf[i];
    // Written even when empty; readBody reads it only for .cbinx.
    out << data->getCalibKitName();
    return Bin::checkWritten(out, device, tag());
}

VRCalibData* VRCalibFormatStratBin::read(QIODevice* device)
{
    if (!device)
        return nullptr;
    QDataStream in(device);
    Bin::setupStream(in);
    // The data version is read and not used: the records have one layout.
    QString version_text;
    if (!Bin::readHeader(in, device, tag(), moduleText(), version_text))
        return nullptr;
    return readBody(in, device, tag(), *this, true);
}

// ---- .cbin ----

bool VRCalibFormatStratOldBin::write(QIODevice* device, const VRCalibData* data)
{
    Q_UNUSED(data);
    ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_save_unsupported_file_format")
                               + Utility::Path::suffix(Bin::deviceFileName(device)));
    return false;
}

VRCalibData* VRCalibFormatStratOldBin::read(QIODevice* device)
{
    if (!device)
        return nullptr;
    QDataStream in(device);
    Bin::setupStream(in);
    if (!Bin::readOldHeader(in, device, tag()))
        return nullptr;
    // The same body as .cbinx, read without the trailing kit name.
    return readBody(in, device, tag(), *this, false);
}

} // namespace Formats
} // namespace CAL
} // namespace VR
} // namespace ZData
