#pragma once

// Payloads of the notifications of category UI (ZCore::NM::ZNotification::ECategory::UI). They are
// declared here, in core, because senders below the UI layer (the SSA data-scan service) post them;
// the main window and the pages receive them.
//
//   subtopic 0  UIUpdateChartArrange  the chart area is to apply the arrangement at `index` of the
//                                     active UI preset's arrangement list

#include "core/managers/nm/znotification.h"

#include <QtGlobal>

namespace UI {
namespace Ntf {

struct UIUpdateChartArrange
{
    quint32 index = 0;
};

// The key under which UIUpdateChartArrange travels.
inline ZCore::NM::ZNotification uiUpdateChartArrangeKey()
{
    return ZCore::NM::ZNotification(ZCore::NM::ZNotification::ECategory::UI, 0);
}

} // namespace Ntf
} // namespace UI
