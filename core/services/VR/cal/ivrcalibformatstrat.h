#pragma once

#include "core/common/iformatscanreplybin.h"
#include "core/common/itaggable.h"

#include <QIODevice>

namespace ZData {
namespace VR {
namespace CAL {

class VRCalibData;

// One VR calibration file format; strategies carry no state.
class IVRCalibFormatStrat : public ZCore::IFormatScanReplyBin, public ZCore::ITaggable
{
public:
    ~IVRCalibFormatStrat() override = default;
    // Writes data to an open device; false (after telling the user) when nothing usable was written.
    virtual bool write(QIODevice* device, const VRCalibData* data) = 0;
    // A new calibration read from an open device (owned by the caller), or null after telling the
    // user why.
    virtual VRCalibData* read(QIODevice* device) = 0;
};

} // namespace CAL
} // namespace VR
} // namespace ZData
