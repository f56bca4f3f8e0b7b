#pragma once

// Test access to the PR calibration service's state (the data scan's calibration gate follows it).

#include "core/services/PR/sprcalibration.h"

namespace TolvexTest {

class PRCalibrationPeer
{
public:
    static void setCalibState(ZData::PR::SPRCalibration::ECalibrationState state)
    {
        ZData::PR::SPRCalibration::instance().setCalibState(state);
    }
};

} // namespace TolvexTest
