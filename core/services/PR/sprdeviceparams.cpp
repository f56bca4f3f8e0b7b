#include "core/services/PR/sprdeviceparams.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparsepr.h"
#include "core/services/abstract/dpparsesr.h"

#include <QDebug>

namespace ZData {
namespace PR {

SPRDeviceParams::SPRDeviceParams()
{
    unloadResources();
}

SPRDeviceParams::~SPRDeviceParams()
{
    delete _p_sr;
    delete _p_pr;
    delete _p_bw;
}

void SPRDeviceParams::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    delete _p_sr;
    delete _p_pr;
    delete _p_bw;
    _p_sr = new ZData::DP::DPParseSR();
    _p_pr = new ZData::DP::DPParsePR();
    _p_bw = new ZData::DP::DPParseBW();
}

void SPRDeviceParams::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _p_sr;
    _p_sr = nullptr;
    delete _p_pr;
    _p_pr = nullptr;
    delete _p_bw;
    _p_bw = nullptr;
    clearData();
}

void SPRDeviceParams::clearData()
{
    qDebug().noquote() << tag() << ">> clearData..";
    _scan_range_min.reset();
    _scan_range_max.reset();
    _presets_count.reset();
    _bandwidths.clear();
}

ZData::TOptionParseResult SPRDeviceParams::parse(const QStringRef& key, const QVector<QStringRef>& values)
{
    const ZData::TOptionParseResult failed{ZData::EDeviceOptions(0), false};
    if (key.isEmpty())
        return failed;

    switch (Utility::ZString::hashStringRef(key)) {
    case uint(ZData::EDeviceOptions::BANDWIDTH):
        Z_ASSERT((_p_bw) != nullptr);
        return _p_bw ? _p_bw->parse(values, _bandwidths) : failed;
    case uint(ZData::EDeviceOptions::PRESETS_COUNT):
        Z_ASSERT((_p_pr) != nullptr);
        return _p_pr ? _p_pr->parse(values, _presets_count) : failed;
    case uint(ZData::EDeviceOptions::SCAN_RANGE):
        Z_ASSERT((_p_sr) != nullptr);
        return _p_sr ? _p_sr->parse(values, _scan_range_min, _scan_range_max) : failed;
    default:
        return failed;
    }
}

} // namespace PR
} // namespace ZData
