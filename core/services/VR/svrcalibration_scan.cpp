/*
 * Turns the data scan's range into the inputs of the one-port correction. scanGeometry copies the
 * start, stop, step and point count. appendCorrectionKey writes every input of the correction
 * other than the points as raw bytes into a key, so two keys compare equal only when all those
 * inputs match. The bytes are each value's in-memory representation, so a key is meant for
 * comparison inside one running process.
 */
#include "core/services/VR/svrcalibration.h"

#include "core/common/zassert.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

namespace ZData {
namespace VR {

namespace {

// Appends the object's bytes as they are, which is meaningful only for trivially copyable values
// such as integers and doubles.
template <typename T>
void appendRaw(QByteArray& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

} // namespace

bool SVRCalibration::scanGeometry(VNA::CAL::TScanGeometry& geometry) const
{
    DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    geometry.start_hz = scan_range->getStart().toHz();
    geometry.stop_hz = scan_range->getStop().toHz();
    geometry.step_hz = scan_range->getStep().toHz();
    geometry.points = scan_range->getPoints();
    return true;
}

void SVRCalibration::appendCorrectionKey(QByteArray& key) const
{
    // With no record the revision is written as 0 and the range is left out entirely.
    appendRaw(key, _calib_data ? _calib_data->revision() : quint64(0));
    if (_calib_data) {
        const CAL::TVRCalibRange& range = _calib_data->getRange();
        appendRaw(key, range.start_hz);
        appendRaw(key, range.stop_hz);
        appendRaw(key, range.step_hz);
        appendRaw(key, range.points);
    }
    DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    if (scan_range) {
        appendRaw(key, scan_range->getStart().toHz());
        appendRaw(key, scan_range->getStop().toHz());
        appendRaw(key, scan_range->getStep().toHz());
        appendRaw(key, scan_range->getPoints());
    }
    // The list length is written first, so lists of different lengths cannot produce the same byte
    // sequence.
    appendRaw(key, _interp_boundaries_hz.size());
    for (const quint64 boundary : _interp_boundaries_hz)
        appendRaw(key, boundary);
    const CAL::TVRCalibKit* kit =
        (_calib_adjust && _calib_adjust->isCalibKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // The marker separates "no kit" from any kit, whatever its coefficients are.
    key.append(kit ? 'K' : '-');
    if (kit) {
        for (const double v : {kit->short_l0, kit->short_l1, kit->short_l2, kit->short_l3, kit->short_offset_delay,
                               kit->open_c0, kit->open_c1, kit->open_c2, kit->open_c3, kit->open_offset_delay,
                               kit->load_resistance, kit->load_inductance, kit->load_offset_delay})
            appendRaw(key, v);
    }
}

} // namespace VR
} // namespace ZData
