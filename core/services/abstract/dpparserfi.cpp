/*
 * Fills the RF input list from option RFI through the shared port reader.
 */
#include "core/services/abstract/dpparserfi.h"

#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace DP {

TOptionParseResult DPParseRFI::parse(const QVector<QStringRef>& values,
                                     QVector<qint8>& rf_inputs) const
{
    if (values.isEmpty())
        return parseFailed();
    // For example, "300" is kept as 300 & 0xFF = 44. A bad value empties the list.
    if (!parseRfPorts(values, rf_inputs))
        return parseFailed();
    return parseSucceeded(EDeviceOptions::RF_INPUT);
}

} // namespace DP
} // namespace ZData
