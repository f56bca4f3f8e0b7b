#pragma once

// Calibration service of the SSA class: keeps one through measurement (the levels of a sweep with
// the generator's output connected straight to the analyser's input) as the through table, from
// which the processing pipeline normalises later sweeps of range FIRST (applyCalibration: level
// minus the table's level, index by index). The table exists while the service is loaded; it is
// never stored, and a closed link (serial or TCP) clears it.
//
// signalStartedCalibration / signalFinishedCalibration bracket a calibration; removeCalibration
// clears the table and also ends with signalFinishedCalibration. The data scan bypasses its
// pipeline between the two and re-enables the normalisation after. GUI thread only.

#include "core/common/tsingleton.h"
#include "core/services/abstract/ascalibration.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QVector>

namespace ZData {
namespace SSA {

class SSSADataScan;

class SSSACalibration : public ZData::Abstract::ASCalibration, public ZCore::TSingleton<SSSACalibration>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSACalibration>;

public:
    // The table's size: the points of the largest range.
    static constexpr int TABLE_SIZE = 1000;

    // The through table.
    struct TCalibData
    {
        bool calibrated = false;
        float levels[TABLE_SIZE] = {};
    };

    QString tag() const override { return QStringLiteral("SSSACalibration"); }

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Clears the table and announces the (removed) calibration finished.
    void removeCalibration();
    void finishCalibration();
    // False while unloaded.
    bool isCalibrated() const;
    // points[i].level -= level[i] for i in [start, start + count), within the points and the table.
    void applyCalibration(QVector<DS::SSAScanPoint>& points, quint16 start, quint16 count) const;
    // The table (null while unloaded).
    const TCalibData* getCalibData() const { return _calib_data; }

public slots:
    void slotSerialPortClosed();

protected:
    SSSADataScan* dataScan() const { return _ssa_ds; }
    TCalibData* calibData() { return _calib_data; }
    void clearTable();

private:
    SSSACalibration();
    ~SSSACalibration() override;

    SSSADataScan* _ssa_ds = nullptr;
    TCalibData* _calib_data = nullptr;
};

} // namespace SSA
} // namespace ZData
