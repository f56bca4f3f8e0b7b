#pragma once

// Calibration service of the VNA_VR class.
//
//   - getBandwidthIdx(): the bandwidth index every scan request carries (group "Calibration", key
//     "bandwidth_idx", default 0); setBandwidthIdx() stores it and emits signalChangedBandwidthIdx,
//     also when the value did not change (no check against the instrument's bandwidth list);
//     restoreSettings keeps the low 8 bits of the stored value and emits the signal too;
//   - applyCalibration(): corrects count points from start_idx in place with the current
//     calibration (one-port model, OnePortCorrection: ideal standards, or the kit's models while a
//     kit is loaded; points mapped onto the calibration grid without crossing the boundary list);
//     a calibration of 0 points, or no calibration while unloaded, leaves the points as they are;
//     the scan range of the data scan places the points;
//   - while loaded it owns the formatter, store, transfer, kit manager, the current and the factory
//     calibration (getters are null while unloaded);
//   - the procedure: setupCalibration measures one standard over one whole sweep of the scan range
//     (0 -> OPEN, above 3 -> LOAD; 3 and a call while measuring are refused); a range other than
//     the calibration's refills the other two standards from the factory calibration at the new
//     frequencies; the sweep's end pauses the scan, autosaves a FULL calibration, emits
//     signalFinishedCalibType(type) and finishes. removeCalibration / resetCalibration put
//     standards back to factory data; readCalibrationFile takes a file over at the end of the
//     running iteration, then sends the active VCO tables; saveCalibrationFile; each device keeps
//     its last used file in the calibration table;
//   - at every device start-up it opens the calibration table, sets the boundary list to
//     {99999999}, reads the factory calibration (slot 0) and then restores the last used file;
//     a read that fails (its record left empty) goes on as one that found an empty slot: the
//     current calibration falls back to the factory copy, uncorrected when that is empty too;
//     when the data scan has applied the scan range it makes the device's directory;
//   - a closed port or link (serial or TCP) and unloading end a measurement (no autosave, no
//     signal), cancel a pending file take-over, abandon a transfer, set the transfer's slot to 0 and
//     clear both calibrations;
//   - signalStartedCalibration / signalFinishedCalibration (base): the data scan switches its
//     calibration step off and on with them; every finish re-evaluates the range match
//     (signalUpdatedRangeMatches), as does every change of the scan range while the class is active.
// GUI thread only.

#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/VNA/cal/oneportcorrection.h"
#include "core/services/VNA/cal/tscangeometry.h"
#include "core/services/VR/cal/evrcalibrationtype.h"
#include "core/services/VNA/avnacalibration.h"

#include <QMetaObject>
#include <QVector>

#include <complex>

namespace ZData {
namespace VR {

class SVRDataScan;
namespace CAL {
class VRCalibAdjust;
class VRCalibData;
class VRCalibFormatter;
class VRCalibStore;
class VRCalibTransfer;
} // namespace CAL

class SVRCalibration : public ZData::VNA::AVNACalibration, public ZCore::TSingleton<SVRCalibration>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRCalibration>;

public:
    QString tag() const override { return QStringLiteral("SVRCalibration"); }

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void setBandwidthIdx(quint8 index) { applyBandwidthIdx(index); }

    // The procedure (see above).
    void setupCalibration(CAL::EVRCalibrationType type);
    void removeCalibration(CAL::EVRCalibrationType type);
    void resetCalibration();
    // True when the file was accepted (its take-over follows at the end of the running iteration).
    bool readCalibrationFile(const QString& path);
    // True when the file was written.
    bool saveCalibrationFile(const QString& path);
    void restoreLastUsedCalibFile();
    void recordLastUsedCalibFile(const QString& path);
    // The standard being measured (1, 2 or 4), 0 while none is.
    quint8 getCalibratingType() const { return _calibrating_type; }

    // Corrects count points of data from start_idx in place with the current calibration, point t
    // lying at the scan range's start + t·step.
    void applyCalibration(QVector<ZData::TScanPoint>& data, int start_idx, int count);
    // The same over a given scan geometry.
    void applyCalibration(QVector<ZData::TScanPoint>& data, const VNA::CAL::TScanGeometry& scan, int start_idx,
                          int count);
    // Error terms at freq_hz from the measured standards and the kit in use (ideal standards
    // without one): e00, e11 and delta_e = e00·e11 - e10e01 (also returned). A singular system gives
    // e00 = e11 = 0, delta_e = -1, which leave a corrected value as measured.
    std::complex<double> computeErrorTerms(const std::complex<float>& short_m, const std::complex<float>& open_m,
                                           const std::complex<float>& load_m, std::complex<double>& e00,
                                           std::complex<double>& e11, std::complex<double>& delta_e,
                                           float freq_hz) const;

    // Appends everything besides the points that the correction's result depends on (calibration
    // revision and range, scan geometry, boundary list, kit coefficients): equal keys and equal
    // points give equal corrected points, so a processor may correct only the points that changed.
    void appendCorrectionKey(QByteArray& key) const;

    CAL::VRCalibAdjust* getCalibAdjust() const { return _calib_adjust; }
    CAL::VRCalibFormatter* getCalibFormatter() const { return _calib_formatter; }
    CAL::VRCalibStore* getCalibStore() const { return _calib_store; }
    CAL::VRCalibTransfer* getCalibTransfer() const { return _calib_transfer; }
    CAL::VRCalibData* getCalibData() const { return _calib_data; }
    CAL::VRCalibData* getFactoryCalibData() const { return _factory_calib_data; }
    // Frequencies (Hz) across which calibration data is not interpolated.
    const QVector<quint64>& getInterpBoundaries() const { return _interp_boundaries_hz; }

    SVRDataScan* getDataScan() const { return _vr_ds; }

public slots:
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotFailedRequestCalibData();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();
    void slotPostDeviceStartup();
    void slotScanProcessedScanRange();
    void slotSerialPortClosed();
    void slotRangeUpdated() override;
    void slotParsedScanChannelData(uint start_idx, ushort length);
    void slotProcessedLastSlice();

protected:
    ZData::DS::ARangeSliced* scanRange() const override;
    void setCalibDataBandwidthIdx(quint8 idx) override;

private:
    SVRCalibration();
    ~SVRCalibration() override = default;

    // The data scan's range as the correction reads it; false while there is none.
    bool scanGeometry(VNA::CAL::TScanGeometry& geometry) const;
    void startCalibration();
    void finishCalibration();
    void autoSaveCalibration();
    void takeOverLoadedCalibration();
    // Factory data of one standard (or all three with FULL) into the current calibration, at its
    // frequencies.
    void copyFactory(CAL::EVRCalibrationType type);
    // Ends a measurement without storing it, cancels a pending take-over, abandons a transfer.
    void cancelPendingWork();

    SVRDataScan* _vr_ds = nullptr;
    CAL::VRCalibAdjust* _calib_adjust = nullptr;
    CAL::VRCalibFormatter* _calib_formatter = nullptr;
    CAL::VRCalibStore* _calib_store = nullptr;
    CAL::VRCalibTransfer* _calib_transfer = nullptr;
    CAL::VRCalibData* _calib_data = nullptr;
    CAL::VRCalibData* _factory_calib_data = nullptr;
    quint8 _calibrating_type = 0;
    QVector<quint64> _interp_boundaries_hz;
    bool _last_file_restored = false;
    bool _file_read_failed = false;

    CAL::VRCalibData* _loaded_calib_data = nullptr; // read from a file, waiting for its take-over
    QMetaObject::Connection _take_over_connection;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;

    VNA::CAL::OnePortCorrection _correction{QStringLiteral("SVRCalibration")};
};

} // namespace VR
} // namespace ZData
