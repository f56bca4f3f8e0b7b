#pragma once

// Calibration service of the VNA_PR class.
//
// What the rest of the PR class relies on:
//   - getBandwidthIdx(): the bandwidth index every scan request carries (group "Calibration",
//     key "bandwidth_idx"); setBandwidthIdx() stores it and emits signalChangedBandwidthIdx;
//   - getCalibState(): the data scan queues no request while the state is Failed (unless a
//     calibration sweep runs) and resumes after signalFinishedCalibration only on Success;
//   - signalStartedCalibration / signalFinishedCalibration (base) bracket a calibration: the data
//     scan bypasses its pipelines and accumulators in between;
//   - applyCalibrationS11/S21(): the correction the data scan's calibration step runs on every
//     processed sweep, in place, points [start_idx, start_idx + count) (PRCalibCorrection with the
//     current calibration, the scan range, the band edges and the kit in use);
//   - while loaded it owns the formatter, store, read-back, kit manager, the current and the factory
//     calibration (getters are null while unloaded).
// The procedure (sweeps of one part, validation with factory fallback, files, restore at start-up)
// is in sprcalibration_procedure.cpp and sprcalibration_startup.cpp.
// Settings: group "Calibration" of the PR profile.

#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/PR/cal/prcalibcorrection.h"
#include "core/services/PR/prtypes.h"
#include "core/services/VNA/avnacalibration.h"

#include <QMetaObject>
#include <QVector>

class QTimer;

namespace TolvexTest {
class PRCalibrationPeer;
} // namespace TolvexTest

namespace ZData {
namespace PR {

class SPRDataScan;
namespace CAL {
class PRCalibAdjust;
class PRCalibData;
class PRCalibFormatter;
class PRCalibStore;
class PRCalibTransfer;
} // namespace CAL

class SPRCalibration : public ZData::VNA::AVNACalibration, public ZCore::TSingleton<SPRCalibration>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRCalibration>;
    friend class TolvexTest::PRCalibrationPeer;

public:
    // Value 1 is not used.
    enum class ECalibrationState : qint32 {
        Idle = 0,
        Success = 2,
        Failed = 3,
    };
    Q_ENUM(ECalibrationState)

    QString tag() const override { return QStringLiteral("SPRCalibration"); }

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Keeps the low 8 bits of idx; the current calibration takes it too.
    void setBandwidthIdx(int idx);

    ECalibrationState getCalibState() const { return _calib_state; }

    CAL::PRCalibAdjust* getCalibAdjust() const { return _calib_adjust; }
    CAL::PRCalibFormatter* getCalibFormatter() const { return _calib_formatter; }
    CAL::PRCalibStore* getCalibStore() const { return _calib_store; }
    CAL::PRCalibTransfer* getCalibTransfer() const { return _calib_transfer; }
    CAL::PRCalibData* getCalibData() const { return _calib_data; }
    CAL::PRCalibData* getFactoryCalibData() const { return _factory_calib_data; }
    const QVector<quint64>& getBandEdges() const { return _band_edges; }
    // Band edges (Hz) of a device type: 23, 100 and 107 have theirs, any other none.
    static QVector<quint64> bandEdgesOf(quint16 device_type);

    // Measures one part over the scan range (0 -> OPEN, above 7 -> THROUGH; combined parts refused).
    void setupCalibration(CAL::EPRCalibrationType type);
    // Puts the parts type names back to their factory data.
    void removeCalibration(CAL::EPRCalibrationType type);
    void resetCalibration();
    void finishCalibration();
    void readCalibrationFile(const QString& path);
    void saveCalibrationFile(const QString& path);
    void restoreLastUsedCalibFile();

    // Correct count points of data from start_idx in place with the current calibration.
    void applyCalibrationS11(QVector<ZData::TScanPoint>& data, int start_idx, int count);
    void applyCalibrationS21(QVector<ZData::TScanPoint>& data, int start_idx, int count);

    // Appends everything besides the points that the correction's result depends on (calibration
    // revision and ranges, scan geometry, band edges, kit coefficients): equal keys and equal points
    // give equal corrected points, so a processor may correct only the points that changed.
    void appendCorrectionKey(QByteArray& key) const;

    SPRDataScan* getDataScan() const { return _pr_ds; }

public slots:
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotFailedRequestCalibData();
    void slotPostDeviceStartup();
    void slotScanProcessedScanRange();
    void slotSerialPortClosed();
    void slotRangeUpdated() override;
    void slotParsedScanChannelData(ZData::PR::EPRScanChannels target_channel_, uint start_idx, ushort length);
    void slotProcessedLastSlice();

protected:
    ZData::DS::ARangeSliced* scanRange() const override;
    void setCalibDataBandwidthIdx(quint8 idx) override;

private:
    SPRCalibration();
    ~SPRCalibration() override = default;

    void setCalibState(ECalibrationState state) { _calib_state = state; }
    void startCalibration();
    void autoSaveCalibration();
    void setLastUsedCalibFile(const QString& path);
    void takeOverLoadedCalibration();
    bool validateCalibration() const;
    void copyFactory(CAL::EPRCalibrationType type);
    // Pending restore retries and file take-overs are dropped (their loaded data freed).
    void cancelPendingWork();
    bool scanGeometry(CAL::TPRScanGeometry& geometry) const;

    SPRDataScan* _pr_ds = nullptr;
    CAL::PRCalibAdjust* _calib_adjust = nullptr;
    CAL::PRCalibFormatter* _calib_formatter = nullptr;
    CAL::PRCalibStore* _calib_store = nullptr;
    CAL::PRCalibTransfer* _calib_transfer = nullptr;
    CAL::PRCalibData* _calib_data = nullptr;
    CAL::PRCalibData* _factory_calib_data = nullptr;
    quint8 _calibrating_type = 0;
    EPRScanChannels _stored_active_channel = EPRScanChannels::S11;
    QVector<quint64> _band_edges;
    bool _last_calib_restored = false;
    bool _discared_last_used_calib_file = false;
    bool _scan_range_processed = false; // the data scan applied the instrument's range this connection
    ECalibrationState _calib_state = ECalibrationState::Idle;
    qint32 _restore_attempt = 0;
    qint32 _restore_max_attempts = 3;
    qint32 _restore_retry_delay_ms = 2000;

    CAL::PRCalibCorrection _correction;
    CAL::PRCalibData* _loaded_calib_data = nullptr; // read from a file, waiting for its take-over
    QMetaObject::Connection _take_over_connection;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;
    QTimer* _restore_timer = nullptr;
};

} // namespace PR
} // namespace ZData
