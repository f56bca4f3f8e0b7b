#pragma once

// The SSA trace holder's side of the files: a new holder refreshed from the trace-holder buffer, and
// saving a holder (see ssatracesfile.h; a holder without a bandwidth takes range FIRST's). A holder
// file is the SSA trace text of the hold curve at the moment of writing.
//
// The traces service owns one formatter while it is loaded. Returned holders belong to the caller.

#include "core/common/itaggable.h"

#include <QString>

namespace ZData {
namespace SSA {

class SSSADeviceParams;

namespace TrM {

class ISSATracesFillStrat;
class SSATraceData;
class SSATraceHolderData;

namespace Formats {
class SSATracesHolderFormatStratS11Text;
} // namespace Formats

class SSATracesHolderFormatter : public ZCore::ITaggable
{
public:
    explicit SSATracesHolderFormatter(SSSADeviceParams* ssa_dp);
    ~SSATracesHolderFormatter() override;
    SSATracesHolderFormatter(const SSATracesHolderFormatter&) = delete;
    SSATracesHolderFormatter& operator=(const SSATracesHolderFormatter&) = delete;

    QString tag() const override;

    // A new holder, refreshed once; null without the data scan or range FIRST.
    SSATraceHolderData* createTraceHolderData();
    bool saveTraceHolderData(SSATraceData* holder, const QString& path);
    // Writes the hold curve of this moment (a temporary holder, not the stored one).
    bool saveTraceHolderFile(const QString& path);

private:
    SSSADeviceParams* _ssa_dp = nullptr;
    ISSATracesFillStrat* _fill_strat = nullptr;
    Formats::SSATracesHolderFormatStratS11Text* _format_strat = nullptr;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
