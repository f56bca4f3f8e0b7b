/*
 * Fills the RF output list from option RFO through the shared port reader.
 */
#include "core/services/abstract/dpparserfo.h"

#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace DP {

TOptionParseResult DPParseRFO::parse(const QVector<QStringRef>& values,
                                     QVector<qint8>& rf_outputs) const
{
    if (values.isEmpty())
        return parseFailed();
    // For example, "255" is kept as the signed index -1. A bad value empties the list.
    if (!parseRfPorts(values, rf_outputs))
        return parseFailed();
    return parseSucceeded(EDeviceOptions::RF_OUTPUT);
}

} // namespace DP
} // namespace ZData
