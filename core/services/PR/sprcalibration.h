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
//     processed sweep, in place, points [start_idx, start_idx + count).
// Settings: group "Calibration" of the PR profile.

#include "core/common/isettingsrestorable.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/PR/prtypes.h"
#include "core/services/abstract/ascalibration.h"

#include <QVector>

namespace TolvexTest {
class PRCalibrationPeer;
} // namespace TolvexTest

namespace ZData {
namespace PR {

class SPRDataScan;

class SPRCalibration : public ZData::Abstract::ASCalibration,
                       public ZCore::TSingleton<SPRCalibration>,
                       public ZCore::ISettingsRestorable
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

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    // Keeps the low 8 bits of idx.
    void setBandwidthIdx(int idx);

    ECalibrationState getCalibState() const { return _calib_state; }

    // Correct count points of data from start_idx in place with the current calibration.
    void applyCalibrationS11(QVector<ZData::TScanPoint>& data, int start_idx, int count);
    void applyCalibrationS21(QVector<ZData::TScanPoint>& data, int start_idx, int count);

    SPRDataScan* getDataScan() const { return _pr_ds; }

signals:
    void signalChangedBandwidthIdx(int new_index);
    void signalFinishedCalibType(int calib_type);
    void signalUpdatedRangeMatches();

private:
    SPRCalibration();
    ~SPRCalibration() override = default;

    void setCalibState(ECalibrationState state) { _calib_state = state; }

    SPRDataScan* _pr_ds = nullptr;
    quint8 _bandwidth_idx = 0;
    ECalibrationState _calib_state = ECalibrationState::Idle;
};

} // namespace PR
} // namespace ZData
