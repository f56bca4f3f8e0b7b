#pragma once

// One PR calibration: the parts present, the range of each, the measured standards (OPEN, SHORT,
// LOAD on S11 over range 0, THROUGH on S21 over range 1), the VCO tables and where the data came
// from. The calibration service keeps two (current and factory); the correction reads the arrays.
//
// Every change of the ranges or the arrays moves revision() on (a process-wide counter, so no two
// states of any two objects share a value): caches of derived per-point terms compare it.

#include "core/common/tversion.h"
#include "core/services/PR/cal/aprcalibdata.h"
#include "core/services/PR/prtypes.h"
#include "core/services/PR/cal/prcalibvco.h"
#include "core/services/PR/cal/tprcalibrange.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QVector>

#include <array>
#include <complex>

namespace ZData {
struct TScanPoint;
namespace PR {
namespace CAL {

class PRCalibData : public APRCalibData
{
public:
    static constexpr int STANDARD_POINTS_CAPACITY = 1000;
    static constexpr int STANDARDS_COUNT = 4; // OPEN, SHORT, LOAD, THROUGH
    using TStandard = std::array<std::complex<float>, STANDARD_POINTS_CAPACITY>;

    PRCalibData();

    // APRCalibData
    void clear() override;
    void resetTransferCursor() override;
    void clearData() override;

    // ---- calibration type ----
    quint8 getCalibrationType() const { return _calib_type; }
    bool hasCalibrationType(EPRCalibrationType type) const;
    void setCalibrationType(EPRCalibrationType type);
    void addCalibrationType(EPRCalibrationType type);
    void removeCalibrationType(EPRCalibrationType type);
    bool isAutoSaveable() const;

    // ---- ranges ----
    TPRCalibRange& getRange(quint8 channel);
    const TPRCalibRange& getRange(quint8 channel) const;
    // Range 1 for a type above 7, else range 0. A change through the returned reference must be
    // followed by touch() (the service's writers do it).
    TPRCalibRange& getRangeByType(EPRCalibrationType type);
    const TPRCalibRange& getRangeByType(EPRCalibrationType type) const;
    void initRange(quint8 channel, quint64 start_hz, quint64 stop_hz, quint16 points);
    void updateRangeMatches(const TPRScanGeometry& scan);
    void advanceTransferCursor(quint8 channel, quint16& start, quint16& count, quint16 max);

    // ---- standard arrays ----
    // Array of a single part (OPEN, SHORT, LOAD, THROUGH) or of a standard index 0..3; null otherwise.
    const std::complex<float>* getStandardByType(EPRCalibrationType type) const;
    const std::complex<float>* getStandard(quint8 standard) const;
    void setStandardValue(quint8 standard, int index, std::complex<float> value);
    void storeStandardPoints(EPRCalibrationType type, const QVector<ZData::TScanPoint>& points, int index,
                             quint16 count);
    // Entries past the array are read from the stream and dropped.
    void readStandardPart(QDataStream& stream, quint16 index, quint16 count, quint8 standard);
    // Copies one part (or BASIC, THROUGH) from src; ranges of single BASIC parts that differ in start
    // or stop are resampled by frequency with band_edges (see the source). The mask stays.
    void copyCalibrationFrom(const PRCalibData& src, EPRCalibrationType type,
                             const QVector<quint64>& band_edges = {});
    static void resampleScanReplyArray(const std::complex<float>* src, quint16 src_points,
                                       std::complex<float>* dst, quint16 dst_points);

    // ---- source and identity ----
    void setLoadedFile(const QFile& file);
    void setLoadedFileName(const QString& name);
    void setLoadedPreset(int preset);
    void clearLoadedSource();
    int getLoadedPreset() const { return _loaded_preset; }
    const QString& getLoadedFileName() const { return _loaded_file_name; }
    QString displayName() const;
    QString toString() const;

    const ZCommon::TVersion& getVersion() const { return _version; }
    void setVersion(const ZCommon::TVersion& version) { _version = version; }
    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 idx) { _bandwidth_idx = idx; }
    const QString& getCalibKitName() const { return _calib_kit_name; }
    void setCalibKitName(const QString& name) { _calib_kit_name = name; }
    PRCalibVCO& getVCO() { return _vco; }
    const PRCalibVCO& getVCO() const { return _vco; }

    quint64 revision() const { return _revision; }
    void touch();

private:
    void applyPartCountRule();
    static int standardIndexOf(EPRCalibrationType type);

    ZCommon::TVersion _version;
    std::array<TPRCalibRange, 2> _ranges;
    PRCalibVCO _vco;
    quint8 _calib_type = 0;
    quint8 _bandwidth_idx = 0;
    qint32 _loaded_preset = -1;
    QString _loaded_file_name;
    std::array<TStandard, STANDARDS_COUNT> _standards;
    QString _calib_kit_name;
    quint64 _revision = 0;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
