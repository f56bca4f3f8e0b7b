/*
 * Builds an SSA trace holder from range FIRST of the SSA data scan and writes holders as text. The
 * constructor creates a fill strategy and a text format strategy, which the formatter owns and
 * deletes. createTraceHolderData sizes a holder from the range's points, start and stop, then
 * fills it once. saveTraceHolderData hands the writing to saveTraceToFile with range FIRST, a log
 * prefix and a callback into the format strategy. saveTraceHolderFile chains the two around a
 * temporary holder.
 */
#include "core/services/ssa/trm/ssatracesholderformatter.h"

#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/trm/fill/ssatracesfillstrats11.h"
#include "core/services/ssa/trm/formats/ssatracesholderformatstrats11text.h"
#include "core/services/ssa/trm/ssadatascanlookup.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracesfile.h"

#include <QDebug>

namespace ZData {
namespace SSA {
namespace TrM {

SSATracesHolderFormatter::SSATracesHolderFormatter(SSSADeviceParams* ssa_dp) : _ssa_dp(ssa_dp)
{
    Z_ASSERT((ssa_dp) != nullptr);
    // Copying is deleted, so each strategy is deleted exactly once, in the destructor.
    _fill_strat = new Fill::SSATracesFillStratS11();
    _format_strat = new Formats::SSATracesHolderFormatStratS11Text();
}

SSATracesHolderFormatter::~SSATracesHolderFormatter()
{
    delete _fill_strat;
    delete _format_strat;
}

QString SSATracesHolderFormatter::tag() const
{
    return QStringLiteral("SSATracesHolderFormatter");
}

SSATraceHolderData* SSATracesHolderFormatter::createTraceHolderData()
{
    SSSADataScan* ssa_ds = findSSADataScan();
    const DS::SSARangeSliced* scan_range = ssa_ds ? ssa_ds->getScanRange(ESSARangeNo::FIRST) : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    // Kept after the assertion so that, when the assertion does not stop execution, callers get
    // null instead of a holder without a range.
    if (!scan_range)
        return nullptr;

    qInfo().noquote() << tag() << ">> creating new trace holder data..";
    auto* holder = new SSATraceHolderData(scan_range->getPoints(), scan_range->getStart(), scan_range->getStop());
    _fill_strat->fillHolder(holder);
    return holder;
}

bool SSATracesHolderFormatter::saveTraceHolderData(SSATraceData* holder, const QString& path)
{
    return saveTraceToFile(*this, _ssa_dp, holder, path, ESSARangeNo::FIRST,
                           QStringLiteral(">> saving trace holder data to: "),
                           [this, holder](QIODevice* device) { _format_strat->write(holder, device); });
}

bool SSATracesHolderFormatter::saveTraceHolderFile(const QString& path)
{
    SSATraceHolderData* holder = createTraceHolderData();
    if (!holder)
        return false;
    const bool saved = saveTraceHolderData(holder, path);
    delete holder;
    return saved;
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
