#pragma once

// One VR (one-port, S11) calibration: the measured OPEN, SHORT and LOAD standards (1000 entries
// each, entry i at start + i·step of the range), the range with its match against the scan, the two
// VCO tables, the bandwidth index, the type bits, the data version, the kit name and where the data
// came from (a device slot or a file). The calibration service keeps two (current and factory); the
// files and the device transfer fill and read them part by part; the correction reads the arrays
// through onePortView().
//
// Nothing is ever stored outside the arrays: parts and reads past 1000 points are read from the
// stream and dropped, a type that names no array stores nothing. Every change of the arrays or the
// range made through these operations moves revision() on (a process-wide counter).

#include "core/common/tversion.h"
#include "core/services/VNA/cal/acalibdata.h"
#include "core/services/VNA/cal/oneportcorrection.h"
#include "core/services/VNA/cal/tcalibrange.h"
#include "core/services/VR/cal/evrcalibrationtype.h"
#include "core/services/VR/cal/vrcalibvco.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QVector>

#include <array>
#include <complex>

namespace ZData {
struct TScanPoint;
namespace VR {
namespace CAL {

using TVRCalibRange = VNA::CAL::TCalibRange;

class VRCalibData : public VNA::CAL::ACalibData
{
public:
    static constexpr int STANDARD_POINTS_CAPACITY = VNA::CAL::STANDARD_POINTS_CAPACITY;
    using TStandard = std::array<std::complex<float>, STANDARD_POINTS_CAPACITY>;

    VRCalibData();

    // ACalibData. clear: cursors, data (clearData), range, VCO tables and bandwidth index; the range
    // match and the part counters stay.
    void clear() override;
    void resetTransferCursor() override;
    // Type bits 0, the three arrays zeroed, no loaded source; range, bandwidth index and VCO stay.
    void clearData() override;

    // Copies measured data from src: OPEN, SHORT or LOAD take src's range when this record has none,
    // then that standard's entries (by index when the ranges are equal, otherwise each entry takes
    // src's value at its own frequency through the calibration lookup with band_edges, held at the
    // ends); FULL takes src's range, VCO object and all three standards. Any other type, or src
    // being this record: nothing. Type bits, bandwidth index, source, version and kit name stay.
    void copyFrom(const VRCalibData& src, EVRCalibrationType type, const QVector<quint64>& band_edges = {});

    // ---- type bits ----
    bool isFullCalibration() const { return (_calib_type & 7) == 7; }
    bool isFactory() const { return _calib_type == 0; }
    bool hasCalibrationType(EVRCalibrationType type) const;
    void addCalibrationType(EVRCalibrationType type);
    void setCalibrationType(quint8 mask) { _calib_type = mask; }
    void setCalibrationType(EVRCalibrationType type) { _calib_type = quint8(type); }
    void removeCalibrationType(EVRCalibrationType type);
    // The mask as stored (3, 5 and 6 are no enumerators).
    quint8 getCalibrationType() const { return _calib_type; }

    // ---- identity ----
    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 idx) { _bandwidth_idx = idx; }
    const ZCommon::TVersion& getVersion() const { return _version; }
    void setVersion(const ZCommon::TVersion& version) { _version = version; }
    const QString& getCalibKitName() const { return _calib_kit_name; }
    void setCalibKitName(const QString& name) { _calib_kit_name = name; }

    // ---- range and VCO ----
    // A change of the range's frequencies or points through the reference is seen by the
    // correction (it compares the range itself).
    TVRCalibRange& getRange() { return _range; }
    const TVRCalibRange& getRange() const { return _range; }
    void initRange(quint64 start_hz, quint64 stop_hz, quint16 points);
    VRCalibVCO& getVCO() { return _vco; }
    const VRCalibVCO& getVCO() const { return _vco; }
    void updateRangeMatch(const VNA::CAL::TScanGeometry& scan) { _range.updateRangeMatch(scan); }
    // start_idx = cursor; end = start_idx + part_size (16 bits), at most the points; cursor = end;
    // length = end - start_idx.
    void nextTransferPart(quint16& start_idx, quint16& length, quint16 part_size);

    // ---- source ----
    void clearLoadedSource();
    // The file's name without its directory; loaded slot -1.
    void setLoadedFile(const QFile& file);
    void setLoadedFileName(const QString& name);
    void setLoadedSlot(int slot);
    int getLoadedSlot() const { return _loaded_slot; }
    const QString& getLoadedFileName() const { return _loaded_file_name; }
    // "slot #<n>" for a slot of 1 or more, else the loaded file name, else "none" (translated).
    QString displayName() const;
    // "bw idx: %1, calib type: %2\ncalib range: <range>\n"
    QString toString() const;

    // ---- standard arrays ----
    // The array of OPEN, SHORT or LOAD; null for any other type.
    const std::complex<float>* getStandardData(EVRCalibrationType type) const;
    // Copies the values of points (from index 0) into that standard, then adds its type bit.
    void setStandardData(EVRCalibrationType type, const QVector<ZData::TScanPoint>& points);
    // array[start_idx + k] = points[k].value for k < length (within the points given and the array);
    // the type bits stay.
    void setStandardDataPart(EVRCalibrationType type, const QVector<ZData::TScanPoint>& points, quint16 start_idx,
                             quint16 length);
    // Zeroes that standard and removes its type bit.
    void clearStandardData(EVRCalibrationType type);
    // Sets one entry (outside the array: nothing).
    void setStandardValue(EVRCalibrationType type, int index, std::complex<float> value);
    // length points of all three standards, interleaved per point (O re, O im, S re, S im, L re,
    // L im, 32-bit floats under the stream's settings), stored from start_idx.
    void readStandardsPart(QDataStream& stream, quint16 start_idx, quint16 length);
    // length entries of one standard (re, im) from start_idx; entries past the array go out as 0.
    void writeStandardPart(QDataStream& stream, quint16 start_idx, quint16 length, EVRCalibrationType type) const;

    // What the one-port correction reads.
    VNA::CAL::TOnePortView onePortView() const;
    quint64 revision() const { return _revision; }
    void touch();

private:
    std::complex<float>* standardArray(EVRCalibrationType type);
    void copyStandard(const VRCalibData& src, int idx, const QVector<quint64>& band_edges);

    ZCommon::TVersion _version;
    TVRCalibRange _range;
    VRCalibVCO _vco;
    quint8 _calib_type = 0;
    quint8 _bandwidth_idx = 0;
    qint32 _loaded_slot = -1;
    QString _loaded_file_name;
    std::array<TStandard, 3> _standards; // OPEN, SHORT, LOAD
    QString _calib_kit_name;
    quint64 _revision = 0;
};

} // namespace CAL
} // namespace VR
} // namespace ZData
