#pragma once

// Payloads of the mark-coupling notifications of the PR chart views (category CHARTS). Marks of the
// same index on different PR views are coupled through the bus alone; the views never know each other.
//
//   subtopic 0  MarkSyncChainedListRequest  a store just switched on asks for the coupled indices;
//                                           the first store that receives it answers for all
//   subtopic 1  MarkSetChainedMode          couple or uncouple an index on every switched-on store
//   subtopic 2  MarkChainMove               a coupled mark moved (or answers, or overrides a move)
//   subtopic 3  MarkSyncPosRequest          a coupled mark asks for the chain's position
//
// The poster builds the payload, wraps it in a ZCore::TSome and notifies; all receivers of one call
// share that object, in subscription order, and may write into it (is_handled, chained_idxs).

#include "core/managers/nm/znotification.h"

#include <QSet>
#include <QtGlobal>

namespace ZChart {
namespace PR {

class ZPRMark;
class ZPRMarksStore;

namespace Ntf {

enum class EMarkSubtopic : quint8 { SYNC_CHAINED_LIST = 0, SET_CHAINED_MODE = 1, CHAIN_MOVE = 2, SYNC_POS = 3 };

inline ZCore::NM::ZNotification markKey(EMarkSubtopic subtopic)
{
    return ZCore::NM::ZNotification(ZCore::NM::ZNotification::ECategory::CHARTS, quint64(subtopic));
}

struct MarkSyncChainedListRequest
{
    ZPRMarksStore* sender = nullptr;
    bool is_handled = false;
    QSet<quint16> chained_idxs;
};

struct MarkSetChainedMode
{
    quint16 mark_index = 0;
    bool is_chained = false;
};

struct MarkChainMove
{
    ZPRMark* mark = nullptr;
    // The mover's position as a fraction of its own range.
    double rel_pos = 0.0;
    bool is_handled = false;
};

struct MarkSyncPosRequest
{
    ZPRMark* mark = nullptr;
    bool is_handled = false;
};

} // namespace Ntf
} // namespace PR
} // namespace ZChart
