/*
 * Adds the preset-count option to the range device parameters: the parser lives between the base's
 * create and delete hooks, and parseOwn routes only PRESETS_COUNT into the stored optional.
 */
#include "core/services/VNA/ascandeviceparams.h"

#include "core/common/zassert.h"
#include "core/services/abstract/dpparsepr.h"
#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace VNA {

AScanDeviceParams::~AScanDeviceParams()
{
    deleteOwnParsers();
}

void AScanDeviceParams::createOwnParsers()
{
    _p_pr = new ZData::DP::DPParsePR();
}

void AScanDeviceParams::deleteOwnParsers()
{
    // Nulling the pointer lets the destructor call this again after an unload without a double
    // delete.
    delete _p_pr;
    _p_pr = nullptr;
}

void AScanDeviceParams::clearOwnData()
{
    // Resetting makes getPresetsCount report no value until the next parse.
    _presets_count.reset();
}

ZData::TOptionParseResult AScanDeviceParams::parseOwn(uint hash, const QVector<QStringRef>& values)
{
    // Any other key fails here, leaving the stored count untouched.
    if (hash != uint(ZData::EDeviceOptions::PRESETS_COUNT))
        return ZData::DP::parseFailed();
    Z_ASSERT((_p_pr) != nullptr);
    return _p_pr ? _p_pr->parse(values, _presets_count) : ZData::DP::parseFailed();
}

} // namespace VNA
} // namespace ZData
