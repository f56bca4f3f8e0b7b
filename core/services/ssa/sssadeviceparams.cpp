/*
 * Implements the SSA hooks of the range device-parameters service. It owns three parsers, which
 * createOwnParsers and deleteOwnParsers make and free together. parseOwn sends each option hash to
 * the parser that fills the matching member.
 */
#include "core/services/ssa/sssadeviceparams.h"

#include "core/common/zassert.h"
#include "core/services/abstract/dpparsepc.h"
#include "core/services/abstract/dpparseresult.h"
#include "core/services/abstract/dpparserfi.h"
#include "core/services/abstract/dpparserfo.h"

namespace ZData {
namespace SSA {

SSSADeviceParams::SSSADeviceParams()
{
    // Virtual calls made from within this constructor already dispatch to this class's overrides.
    unloadResources();
}

SSSADeviceParams::~SSSADeviceParams()
{
    deleteOwnParsers();
}

void SSSADeviceParams::createOwnParsers()
{
    _p_pc = new ZData::DP::DPParsePC();
    _p_rfi = new ZData::DP::DPParseRFI();
    _p_rfo = new ZData::DP::DPParseRFO();
}

void SSSADeviceParams::deleteOwnParsers()
{
    // Each pointer is reset after its delete, so a second call (an unload, then the destructor)
    // deletes nothing twice.
    delete _p_pc;
    _p_pc = nullptr;
    delete _p_rfi;
    _p_rfi = nullptr;
    delete _p_rfo;
    _p_rfo = nullptr;
}

void SSSADeviceParams::clearOwnData()
{
    // Resetting the optional leaves getMaxSlicePoints empty, so readers see "not reported" instead
    // of a stale count.
    _max_slice_points.reset();
    _rf_inputs.clear();
    _rf_outputs.clear();
    _rf_input_ports.clear();
}

ZData::TOptionParseResult SSSADeviceParams::parseOwn(uint hash, const QVector<QStringRef>& values)
{
    switch (hash) {
    case uint(ZData::EDeviceOptions::MAX_SLICE_POINTS):
        Z_ASSERT((_p_pc) != nullptr);
        // If the parser is missing, the assert flags it and the option fails instead of
        // dereferencing null; the same holds for the cases below.
        return _p_pc ? _p_pc->parse(values, _max_slice_points) : ZData::DP::parseFailed();
    case uint(ZData::EDeviceOptions::RF_INPUT):
        Z_ASSERT((_p_rfi) != nullptr);
        return _p_rfi ? _p_rfi->parse(values, _rf_inputs) : ZData::DP::parseFailed();
    case uint(ZData::EDeviceOptions::RF_OUTPUT):
        Z_ASSERT((_p_rfo) != nullptr);
        return _p_rfo ? _p_rfo->parse(values, _rf_outputs) : ZData::DP::parseFailed();
    case RF_INPUT_PORTS_OPTION:
        // The ports' list has the RF inputs' format; listeners see RF_INPUT.
        Z_ASSERT((_p_rfi) != nullptr);
        return _p_rfi ? _p_rfi->parse(values, _rf_input_ports) : ZData::DP::parseFailed();
    default:
        return ZData::DP::parseFailed();
    }
}

} // namespace SSA
} // namespace ZData
