#pragma once

// Payloads of the mark-coupling notifications of the vector chart views (category CHARTS). Marks of
// the same index on different views of one class are coupled through the bus alone; the views never
// know each other. Each class instantiates the payloads over its own mark and store types (PR:
// prmarkntf.h, VR: vrmarkntf.h), so a listener tells its own class's payloads from another class's
// by type (ZCore::TSome::holds) and ignores the others.
//
//   subtopic 0  sync chained list request  a store just switched on asks for the coupled indices;
//                                          the first store that receives it answers for all
//   subtopic 1  set chained mode           couple or uncouple an index on every switched-on store
//   subtopic 2  chain move                 a coupled mark moved (or answers, or overrides a move)
//   subtopic 3  sync position request      a coupled mark asks for the chain's position
//
// The poster builds the payload, wraps it in a ZCore::TSome and notifies; all receivers of one call
// share that object, in subscription order, and may write into it (is_handled, chained_idxs).

#include "core/managers/nm/znotification.h"

#include <QSet>
#include <QtGlobal>

namespace ZChart {
namespace Abstract {
namespace MarkNtf {

enum class EMarkSubtopic : quint8 { SYNC_CHAINED_LIST = 0, SET_CHAINED_MODE = 1, CHAIN_MOVE = 2, SYNC_POS = 3 };

inline ZCore::NM::ZNotification markKey(EMarkSubtopic subtopic)
{
    return ZCore::NM::ZNotification(ZCore::NM::ZNotification::ECategory::CHARTS, quint64(subtopic));
}

template <typename Store>
struct TSyncChainedListRequest
{
    Store* sender = nullptr;
    bool is_handled = false;
    QSet<quint16> chained_idxs;
};

// The store type only tells the classes' messages apart.
template <typename Store>
struct TSetChainedMode
{
    quint16 mark_index = 0;
    bool is_chained = false;
};

template <typename Mark>
struct TChainMove
{
    Mark* mark = nullptr;
    // The mover's position as a fraction of its own range.
    double rel_pos = 0.0;
    bool is_handled = false;
};

template <typename Mark>
struct TSyncPosRequest
{
    Mark* mark = nullptr;
    bool is_handled = false;
};

} // namespace MarkNtf
} // namespace Abstract
} // namespace ZChart
