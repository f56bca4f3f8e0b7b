#pragma once

#include <QIODevice>

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibData;

// One PR calibration file format.
class IPRCalibFormatStrat
{
public:
    virtual ~IPRCalibFormatStrat() = default;
    // Writes data to an open device; false (after telling the user) when nothing usable was written.
    virtual bool write(QIODevice* device, const PRCalibData* data) = 0;
    // A new calibration read from an open device (owned by the caller), or null after telling the
    // user why.
    virtual PRCalibData* read(QIODevice* device) = 0;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
