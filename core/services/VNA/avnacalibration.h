#pragma once

// What the calibration services of the vector classes (PR, VR) share:
//   - the bandwidth index every scan request carries, kept in the "Calibration" group of the
//     class's profile (key "bandwidth_idx", default 0; a restore keeps the low 8 bits), given to
//     the current calibration too (setCalibDataBandwidthIdx) and announced with
//     signalChangedBandwidthIdx, also when it did not change;
//   - the range match: while the class is active (from the configurator's signalPostChangedPreset
//     to its signalChangingPreset) every change of the scan range runs slotRangeUpdated, which
//     re-evaluates the match and emits signalUpdatedRangeMatches;
//   - signalFinishedCalibType(type) at the end of a standard's sweep.
// A class connects the configurator's and the settings manager's signals to these slots in its
// loadConnections and drops _range_connection in its unloadConnections.
// GUI thread only.

#include "core/common/isettingsrestorable.h"
#include "core/services/abstract/ascalibration.h"

#include <QMetaObject>
#include <QString>

namespace ZData {
namespace DS {
class ARangeSliced;
}
namespace VNA {

class AVNACalibration : public ZData::Abstract::ASCalibration, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }

public slots:
    void slotChangingAppPreset();
    void slotPostChangedAppPreset();
    virtual void slotRangeUpdated() = 0;

signals:
    void signalChangedBandwidthIdx(int new_index);
    void signalFinishedCalibType(int calib_type);
    void signalUpdatedRangeMatches();

protected:
    // The data scan's range; null while there is none.
    virtual ZData::DS::ARangeSliced* scanRange() const = 0;
    // The current calibration takes the index (nothing while unloaded).
    virtual void setCalibDataBandwidthIdx(quint8 idx) = 0;
    // Stores idx, gives it to the current calibration and emits signalChangedBandwidthIdx.
    void applyBandwidthIdx(quint8 idx);
    // The id of the connected instrument (the key of the calibration table).
    static QString connectedDeviceId();

    quint8 _bandwidth_idx = 0;
    QMetaObject::Connection _range_connection;
};

} // namespace VNA
} // namespace ZData
