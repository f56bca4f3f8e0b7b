/*
 * Device-parameters base for classes that report a scan range. It owns the scan-range and
 * bandwidth parsers, which are created on load and deleted on unload. parse() dispatches on the
 * key's hash to those parsers, or to the subclass through parseOwn. The subclass hooks
 * createOwnParsers, deleteOwnParsers and clearOwnData extend the same life cycle.
 */
#include "core/services/abstract/asrangedeviceparams.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparseresult.h"
#include "core/services/abstract/dpparsesr.h"

#include <QDebug>

namespace ZData {
namespace Abstract {

bool toScanLimits(const QString& log_tag, const std::optional<quint64>& low, const std::optional<quint64>& high,
                  ZCommon::TFrequency& min, ZCommon::TFrequency& max)
{
    // Returns false when either bound is missing. An inverted pair is warned about. In both cases
    // min and max are left unchanged.
    if (!low.has_value() || !high.has_value())
        return false;
    if (*low > *high) {
        qWarning().noquote() << log_tag
                             << QStringLiteral(">> ignoring device scan range, lowest %1 Hz is above highest %2 Hz")
                                    .arg(*low)
                                    .arg(*high);
        return false;
    }
    min = ZCommon::TFrequency::fromHz(double(*low));
    max = ZCommon::TFrequency::fromHz(double(*high));
    return true;
}

ASRangeDeviceParams::~ASRangeDeviceParams()
{
    delete _p_sr;
    delete _p_bw;
}

void ASRangeDeviceParams::deleteParsers()
{
    delete _p_sr;
    _p_sr = nullptr;
    delete _p_bw;
    _p_bw = nullptr;
    deleteOwnParsers();
}

void ASRangeDeviceParams::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Deleting first means a repeat after a failed load replaces the parsers instead of leaking
    // them.
    deleteParsers();
    _p_sr = new ZData::DP::DPParseSR();
    _p_bw = new ZData::DP::DPParseBW();
    createOwnParsers();
}

void ASRangeDeviceParams::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    deleteParsers();
    // Unloading also forgets every parsed value, so a later load starts without stale options.
    clearData();
}

void ASRangeDeviceParams::clearData()
{
    qDebug().noquote() << tag() << ">> clearData..";
    _scan_range_min.reset();
    _scan_range_max.reset();
    _bandwidths.clear();
    clearOwnData();
}

ZData::TOptionParseResult ASRangeDeviceParams::parse(const QStringRef& key, const QVector<QStringRef>& values)
{
    // An empty key fails before hashing.
    if (key.isEmpty())
        return ZData::DP::parseFailed();

    const uint hash = Utility::ZString::hashStringRef(key);
    switch (hash) {
    case uint(ZData::EDeviceOptions::BANDWIDTH):
        // Before load, or after unload, the parser is null. The assert fires in debug builds, and
        // otherwise the option fails.
        Z_ASSERT((_p_bw) != nullptr);
        return _p_bw ? _p_bw->parse(values, _bandwidths) : ZData::DP::parseFailed();
    case uint(ZData::EDeviceOptions::SCAN_RANGE):
        Z_ASSERT((_p_sr) != nullptr);
        return _p_sr ? _p_sr->parse(values, _scan_range_min, _scan_range_max) : ZData::DP::parseFailed();
    default:
        // Every other key goes to the subclass, which receives only the hash.
        return parseOwn(hash, values);
    }
}

ZData::TOptionParseResult ASRangeDeviceParams::parseOwn(uint hash, const QVector<QStringRef>& values)
{
    // The base version rejects every key, so an option that no class handles reports failure.
    Q_UNUSED(hash)
    Q_UNUSED(values)
    return ZData::DP::parseFailed();
}

} // namespace Abstract
} // namespace ZData
