/*
 * Implements one VR calibration record. It holds three fixed-size arrays for OPEN, SHORT and LOAD,
 * reached through standardIndexOf, and a range whose cursor hands out transfer parts. It also
 * holds the VCO object, the type bits and the loaded source, which is either a slot or a file
 * name, never both. Operations that change the arrays or the range call touch(), which draws a
 * fresh number from one counter shared by every record, so a holder of onePortView() can compare
 * revision to notice a change.
 */
#include "core/services/VR/cal/vrcalibdata.h"

#include "core/common/tscanpoint.h"
#include "core/common/zassert.h"
#include "core/services/VNA/cal/caliblookup.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace ZData {
namespace VR {
namespace CAL {

namespace {

// The counter is shared by all records and is atomic, so numbers stay distinct across records; the
// first call returns 1, so a constructed record never has revision 0.
quint64 nextRevision()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

// Maps a type to its place in _standards; FULL or any other value gives -1, which callers treat as
// no array.
int standardIndexOf(EVRCalibrationType type)
{
    switch (type) {
    case EVRCalibrationType::OPEN:
        return 0;
    case EVRCalibrationType::SHORT:
        return 1;
    case EVRCalibrationType::LOAD:
        return 2;
    default:
        return -1;
    }
}

} // namespace

VRCalibData::VRCalibData() : _version(QStringLiteral("1.0.0"))
{
    // Counter 0 counts one reply per read part and counter 1 three, one per standard written for
    // each part; these are the same counts the device transfer resets to.
    _part_counters[0].setCount(1);
    _part_counters[1].setCount(3);
    for (TStandard& standard : _standards)
        standard.fill({0.0f, 0.0f});
    touch();
}

void VRCalibData::touch()
{
    _revision = nextRevision();
}

// ---- ACalibData ----

void VRCalibData::clear()
{
    resetTransferCursor();
    clearData();
    _range.reset();
    _vco.resetTransferCursor();
    _vco.clearData();
    _bandwidth_idx = 0;
    // Needed again because the range and VCO were reset after clearData's own touch().
    touch();
}

void VRCalibData::resetTransferCursor()
{
    _range.resetCursor();
}

void VRCalibData::clearData()
{
    _calib_type = 0;
    for (TStandard& standard : _standards)
        standard.fill({0.0f, 0.0f});
    _loaded_file_name = QString();
    _loaded_slot = -1;
    touch();
}

// ---- copy ----

void VRCalibData::copyStandard(const VRCalibData& src, int idx, const QVector<quint64>& band_edges)
{
    const TVRCalibRange& theirs = src._range;
    // held is how many entries the lookup counts for this record's own range; only those are
    // written.
    const int held = VNA::CAL::CalibLookup::heldPoints(_range);
    std::complex<float>* dst = _standards[size_t(idx)].data();
    const std::complex<float>* from = src._standards[size_t(idx)].data();
    // With the same start, stop and points the entries line up index for index, so a plain copy
    // suffices.
    if (_range.start_hz == theirs.start_hz && _range.stop_hz == theirs.stop_hz && _range.points == theirs.points) {
        std::copy(from, from + held, dst);
        return;
    }
    // Other frequencies: each entry takes src's value at its own frequency.
    const VNA::CAL::TScanGeometry at{double(_range.start_hz), double(_range.stop_hz), double(_range.step_hz),
                                     int(_range.points)};
    // Entry i's frequency comes from this record's geometry and is looked up in src's array along
    // src's range, so ranges with different steps still map point by point.
    for (int i = 0; i < held; ++i)
        dst[i] = VNA::CAL::CalibLookup::valueAt(from, theirs, VNA::CAL::CalibLookup::scanFrequency(at, i),
                                                band_edges);
}

void VRCalibData::copyFrom(const VRCalibData& src, EVRCalibrationType type, const QVector<quint64>& band_edges)
{
    // Copying from itself changes nothing, so it returns without touching the revision.
    if (&src == this)
        return;
    const int idx = standardIndexOf(type);
    if (idx >= 0) {
        // Adopting src's range makes both ranges equal, so copyStandard takes the plain index
        // copy; FULL below does the same for all three.
        if (_range.isEmpty())
            _range = src._range;
        copyStandard(src, idx, band_edges);
    } else if (type == EVRCalibrationType::FULL) {
        _range = src._range;
        _vco = src._vco;
        for (int i = 0; i < 3; ++i)
            copyStandard(src, i, band_edges);
    } else {
        // Unknown types leave the record and its revision as they were.
        return;
    }
    touch();
}

// ---- type bits ----

bool VRCalibData::hasCalibrationType(EVRCalibrationType type) const
{
    // True only when every bit of type is set, so a multi-bit type such as FULL needs all of its
    // standards; the bit helpers here leave the revision alone.
    return (quint8(type) & _calib_type) == quint8(type);
}

void VRCalibData::addCalibrationType(EVRCalibrationType type)
{
    _calib_type = quint8(_calib_type | quint8(type));
}

void VRCalibData::removeCalibrationType(EVRCalibrationType type)
{
    _calib_type = quint8(_calib_type & ~quint8(type));
}

// ---- range ----

void VRCalibData::initRange(quint64 start_hz, quint64 stop_hz, quint16 points)
{
    _range.init(start_hz, stop_hz, points);
    touch();
}

void VRCalibData::nextTransferPart(quint16& start_idx, quint16& length, quint16 part_size)
{
    start_idx = _range.transfer_cursor;
    quint16 end = quint16(start_idx + part_size);
    // With 250 points and parts of 100, the calls give (0,100), (100,100) and (200,50); after
    // that, start is 250 and length 0.
    if (end >= _range.points)
        end = _range.points;
    _range.transfer_cursor = end;
    length = quint16(end - start_idx);
}

// ---- source ----

void VRCalibData::clearLoadedSource()
{
    _loaded_file_name = QString();
    _loaded_slot = -1;
}

void VRCalibData::setLoadedFile(const QFile& file)
{
    setLoadedFileName(QFileInfo(file.fileName()).fileName());
}

void VRCalibData::setLoadedFileName(const QString& name)
{
    // A file name and a slot exclude each other: setting one clears the other.
    _loaded_file_name = name;
    _loaded_slot = -1;
}

void VRCalibData::setLoadedSlot(int slot)
{
    _loaded_file_name = QString();
    _loaded_slot = slot;
}

QString VRCalibData::displayName() const
{
    // A slot of 0 or below falls through to the file name.
    if (_loaded_slot >= 1)
        return qtTrId("nb_calib_loaded_slot") + QString::number(_loaded_slot);
    if (!_loaded_file_name.isEmpty())
        return _loaded_file_name;
    return qtTrId("nb_calib_loaded_none");
}

QString VRCalibData::toString() const
{
    return QStringLiteral("bw idx: %1, calib type: %2\n")
               .arg(_bandwidth_idx)
               .arg(EnumPrinter::toString(static_cast<EVRCalibrationType>(_calib_type)))
        + QStringLiteral("calib range: ") + _range.toString() + QLatin1Char('\n');
}

// ---- standard arrays ----

std::complex<float>* VRCalibData::standardArray(EVRCalibrationType type)
{
    const int idx = standardIndexOf(type);
    return idx < 0 ? nullptr : _standards[size_t(idx)].data();
}

const std::complex<float>* VRCalibData::getStandardData(EVRCalibrationType type) const
{
    return const_cast<VRCalibData*>(this)->standardArray(type);
}

void VRCalibData::setStandardData(EVRCalibrationType type, const QVector<ZData::TScanPoint>& points)
{
    std::complex<float>* data_arr = standardArray(type);
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr)
        return;
    // Entries past n keep their previous values; points beyond the capacity are ignored.
    const int n = std::min(points.size(), STANDARD_POINTS_CAPACITY);
    for (int i = 0; i < n; ++i)
        data_arr[i] = points[i].value;
    addCalibrationType(type);
    touch();
}

void VRCalibData::setStandardDataPart(EVRCalibrationType type, const QVector<ZData::TScanPoint>& points,
                                      quint16 start_idx, quint16 length)
{
    std::complex<float>* data_arr = standardArray(type);
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr || length == 0)
        return;
    // Bounded by length, the points given and the room left after start_idx: start 990 and length
    // 20 with a capacity of 1000 writes 10 entries, and a start at or past the capacity writes
    // none.
    const int n = std::min({int(length), points.size(), STANDARD_POINTS_CAPACITY - int(start_idx)});
    for (int k = 0; k < n; ++k)
        data_arr[start_idx + k] = points[k].value;
    touch();
}

void VRCalibData::clearStandardData(EVRCalibrationType type)
{
    std::complex<float>* data_arr = standardArray(type);
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr)
        return;
    std::fill(data_arr, data_arr + STANDARD_POINTS_CAPACITY, std::complex<float>(0.0f, 0.0f));
    removeCalibrationType(type);
    touch();
}

void VRCalibData::setStandardValue(EVRCalibrationType type, int index, std::complex<float> value)
{
    std::complex<float>* data_arr = standardArray(type);
    if (!data_arr || index < 0 || index >= STANDARD_POINTS_CAPACITY)
        return;
    data_arr[index] = value;
    touch();
}

void VRCalibData::readStandardsPart(QDataStream& stream, quint16 start_idx, quint16 length)
{
    Z_ASSERT((start_idx+length) <= _range.getPoints());
    for (int i = 0; i < length; ++i) {
        float v[6] = {};
        for (float& x : v)
            stream >> x;
        const int at = int(start_idx) + i;
        // The point's six floats are already consumed, so dropping it keeps the stream aligned for
        // the next point.
        if (at >= STANDARD_POINTS_CAPACITY)
            continue;
        _standards[0][size_t(at)] = {v[0], v[1]};
        _standards[1][size_t(at)] = {v[2], v[3]};
        _standards[2][size_t(at)] = {v[4], v[5]};
    }
    touch();
}

void VRCalibData::writeStandardPart(QDataStream& stream, quint16 start_idx, quint16 length,
                                    EVRCalibrationType type) const
{
    const std::complex<float>* data_arr = getStandardData(type);
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr)
        return;
    for (int i = 0; i < length; ++i) {
        const int at = int(start_idx) + i;
        // Entries past the array still write two floats, so the payload always holds 2·length
        // floats.
        const std::complex<float> v = at < STANDARD_POINTS_CAPACITY ? data_arr[at] : std::complex<float>();
        stream << v.real() << v.imag();
    }
}

VNA::CAL::TOnePortView VRCalibData::onePortView() const
{
    // The view points into this record's arrays and range, so it is valid only while the record
    // lives; revision lets the reader tell whether the contents changed since it last looked.
    VNA::CAL::TOnePortView view;
    view.range = &_range;
    view.open = _standards[0].data();
    view.short_ = _standards[1].data();
    view.load = _standards[2].data();
    view.revision = _revision;
    return view;
}

} // namespace CAL
} // namespace VR
} // namespace ZData
