#include "core/services/VNA/ascandeviceparams.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparsepr.h"
#include "core/services/abstract/dpparsesr.h"

#include <QDebug>

namespace ZData {
namespace VNA {

AScanDeviceParams::~AScanDeviceParams()
{
    deleteParsers();
}

void AScanDeviceParams::deleteParsers()
{
    delete _p_sr;
    _p_sr = nullptr;
    delete _p_pr;
    _p_pr = nullptr;
    delete _p_bw;
    _p_bw = nullptr;
}

void AScanDeviceParams::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    deleteParsers();
    _p_sr = new ZData::DP::DPParseSR();
    _p_pr = new ZData::DP::DPParsePR();
    _p_bw = new ZData::DP::DPParseBW();
}

void AScanDeviceParams::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    deleteParsers();
    clearData();
}

void AScanDeviceParams::clearData()
{
    qDebug().noquote() << tag() << ">> clearData..";
    _scan_range_min.reset();
    _scan_range_max.reset();
    _presets_count.reset();
    _bandwidths.clear();
}

ZData::TOptionParseResult AScanDeviceParams::parse(const QStringRef& key, const QVector<QStringRef>& values)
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

} // namespace VNA
} // namespace ZData
