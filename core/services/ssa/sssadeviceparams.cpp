#include "core/services/ssa/sssadeviceparams.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparsepc.h"
#include "core/services/abstract/dpparserfi.h"
#include "core/services/abstract/dpparserfo.h"
#include "core/services/abstract/dpparsesr.h"

#include <QDebug>

namespace ZData {
namespace SSA {

SSSADeviceParams::SSSADeviceParams()
{
    unloadResources();
}

SSSADeviceParams::~SSSADeviceParams()
{
    deleteParsers();
}

void SSSADeviceParams::deleteParsers()
{
    delete _p_sr;
    _p_sr = nullptr;
    delete _p_pc;
    _p_pc = nullptr;
    delete _p_bw;
    _p_bw = nullptr;
    delete _p_rfi;
    _p_rfi = nullptr;
    delete _p_rfo;
    _p_rfo = nullptr;
}

void SSSADeviceParams::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    deleteParsers();
    _p_sr = new ZData::DP::DPParseSR();
    _p_pc = new ZData::DP::DPParsePC();
    _p_bw = new ZData::DP::DPParseBW();
    _p_rfi = new ZData::DP::DPParseRFI();
    _p_rfo = new ZData::DP::DPParseRFO();
}

void SSSADeviceParams::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    deleteParsers();
    clearData();
}

void SSSADeviceParams::clearData()
{
    qDebug().noquote() << tag() << ">> clearData..";
    _scan_range_min.reset();
    _scan_range_max.reset();
    _max_slice_points.reset();
    _bandwidths.clear();
    _rf_inputs.clear();
    _rf_outputs.clear();
    _rf_input_ports.clear();
}

ZData::TOptionParseResult SSSADeviceParams::parse(const QStringRef& key, const QVector<QStringRef>& values)
{
    const ZData::TOptionParseResult failed{ZData::EDeviceOptions(0), false};
    if (key.isEmpty())
        return failed;

    switch (Utility::ZString::hashStringRef(key)) {
    case uint(ZData::EDeviceOptions::BANDWIDTH):
        Z_ASSERT((_p_bw) != nullptr);
        return _p_bw ? _p_bw->parse(values, _bandwidths) : failed;
    case uint(ZData::EDeviceOptions::MAX_SLICE_POINTS):
        Z_ASSERT((_p_pc) != nullptr);
        return _p_pc ? _p_pc->parse(values, _max_slice_points) : failed;
    case uint(ZData::EDeviceOptions::SCAN_RANGE):
        Z_ASSERT((_p_sr) != nullptr);
        return _p_sr ? _p_sr->parse(values, _scan_range_min, _scan_range_max) : failed;
    case uint(ZData::EDeviceOptions::RF_INPUT):
        Z_ASSERT((_p_rfi) != nullptr);
        return _p_rfi ? _p_rfi->parse(values, _rf_inputs) : failed;
    case uint(ZData::EDeviceOptions::RF_OUTPUT):
        Z_ASSERT((_p_rfo) != nullptr);
        return _p_rfo ? _p_rfo->parse(values, _rf_outputs) : failed;
    case RF_INPUT_PORTS_OPTION:
        // The ports' list has the RF inputs' format; listeners see RF_INPUT.
        Z_ASSERT((_p_rfi) != nullptr);
        return _p_rfi ? _p_rfi->parse(values, _rf_input_ports) : failed;
    default:
        return failed;
    }
}

} // namespace SSA
} // namespace ZData
