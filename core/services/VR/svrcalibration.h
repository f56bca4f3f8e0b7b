#pragma once

// Calibration service of the VNA_VR class (frame): the scan bandwidth index and the correction the
// data scan's calibration step runs.
//
//   - getBandwidthIdx(): the bandwidth index every scan request carries (group "Calibration", key
//     "bandwidth_idx", default 0); setBandwidthIdx() stores it and emits signalChangedBandwidthIdx,
//     also when the value did not change (no check against the instrument's bandwidth list);
//     restoreSettings keeps the low 8 bits of the stored value and emits the signal too;
//   - applyCalibration(): corrects count points from start_idx in place with the current
//     calibration; with no calibration data in place it leaves the points as they are;
//   - signalStartedCalibration / signalFinishedCalibration (base): the data scan switches its
//     calibration step off and on with them.
// GUI thread only.

#include "core/common/isettingsrestorable.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/abstract/ascalibration.h"

#include <QVector>

namespace ZData {
namespace VR {

class SVRDataScan;

class SVRCalibration : public ZData::Abstract::ASCalibration,
                       public ZCore::TSingleton<SVRCalibration>,
                       public ZCore::ISettingsRestorable
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRCalibration>;

public:
    QString tag() const override { return QStringLiteral("SVRCalibration"); }

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index);

    // Corrects count points of data from start_idx in place with the current calibration.
    void applyCalibration(QVector<ZData::TScanPoint>& data, int start_idx, int count);

    SVRDataScan* getDataScan() const { return _vr_ds; }

signals:
    void signalChangedBandwidthIdx(int new_index);

private:
    SVRCalibration();
    ~SVRCalibration() override = default;

    SVRDataScan* _vr_ds = nullptr;
    quint8 _bandwidth_idx = 0;
};

} // namespace VR
} // namespace ZData
