/*
 * Holds the five role services of one device class and runs their load and unload in a fixed
 * order. Every check goes through the warning-only assertion. A null service is therefore logged
 * once at construction and again on each load and unload, and the remaining services still run.
 */
#include "core/configurator/appconfigpreset.h"

#include "core/common/zassert.h"
#include "core/services/abstract/ascalibration.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/abstract/asdeviceparams.h"
#include "core/services/abstract/assettingsupgrader.h"
#include "core/services/abstract/astraces.h"

namespace ZCore {

// A missing service is reported and skipped; a failed load or unload is reported and the next
// service still runs.
#define Z_PRESET_STEP(member, call)                                                               \
    do {                                                                                          \
        Z_ASSERT((member) != nullptr);                                                            \
        if (member) {                                                                             \
            Z_ASSERT(member->call());                                                             \
        }                                                                                         \
    } while (false)

AppConfigPreset::AppConfigPreset(ZData::Abstract::ASCalibration* cb,
                                 ZData::Abstract::ASDataScan* ds,
                                 ZData::Abstract::ASDeviceParams* dp,
                                 ZCore::Abstract::ASSettingsUpgrader* su,
                                 ZData::Abstract::ASTraces* tr)
    : _cb(cb), _ds(ds), _dp(dp), _su(su), _tr(tr)
{
    // Null pointers are stored as given, so the getters can return null.
    Z_ASSERT((_cb) != nullptr);
    Z_ASSERT((_ds) != nullptr);
    Z_ASSERT((_dp) != nullptr);
    Z_ASSERT((_su) != nullptr);
    Z_ASSERT((_tr) != nullptr);
}

void AppConfigPreset::load()
{
    // The call sits inside Z_ASSERT and is always evaluated. A false result only logs a warning
    // and does not stop the later steps.
    Z_PRESET_STEP(_cb, load);
    Z_PRESET_STEP(_ds, load);
    Z_PRESET_STEP(_dp, load);
    Z_PRESET_STEP(_su, load);
    Z_PRESET_STEP(_tr, load);
}

void AppConfigPreset::unload()
{
    // Unload uses the same order as load, not the reverse, so traces are unloaded last.
    Z_PRESET_STEP(_cb, unload);
    Z_PRESET_STEP(_ds, unload);
    Z_PRESET_STEP(_dp, unload);
    Z_PRESET_STEP(_su, unload);
    Z_PRESET_STEP(_tr, unload);
}

#undef Z_PRESET_STEP

} // namespace ZCore
