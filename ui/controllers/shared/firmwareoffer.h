#pragma once

// Controller::Shared::FirmwareOffer — what the device page makes of the server's answer to an
// actual-version request, and how it shows a device id. No widgets, no state: the page paints and
// enables its buttons from the result.
//
//   UNPARSABLE              the text is not "major.minor.patch": "N/A", check on, update off, no box
//   NOT_OFFERED             a valid version, not newer and not forced: check on, update off
//   OFFERED                 newer (numerically, field by field) or forced: check green, update on
//   OFFERED_BINARY_MISSING  offered, but the server has no image: check yellow, update red and off
//
// The force flag ("force_firmware_update") offers every valid version, newer or not.

#include "core/common/tversion.h"

#include <QString>

namespace Controller {
namespace Shared {
namespace FirmwareOffer {

enum class EResult
{
    UNPARSABLE,
    NOT_OFFERED,
    OFFERED,
    OFFERED_BINARY_MISSING
};

struct TDecision
{
    EResult result = EResult::UNPARSABLE;
    ZCommon::TVersion actual = ZCommon::TVersion::failed();

    bool isOffered() const { return result == EResult::OFFERED || result == EResult::OFFERED_BINARY_MISSING; }
    bool updateEnabled() const { return result == EResult::OFFERED; }
};

// A device version that failed to read is never older than anything: only the force flag offers.
TDecision evaluate(const QString& actual_version_text, const ZCommon::TVersion& device_version, bool force,
                   bool binary_missing);

// The id as the id button shows it: a line break after the last "-", or in front without one.
QString deviceIdButtonText(const QString& device_id);

} // namespace FirmwareOffer
} // namespace Shared
} // namespace Controller
