/*
 * Supplies a vector analyser trace formatter with the measurement state it stamps traces with and
 * the file handling around them. A subclass supplies bandwidthIdx. currentBandwidth looks that
 * index up in the device parameters' bandwidth list, and currentRefResist reads the data scan's
 * effective value. stampMeasurement sets both on a new trace. writeTraceFile fills in whichever is
 * still 0 before writing through QSaveFile, and openTraceFile opens an existing file for reading.
 */
#include "core/services/VNA/trm/avnatracesformatter.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/services/VNA/ascandeviceparams.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/abstract/atracedata.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace ZData {
namespace VNA {
namespace TrM {

AVNATracesFormatter::AVNATracesFormatter(AVNADataScan* data_scan, AScanDeviceParams* device_params)
    : _data_scan(data_scan), _device_params(device_params)
{
}

bool AVNATracesFormatter::currentBandwidth(quint32& bandwidth_hz) const
{
    const int idx = bandwidthIdx();
    if (!_device_params || idx < 0)
        return false;
    const QVector<float>& bandwidths = _device_params->getBandwidths();
    if (idx >= bandwidths.size())
        return false;
    const float value = bandwidths.at(idx);
    // Refuses values a quint32 cannot hold, including NaN and 2^32 and above; the cast below then
    // truncates, so 999.9 Hz gives 999.
    if (!std::isfinite(value) || value < 0.0f || value >= 4294967296.0f)
        return false;
    bandwidth_hz = quint32(value);
    return true;
}

quint16 AVNATracesFormatter::currentRefResist() const
{
    const float ohm = _data_scan ? _data_scan->getEffectiveRefResist() : 50.0f;
    // Truncated to whole ohm: 75.6 gives 75, while a value below 1, a value that is not finite or
    // a missing data scan gives 50.
    return (std::isfinite(ohm) && ohm >= 1.0f && ohm < 65536.0f) ? quint16(ohm) : quint16(50);
}

void AVNATracesFormatter::stampMeasurement(ZData::TrM::ATraceData* trace) const
{
    // 0 (no bandwidth known yet) is filled in on save.
    quint32 bandwidth_hz = 0;
    if (currentBandwidth(bandwidth_hz))
        trace->setBandwidth(bandwidth_hz);
    trace->setRefResist(currentRefResist());
}

void AVNATracesFormatter::showBox(const QString& text) const
{
    ZCore::Logger::execWarning(tag() + " >> " + text, nullptr);
}

bool AVNATracesFormatter::writeTraceFile(ZData::TrM::ATraceData* trace, const QString& path,
                                         const std::function<void(QIODevice*)>& write)
{
    // Filled in before writing so that whatever write reads from the trace already holds a
    // bandwidth and a reference resistance.
    if (trace->getBandwidth() == 0) {
        quint32 bandwidth_hz = 0;
        if (!currentBandwidth(bandwidth_hz)) {
            qWarning().noquote() << tag() << ">> failed to get BW values";
            return false;
        }
        trace->setBandwidth(bandwidth_hz);
    }
    if (trace->getRefResist() == 0)
        trace->setRefResist(currentRefResist());

    qInfo().noquote() << tag() << ">> saving trace data to: " + path;

    // Written whole or not at all: an existing file keeps its content until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showBox(qtTrId("nb_err_trace_cant_create_file").arg(path));
        return false;
    }
    write(&file);
    if (!file.commit()) {
        showBox(qtTrId("nb_err_trace_cant_create_file").arg(path));
        return false;
    }
    // Bound only after a successful commit, so a failed write leaves the trace's file as it was.
    trace->setFile(path);
    return true;
}

bool AVNATracesFormatter::openTraceFile(QFile& file, const QString& path)
{
    // A missing file is only logged, without the warning box that a file which cannot be opened
    // gets.
    if (!Utility::Path::isExistingFile(path)) {
        qWarning().noquote() << tag() + " >> " + "tried to open missing trace file: " + path;
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showBox(qtTrId("nb_err_trace_cant_open_file").arg(path));
        return false;
    }
    return true;
}

} // namespace TrM
} // namespace VNA
} // namespace ZData
