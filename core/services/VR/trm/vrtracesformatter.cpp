#include "core/services/VR/trm/vrtracesformatter.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/trm/fill/vrtracesfillstrats11.h"
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace ZData {
namespace VR {
namespace TrM {

VRTracesFormatter::VRTracesFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds, SVRDeviceParams* vr_dp,
                                     SVRTraces* vr_traces)
    : _vr_calib(vr_calib), _vr_ds(vr_ds), _vr_dp(vr_dp), _vr_traces(vr_traces)
{
    Z_ASSERT((vr_calib) != nullptr);
    Z_ASSERT((vr_ds) != nullptr);
    Z_ASSERT((vr_dp) != nullptr);
    Z_ASSERT((vr_traces) != nullptr);
    _fill_strat = new Fill::VRTracesFillStratS11();
    _format_strat = new Formats::VRTracesFormatStratS11Text();
}

VRTracesFormatter::~VRTracesFormatter()
{
    delete _fill_strat;
    delete _format_strat;
}

QString VRTracesFormatter::tag() const
{
    return QStringLiteral("VRTracesFormatter");
}

VRTraceData* VRTracesFormatter::createTraceData()
{
    const DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return nullptr;

    qInfo().noquote() << tag() << ">> creating new trace data..";
    auto* trace = new VRTraceData(quint32(qMax(0, scan_range->getPoints())), scan_range->getStart(),
                                  scan_range->getStop());
    _fill_strat->fill(trace);

    // The trace keeps the state it was measured in; 0 (no bandwidth known yet) is filled in on save.
    quint32 bandwidth_hz = 0;
    if (currentBandwidth(bandwidth_hz))
        trace->setBandwidth(bandwidth_hz);
    trace->setRefResist(currentRefResist());
    return trace;
}

bool VRTracesFormatter::currentBandwidth(quint32& bandwidth_hz) const
{
    if (!_vr_dp || !_vr_calib)
        return false;
    const QVector<float>& bandwidths = _vr_dp->getBandwidths();
    const int idx = int(_vr_calib->getBandwidthIdx());
    if (idx >= bandwidths.size())
        return false;
    const float value = bandwidths.at(idx);
    if (!std::isfinite(value) || value < 0.0f || value >= 4294967296.0f)
        return false;
    bandwidth_hz = quint32(value);
    return true;
}

quint16 VRTracesFormatter::currentRefResist() const
{
    const float ohm = _vr_ds ? _vr_ds->getEffectiveRefResist() : 50.0f;
    return (std::isfinite(ohm) && ohm >= 1.0f && ohm < 65536.0f) ? quint16(ohm) : quint16(50);
}

void VRTracesFormatter::showBox(const QString& text) const
{
    ZCore::Logger::execWarning(tag() + " >> " + text, nullptr);
}

bool VRTracesFormatter::save(VRTraceData* trace, const QString& path)
{
    if (!trace)
        return false;

    Z_ASSERT((_vr_dp) != nullptr);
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
    _format_strat->write(trace, &file);
    if (!file.commit()) {
        showBox(qtTrId("nb_err_trace_cant_create_file").arg(path));
        return false;
    }
    trace->setFile(path);
    return true;
}

bool VRTracesFormatter::saveCurrentScan(const QString& path)
{
    VRTraceData* trace = createTraceData();
    if (!trace)
        return false;
    const bool saved = save(trace, path);
    delete trace;
    return saved;
}

VRTraceData* VRTracesFormatter::load(const QString& path)
{
    if (!Utility::Path::isExistingFile(path)) {
        qWarning().noquote() << tag() + " >> " + "tried to open missing trace file: " + path;
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showBox(qtTrId("nb_err_trace_cant_open_file").arg(path));
        return nullptr;
    }
    qInfo().noquote() << tag() << ">> loading trace data from: " + path;
    VRTraceData* trace = _format_strat->read(&file);
    if (trace)
        trace->setFile(path);
    return trace;
}

} // namespace TrM
} // namespace VR
} // namespace ZData
