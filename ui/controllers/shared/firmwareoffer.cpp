/*
 * Turns the server's actual-version text into an offer decision, and formats a device id for its
 * button.
 */
#include "ui/controllers/shared/firmwareoffer.h"

namespace Controller {
namespace Shared {
namespace FirmwareOffer {

TDecision evaluate(const QString& actual_version_text, const ZCommon::TVersion& device_version, bool force,
                   bool binary_missing)
{
    TDecision decision;
    const ZCommon::TVersion actual(actual_version_text);
    // Unparsable text returns the default decision: UNPARSABLE, with a failed version.
    if (actual.isFailed())
        return decision;
    decision.actual = actual;
    // A failed device version never counts as older. For example, device version 1.4.0 with text
    // "1.3.9" and no force gives NOT_OFFERED.
    const bool newer = !device_version.isFailed() && actual > device_version;
    if (!newer && !force)
        decision.result = EResult::NOT_OFFERED;
    else
        decision.result = binary_missing ? EResult::OFFERED_BINARY_MISSING : EResult::OFFERED;
    return decision;
}

QString deviceIdButtonText(const QString& device_id)
{
    QString text = device_id;
    // For "ABC-123" the dash is at 3, which gives "ABC-\n123". With no dash, lastIndexOf returns
    // -1, so the break goes in at 0.
    const int dash = text.lastIndexOf(QLatin1Char('-'), -1, Qt::CaseSensitive);
    text.insert(dash + 1, QLatin1Char('\n'));
    return text;
}

} // namespace FirmwareOffer
} // namespace Shared
} // namespace Controller
