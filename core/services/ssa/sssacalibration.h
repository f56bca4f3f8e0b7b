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
//
// Recording (setupCalibration, normally right after the data scan rewound range FIRST, paused):
// the table is cleared, FIRST is rewound when its walk is not at its first slice, and the paused
// scan resumes. Every slice of FIRST the data scan parses is copied into the table at its indexes;
// slices of other ranges are ignored. The first end of FIRST reported once every index
// 0..points - 1 of FIRST was written since the table was last cleared ends the recording: the
// table is calibrated and signalFinishedCalibration follows. A closed link clears the table but
// keeps the recording, which then completes on the next full pass; removeCalibration, a new
// setupCalibration and unloading end it. The table's generation changes with every clear and every
// recorded slice (the pipeline step's state key).

#include "core/common/tsingleton.h"
#include "core/services/abstract/ascalibration.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QMetaObject>
#include <QVector>

#include <bitset>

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

    // Announces the start (signalStartedCalibration), then startCalibration.
    void setupCalibration();
    // Clears the table and records the next full pass of range FIRST (see above).
    void startCalibration();
    // Clears the table (a recording in progress ends) and announces the calibration finished.
    void removeCalibration();
    void finishCalibration();
    // False while unloaded.
    bool isCalibrated() const;
    // points[i].level -= level[i] for i in [start, start + count), within the points and the table.
    void applyCalibration(QVector<DS::SSAScanPoint>& points, quint16 start, quint16 count) const;
    // The table (null while unloaded).
    const TCalibData* getCalibData() const { return _calib_data; }
    // Changes with every clear, load, unload and recorded slice of the table.
    quint32 getTableGeneration() const { return _generation; }
    bool isRecording() const { return bool(_parsed_connection); }

public slots:
    void slotSerialPortClosed();
    void slotParsedScanRangeData(ZData::SSA::ESSARangeNo range_no, quint16 start_idx, quint16 slice_length);
    void slotProcessedLastRangeSlice(ZData::SSA::ESSARangeNo range_no);

protected:
    SSSADataScan* dataScan() const { return _ssa_ds; }
    TCalibData* calibData() { return _calib_data; }
    void clearTable();

private:
    // Drops the two data-scan connections of a recording.
    void stopRecording();
    // True when every index 0..points - 1 of range FIRST was written since the last clear.
    bool isRecordingComplete() const;

    SSSACalibration();
    ~SSSACalibration() override;

    SSSADataScan* _ssa_ds = nullptr;
    TCalibData* _calib_data = nullptr;
    // The indexes written since the last clear.
    std::bitset<TABLE_SIZE> _written;
    quint32 _generation = 0;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;
};

} // namespace SSA
} // namespace ZData
