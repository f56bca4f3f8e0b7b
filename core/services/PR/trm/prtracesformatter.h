#pragma once

// The PR trace files: binds each suffix to a fill strategy (a new trace from the current sweep)
// and a format strategy (write and read a file).
//
//   "s1p"   S11 alone       fill S11 (channel 1)   format S11 text (channel 1)
//   "s21p"  S21 alone       fill S11 (channel 2)   format S11 text (channel 2)
//   "s2p"   S11 and S21     fill S21               format S21 text
//
// Suffixes are matched exactly and case-sensitively ("S1P" is not "s1p").
//
// Saving refuses, before any file is created or an existing one is touched: an unknown suffix
// (warning box), a format channel the trace holds no point for (warning), and a trace without a
// bandwidth of its own while the instrument's bandwidth list is empty or the calibration's index lies
// outside it (warning, AVNATracesFormatter). Files are written whole or not at all (QSaveFile); a
// written trace drops what its file does not hold and is bound to the file.
//
// A trace keeps the reference resistance and bandwidth it was made with: createTraceData takes the
// effective reference resistance and the current bandwidth, readers take the file's; a save fills in
// the current values only for a trace without them (0).
//
// The traces service owns one formatter while it is loaded. Returned traces belong to the caller.

#include "core/services/PR/prtypes.h"
#include "core/services/VNA/trm/avnatracesformatter.h"

#include <QMap>
#include <QString>

namespace ZData {
namespace PR {

class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
class SPRTraces;

namespace TrM {

class IPRTracesFillStrat;
class IPRTracesFormatStrat;
class PRTraceData;

class PRTracesFormatter : public ZData::VNA::TrM::AVNATracesFormatter
{
public:
    PRTracesFormatter(SPRCalibration* pr_calib, SPRDataScan* pr_ds, SPRDeviceParams* pr_dp, SPRTraces* pr_traces);
    ~PRTracesFormatter() override;

    QString tag() const override;

    // "s2p", "s1p", "s21p" for both channels, S11, S21.
    static QString getSuffix(EPRScanChannels channel);
    IPRTracesFormatStrat* getFormatStrat(const QString& path) const;
    IPRTracesFillStrat* getFillStrat(const QString& suffix) const;

    // A new trace of the current sweep in the suffix's layout; null for an unknown suffix or
    // without a scan range.
    PRTraceData* createTraceData(const QString& suffix);
    PRTraceData* createTraceData(EPRScanChannels channel);

    // Writes the trace to path in the format of its suffix; false when refused or not written.
    bool saveTraceData(PRTraceData* trace, const QString& path);
    // Writes the current sweep to path in the format of its suffix.
    bool saveCurrentScanToFile(const QString& path);
    // A new trace read from path, bound to it; null (reported) when it cannot be read.
    PRTraceData* loadTraceData(const QString& path);

protected:
    int bandwidthIdx() const override;

private:
    SPRCalibration* _pr_calib;
    SPRDataScan* _pr_ds;
    SPRDeviceParams* _pr_dp;
    SPRTraces* _pr_traces;
    QMap<QString, IPRTracesFillStrat*> _fill_strats;
    QMap<QString, IPRTracesFormatStrat*> _format_strats;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
