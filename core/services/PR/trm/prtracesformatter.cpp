/*
 * Binds each trace-file suffix to a pair of strategies, one that fills a new trace from the
 * current sweep and one that writes or reads the file, and drives the create, save and load paths
 * through them. saveCurrentScanToFile checks the suffix, builds a trace through the fill strategy,
 * saves it through saveTraceData and deletes it again. saveTraceData picks the format strategy by
 * the path's suffix and checks that every channel it writes holds points. It then lets the base's
 * writeTraceFile run the strategy's save and trims the trace with fitToFile. loadTraceData opens
 * the file through the base, picks the strategy the same way and reads a new trace. The formatter
 * owns every strategy in both maps.
 */
#include "core/services/PR/trm/prtracesformatter.h"

#include "core/common/zassert.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/trm/fill/prtracesfillstrats11.h"
#include "core/services/PR/trm/fill/prtracesfillstrats21.h"
#include "core/services/PR/trm/formats/prtracesformatstrats11text.h"
#include "core/services/PR/trm/formats/prtracesformatstrats21text.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace ZData {
namespace PR {
namespace TrM {

PRTracesFormatter::PRTracesFormatter(SPRCalibration* pr_calib, SPRDataScan* pr_ds, SPRDeviceParams* pr_dp,
                                     SPRTraces* pr_traces)
    : AVNATracesFormatter(pr_ds, pr_dp), _pr_calib(pr_calib), _pr_ds(pr_ds), _pr_dp(pr_dp), _pr_traces(pr_traces)
{
    // All four services are asserted at construction, yet createTraceData and bandwidthIdx still
    // test their pointers before use.
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_pr_dp) != nullptr);
    Z_ASSERT((_pr_traces) != nullptr);

    // Both maps carry the same three keys, so a suffix accepted by getFormatStrat in
    // saveCurrentScanToFile also finds a fill strategy in createTraceData. The single-channel
    // classes serve "s1p" and "s21p", told apart by the channel number passed in.
    _fill_strats.insert(QStringLiteral("s1p"), new Fill::PRTracesFillStratS11(1));
    _fill_strats.insert(QStringLiteral("s2p"), new Fill::PRTracesFillStratS21());
    _fill_strats.insert(QStringLiteral("s21p"), new Fill::PRTracesFillStratS11(2));
    _format_strats.insert(QStringLiteral("s1p"), new Formats::PRTracesFormatStratS11Text(1));
    _format_strats.insert(QStringLiteral("s2p"), new Formats::PRTracesFormatStratS21Text());
    _format_strats.insert(QStringLiteral("s21p"), new Formats::PRTracesFormatStratS11Text(2));
}

PRTracesFormatter::~PRTracesFormatter()
{
    // Only the strategy objects are deleted; the maps keep stale pointers but are destroyed right
    // after.
    qDeleteAll(_fill_strats);
    qDeleteAll(_format_strats);
}

QString PRTracesFormatter::tag() const
{
    return QStringLiteral("PRTracesFormatter");
}

QString PRTracesFormatter::getSuffix(EPRScanChannels channel)
{
    switch (channel) {
    case EPRScanChannels::S11_S21:
        return QStringLiteral("s2p");
    case EPRScanChannels::S11:
        return QStringLiteral("s1p");
    case EPRScanChannels::S21:
        return QStringLiteral("s21p");
    }
    // Reached only for a value outside the three cases; the empty suffix finds no fill strategy,
    // so createTraceData returns null.
    return QString();
}

IPRTracesFormatStrat* PRTracesFormatter::getFormatStrat(const QString& path) const
{
    // QFileInfo::suffix is the text after the last dot, so "scan.v2.s2p" gives "s2p". A path
    // without a dot gives an empty suffix and null.
    return _format_strats.value(QFileInfo(path).suffix(), nullptr);
}

IPRTracesFillStrat* PRTracesFormatter::getFillStrat(const QString& suffix) const
{
    return _fill_strats.value(suffix, nullptr);
}

PRTraceData* PRTracesFormatter::createTraceData(const QString& suffix)
{
    IPRTracesFillStrat* fill_strat = getFillStrat(suffix);
    Z_ASSERT((fill_strat) != nullptr);
    if (!fill_strat)
        return nullptr;

    // Asserted and tested again, so a missing range yields null instead of a trace of garbage
    // size.
    const DS::PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return nullptr;

    qInfo().noquote() << tag() << ">> creating new trace data..";
    // A negative point count is lifted to 0 before the unsigned cast; otherwise -1 would become
    // 4294967295 points.
    auto* trace = new PRTraceData(quint32(qMax(0, scan_range->getPoints())), scan_range->getStart(),
                                  scan_range->getStop());
    // The base stamps the trace only after the strategy has filled its points.
    fill_strat->fill(trace);
    stampMeasurement(trace);
    return trace;
}

PRTraceData* PRTracesFormatter::createTraceData(EPRScanChannels channel)
{
    return createTraceData(getSuffix(channel));
}

int PRTracesFormatter::bandwidthIdx() const
{
    // -1 without a calibration; otherwise the 8-bit index, 0 to 255.
    return _pr_calib ? int(_pr_calib->getBandwidthIdx()) : -1;
}

bool PRTracesFormatter::saveTraceData(PRTraceData* trace, const QString& path)
{
    Z_ASSERT((trace) != nullptr);
    if (!trace)
        return false;

    IPRTracesFormatStrat* format_strat = getFormatStrat(path);
    if (!format_strat) {
        showBox(qtTrId("nb_err_trace_save_unsupported_file_format") + path);
        return false;
    }

    // Every channel the format writes must hold points; "s2p" needs both S11 and S21, and one
    // empty channel stops the save before the file is touched.
    for (EPRScanChannels channel : format_strat->getChannels()) {
        if (trace->isChannelEmpty(channel)) {
            qWarning().noquote() << tag() << ">> trace holds no points for channel " + EnumPrinter::toString(channel);
            return false;
        }
    }

    Z_ASSERT((_pr_dp) != nullptr);
    // The strategy's save is handed to the base as the writer of the opened device, so opening and
    // committing the file stay in the base.
    if (!writeTraceFile(trace, path, [&](QIODevice* device) { format_strat->save(trace, device); }))
        return false;
    // Runs only after a successful write, so a failed save leaves the trace as it was.
    format_strat->fitToFile(trace);
    return true;
}

bool PRTracesFormatter::saveCurrentScanToFile(const QString& path)
{
    // Checked before the trace is built, so an unknown suffix costs no fill work.
    if (!getFormatStrat(path)) {
        showBox(qtTrId("nb_err_trace_save_unsupported_file_format") + path);
        return false;
    }
    PRTraceData* trace = createTraceData(QFileInfo(path).suffix());
    if (!trace)
        return false;
    const bool saved = saveTraceData(trace, path);
    // The temporary trace is deleted whether or not the save succeeded.
    delete trace;
    return saved;
}

PRTraceData* PRTracesFormatter::loadTraceData(const QString& path)
{
    QFile file;
    // The file is opened before the format check, so an unreadable path is reported even when its
    // suffix is unknown.
    if (!openTraceFile(file, path))
        return nullptr;

    IPRTracesFormatStrat* format_strat = getFormatStrat(path);
    if (!format_strat) {
        showBox(qtTrId("nb_err_trace_open_unsupported_file_format") + path);
        return nullptr;
    }

    qInfo().noquote() << tag() << ">> loading trace data from: " + path;
    PRTraceData* trace = format_strat->load(&file);
    // Only a successfully read trace is bound to its path.
    if (trace)
        trace->setFile(path);
    return trace;
}

} // namespace TrM
} // namespace PR
} // namespace ZData
