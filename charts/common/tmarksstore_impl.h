/*
 * Implements the marks store's list rules, where each mark's index must equal its position in
 * _marks, and holds() enforces that before any select or remove. A mark enters only through
 * createMarkImpl, which appends it, connects its removal request and visibility signals to the
 * store, and selects it. selectMark moves the selection flag and the keyboard grab together. Every
 * removal goes through removeMarkImpl, which checks holds(), clears the selection, reference and
 * chain state, deletes the mark at once or later, and may reindex. Chained indices travel over
 * MNotify, and readStoreSettings ends by rebuilding all marks through restoreMarks.
 */
#pragma once

// The member definitions of ZChart::Abstract::TMarksStore. Included only by the source file of a
// class's marks store, which instantiates the template explicitly (its mark, view and store types
// are complete there).

#include "charts/common/settingsscalar.h"
#include "charts/common/tmarksstore.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/mnotify.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QGraphicsObject>
#include <QGraphicsScene>

#include <algorithm>

namespace ZChart {
namespace Abstract {

namespace MarksStoreDetail {

// Precision used for defaults and whenever the stored value is missing or outside 0..MAX_DECIMALS.
constexpr quint8 DEFAULT_DECIMALS = 2;
// Highest precision readStoreSettings accepts; a stored 12, for example, falls back to
// DEFAULT_DECIMALS.
constexpr quint8 MAX_DECIMALS = 9;

// The array key is built from the enum once, on first call, and shared by writeStoreSettings
// (remove and write) and restoreMarks (read).
inline const QString& marksKey()
{
    static const QString key = EnumPrinter::toString(ZCore::ESettingsGroups::Marks);
    return key;
}

// Each value is written next to a "_NOTE" key holding a readable explanation, so the settings file
// documents itself.
inline void writeDecimals(ZCore::ZSettings& settings, quint8 decimals)
{
    settings.setValue(QStringLiteral("marks_freq_decimal_precision_NOTE"),
                      QStringLiteral("Amount of digits after decimal point of frequency in marks table"));
    settings.setValue(QStringLiteral("marks_freq_decimal_precision"), decimals);
}

} // namespace MarksStoreDetail

// The view is asserted here and used unchecked by most members; reserving MAX_MARKS means appends
// up to the limit never reallocate.
template <typename D, typename M, typename V>
TMarksStore<D, M, V>::TMarksStore(V* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    _marks.reserve(MAX_MARKS);
}

// Selection and grab pointers are cleared first, and the list is copied and emptied before
// deleting, so nothing can reach a half-deleted mark through the store.
template <typename D, typename M, typename V>
TMarksStore<D, M, V>::~TMarksStore()
{
    _selected_mark = nullptr;
    _keyboard_grabber = nullptr;
    const QVector<M*> marks = _marks;
    _marks.clear();
    for (M* mark : marks) {
        // Blocked so the mark's destruction emits nothing, such as visibleChanged, into a store
        // that is itself being destroyed.
        mark->blockSignals(true);
        delete mark;
    }
}

// The mark's own index is the lookup: a mark reporting index 3 is held only if _marks[3] is that
// very pointer, so stale, foreign or null marks (null gives -1) all fail.
template <typename D, typename M, typename V>
bool TMarksStore<D, M, V>::holds(const M* mark) const
{
    const int i = mark ? mark->getIndex() : -1;
    return i >= 0 && i < _marks.size() && _marks.at(i) == mark;
}

template <typename D, typename M, typename V>
M* TMarksStore<D, M, V>::getMark(int idx) const
{
    // The assertion flags the bad index in debug builds, and the check below still returns null in
    // release builds.
    Z_ASSERT(idx >= 0 && idx < _marks.size());
    if (idx < 0 || idx >= _marks.size())
        return nullptr;
    return _marks.at(idx);
}

// Public entry that discards the pointer createMarkImpl returns.
template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::createMark(bool sync_chain, double target_x)
{
    createMarkImpl(sync_chain, target_x);
}

template <typename D, typename M, typename V>
M* TMarksStore<D, M, V>::createMarkImpl(bool sync_chain, double target_x)
{
    // Fullness is checked before anything is allocated, so a refused call leaves no partly built
    // mark.
    if (isFull()) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> tried to create mark by target value [%1], but repo is full")
                                    .arg(target_x, 0, 'f', 2);
        return nullptr;
    }
    if (!_chart_view)
        return nullptr;
    // The new index is the current count, so the appended mark's index equals its position and
    // holds() accepts it.
    const int index = _marks.size();
    auto* mark = new M(_chart_view);
    mark->setIndex(qint16(index));
    auto* state = mark->getState();
    const QVector<QColor>& colors = D::palette();
    // The palette colour is applied only when the palette covers this index and the mark does not
    // use custom outline colours; otherwise the mark keeps its own.
    if (index < colors.size() && !state->getUseCustomOutlineColors()) {
        state->_default_outline_color = colors.at(index);
        D::paintMark(mark, colors.at(index));
    }
    mark->setSeriesIdx(_chart_view->getTargetSeriesIdx(), false);
    // A target series that is not there (after the warning): the mark goes on the live series.
    if (!mark->getSourceStrategy())
        mark->setSeriesIdx(0, false);
    D::placeNewMark(mark, target_x);
    // New marks follow the store's visibility, including marks created while the store is hidden.
    mark->setVisible(_marks_visible);
    D::setMarkDecimals(mark, _marks_freq_decimal_precision);
    _marks.append(mark);
    // Both connections have self() as context, so the blanket disconnect in removeMarkImpl and
    // deleteAllMarks removes the visibility lambda too.
    QObject::connect(mark, &M::signalRequestingRemove, self(), &D::slotRequestingRemove);
    QObject::connect(mark, &QGraphicsObject::visibleChanged, self(), [this, mark]() { markVisibleChanged(mark); });
    // setRefMark gives every mark the same reference pointer, so copying the first mark's pointer
    // keeps the new mark in line; for the first mark it copies its own value.
    state->setRefMark(_marks.first()->getState()->getRefMark());
    if constexpr (D::CHAINED_MARKS) {
        // A mark created at an index already in the chained set joins the chain; with sync_chain
        // it also asks the chain for its position.
        if (_chained_idxs.contains(quint16(index))) {
            mark->setChained(true);
            if (sync_chain)
                mark->requestSyncPos();
        }
    } else {
        Q_UNUSED(sync_chain)
    }
    // Announced before selectMark, so listeners learn the index before signalSelectedMark arrives.
    emit self()->signalCreated(index);
    selectMark(mark);
    // Compared with == so the signal fires only on the step that fills the store.
    if (_marks.size() == MAX_MARKS)
        emit self()->signalBecameFull();
    return mark;
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removeMark(M* mark, bool reindex)
{
    removeMarkImpl(mark, reindex, false);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removeMarkImpl(M* mark, bool reindex, bool deferred)
{
    if (_marks.isEmpty()) {
        qWarning().noquote() << self()->tag() << ">> tried to remove mark from empty repo";
        return;
    }
    if (!mark) {
        qWarning().noquote() << self()->tag() << ">> tried to remove empty mark";
        return;
    }
    // Read before the holds() check so the refusal can log the index the mark claims.
    const int i = mark->getIndex();
    // Only the mark that sits at its own index here may go: a stale pointer or another view's mark
    // would otherwise take an innocent mark out of this store.
    if (!holds(mark)) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> refused to remove mark [%1]: it is not a mark of this repo").arg(i);
        return;
    }
    using ModType = decltype(mark->getModType());
    // Emitted while the mark is still in the list at position i.
    emit self()->signalRemoving(i);
    // Later marks shift down one position but keep their old indices until the reindex below;
    // removing index 2 of five leaves indices 3 and 4 at positions 2 and 3.
    _marks.removeAt(i);
    if (_selected_mark && _selected_mark->hasSameIndex(mark)) {
        releaseKeyboard();
        _selected_mark = nullptr;
    }
    // Removing the reference clears the reference pointer on every remaining mark and emits
    // signalRemovedRefMark.
    if (mark->getModType() == ModType::REFERENCE)
        setRefMark(mark, false);
    // Unchaining posts SET_CHAINED_MODE, so coupled views drop this index from their sets.
    if constexpr (D::CHAINED_MARKS) {
        if (mark->isChained())
            setMarkChained(mark, false);
    }

    if (_keyboard_grabber == mark)
        releaseKeyboard();
    // Cuts every connection from the mark to the store before it is destroyed or queued for
    // deletion.
    QObject::disconnect(mark, nullptr, self(), nullptr);
    // Deferred deletion keeps the mark alive while its own handler finishes, but hidden, out of
    // the scene and silent.
    if (deferred) {
        // The mark is still inside its own key handler: take it out of everything now and let the
        // event loop delete it once that handler has returned.
        mark->blockSignals(true);
        if constexpr (D::CHAINED_MARKS)
            mark->setChained(false);
        mark->hide();
        if (QGraphicsScene* scene = mark->scene())
            scene->removeItem(mark);
        mark->deleteLater();
    } else {
        delete mark;
    }

    // An empty store only reports that it is empty; nothing is left to select.
    if (_marks.isEmpty()) {
        emit self()->signalBecameEmpty();
        return;
    }
    // Without reindex the caller must renumber; removeMarksWhere does so once after all of its
    // removals.
    if (reindex) {
        for (int pos = 0; pos < _marks.size(); ++pos)
            _marks.at(pos)->setIndex(qint16(pos));
        renumberDeltas();
    }
    // Selects the mark just before the removed position, or position 0 when the first mark went;
    // removing index 3 selects position 2.
    selectMark(_marks.at(std::max(i - 1, 0)));
}

// Deletes the marks without any signals of the store's own; callers emit signalCleared and
// signalBecameEmpty. The chained set and the reference state are left untouched.
template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::deleteAllMarks()
{
    releaseKeyboard();
    _selected_mark = nullptr;
    const QVector<M*> marks = _marks;
    _marks.resize(0); // keeps the capacity
    for (M* mark : marks) {
        QObject::disconnect(mark, nullptr, self(), nullptr);
        delete mark;
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::clearMarks()
{
    deleteAllMarks();
    emit self()->signalCleared();
    emit self()->signalBecameEmpty();
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::grabKeyboardFor(M* mark)
{
    // Any earlier grab is dropped first, so at most one mark holds the keyboard.
    releaseKeyboard();
    // The scene refuses (with a warning) a grab by a hidden item; the mark grabs once it is shown.
    if (mark && mark->scene() && mark->isVisible()) {
        mark->grabKeyboard();
        _keyboard_grabber = mark;
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::releaseKeyboard()
{
    // Ungrabs only a grabber still in a scene and visible; a hidden item has already lost its grab
    // to the scene.
    if (_keyboard_grabber && _keyboard_grabber->scene() && _keyboard_grabber->isVisible())
        _keyboard_grabber->ungrabKeyboard();
    _keyboard_grabber = nullptr;
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::markVisibleChanged(M* mark)
{
    if (!mark)
        return;
    if (!mark->isVisible()) {
        // The scene has dropped the grab of the item it hid.
        if (_keyboard_grabber == mark)
            _keyboard_grabber = nullptr;
    } else if (mark == _selected_mark && _keyboard_grabber != mark) {
        // A selected mark that becomes visible again takes the keyboard back.
        grabKeyboardFor(mark);
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::selectMark(M* mark)
{
    if (!mark) {
        qWarning().noquote() << self()->tag() << ">> tried to select empty mark";
        return;
    }
    if (!holds(mark)) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> refused to select mark [%1]: it is not a mark of this repo")
                                    .arg(mark->getIndex());
        return;
    }
    // The old mark is deselected and released first; selecting the already-selected mark runs the
    // same steps and re-emits signalSelectedMark.
    if (_selected_mark) {
        D::setMarkSelection(_selected_mark, false);
        releaseKeyboard();
    }
    _selected_mark = mark;
    D::setMarkSelection(mark, true);
    // The grab follows the signal and is silently skipped for a hidden or scene-less mark until
    // markVisibleChanged sees it shown.
    emit self()->signalSelectedMark(mark);
    grabKeyboardFor(mark);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::setRefMark(M* mark, bool is_ref)
{
    if (!mark || _marks.isEmpty())
        return;
    using ModType = decltype(mark->getModType());
    // Every mark's state points at the same reference, or at null when the reference is taken
    // away.
    for (M* m : qAsConst(_marks))
        m->getState()->setRefMark(is_ref ? mark : nullptr);
    if (is_ref)
        emit self()->signalNewRefMark(mark);
    else
        emit self()->signalRemovedRefMark();
    if (is_ref) {
        // One reference only: a former reference would still read "R" and, once removed, clear
        // the reference of the new one.
        for (M* m : qAsConst(_marks)) {
            if (m != mark && m->getModType() == ModType::REFERENCE)
                m->setModType(ModType::NONE);
        }
    }
    // The target's own type is set last, after the loop has demoted any other REFERENCE mark.
    mark->setModType(is_ref ? ModType::REFERENCE : ModType::NONE);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::setMarkDelta(M* mark, bool is_delta)
{
    if (!mark || _marks.isEmpty())
        return;
    using ModType = decltype(mark->getModType());
    if (is_delta && mark->getModType() == ModType::REFERENCE) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> refused to make reference mark [%1] a delta mark").arg(mark->getIndex());
        return;
    }
    // Delta numbers are positional across the store, so every change renumbers all marks.
    mark->setModType(is_delta ? ModType::DELTA : ModType::NONE);
    renumberDeltas();
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::selectMarkByNumber(quint16 number)
{
    if (_marks.isEmpty())
        return;
    // The number is 1-based and clamped at both ends: with two marks, 0 and 1 select position 0
    // and 3 selects position 1.
    selectMark(_marks.at(std::min(std::max(int(number) - 1, 0), _marks.size() - 1)));
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removeMarkAt(int idx)
{
    if (_marks.isEmpty()) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> tried to remove mark by target index [%1], but repo is empty").arg(idx);
        return;
    }
    if (idx < 0 || idx >= _marks.size()) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> tried to remove mark by invalid target index [%1]; current amount is: %2")
                                    .arg(idx)
                                    .arg(_marks.size());
        return;
    }
    // Goes through the same path as a direct removal, with reindexing on.
    removeMark(_marks.at(idx), true);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::setMarkChained(M* mark, bool chained)
{
    // Compile-time branch: an uncoupled class posts nothing and leaves the chain set alone.
    if constexpr (!D::CHAINED_MARKS) {
        Q_UNUSED(mark)
        Q_UNUSED(chained)
        return;
    } else {
    if (!mark)
        return;
    const quint16 index = quint16(mark->getIndex());
    // Chaining an index already in the set does nothing; unchaining always posts.
    if (chained && _chained_idxs.contains(index))
        return;
    // Neither _chained_idxs nor the mark's chained flag changes here; both change only in
    // handleNotification when SET_CHAINED_MODE is received.
    ZCore::TSome payload(MarkNtf::TSetChainedMode<D>{index, chained});
    ZCore::MNotify::instance().notify(MarkNtf::markKey(MarkNtf::EMarkSubtopic::SET_CHAINED_MODE), payload);
    if (chained)
        mark->notifyChainMove();
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::setMarksVisible(bool visible)
{
    // A repeated value does nothing; otherwise every mark is set and the signal goes out before
    // _marks_visible is updated.
    if (visible == _marks_visible)
        return;
    for (M* mark : qAsConst(_marks))
        mark->setVisible(visible);
    emit self()->signalVisibilityChanged(visible);
    _marks_visible = visible;
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::renumberDeltas()
{
    // Delta marks are numbered 0, 1, 2… in position order and all others get -1; the types NONE,
    // DELTA, REFERENCE, DELTA give -1, 0, -1, 1.
    qint16 n = 0;
    for (M* mark : qAsConst(_marks)) {
        using ModType = decltype(mark->getModType());
        if (mark->getModType() == ModType::DELTA)
            mark->setDeltaNumber(n++);
        else
            mark->setDeltaNumber(-1);
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::setMarksSignalsBlocked(bool blocked)
{
    for (M* mark : qAsConst(_marks))
        mark->blockSignals(blocked);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::restoreMarks()
{
    qInfo().noquote() << self()->tag() << ">> restoreMarks..";
    // The marks are rebuilt from a copy of the current profile, whatever settings object the
    // caller read from.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << self()->tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    // Without a view, corner 0 is used.
    const int corner = _chart_view ? _chart_view->getChartArrange() : 0;
    settings.beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))));
    const int n = settings.beginReadArray(MarksStoreDetail::marksKey());

    // The old marks go even when the stored array is empty.
    deleteAllMarks();
    emit self()->signalCleared();
    emit self()->signalBecameEmpty();

    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        // Creation still emits signalCreated and selects the mark; only later restore steps run
        // with its signals blocked. Entries beyond MAX_MARKS are refused and skipped, each with a
        // warning.
        M* mark = createMarkImpl(false, 0.0);
        if (!mark)
            continue;
        mark->blockSignals(true);
        mark->restoreSettings(settings);
        // Re-applied after restoreSettings so the store's precision overrides any value the mark
        // restored for itself.
        D::setMarkDecimals(mark, _marks_freq_decimal_precision);
        if constexpr (D::CHAINED_MARKS) {
            // A missing key reads as false, so older profiles restore unchained marks.
            if (readSettingsScalar<bool>(settings, QStringLiteral("is_chained"), false))
                setMarkChained(mark, true);
        }
    }
    settings.endArray();
    settings.endAllGroups();

    // The first stored reference stays the reference; any later one becomes a plain mark.
    M* reference = nullptr;
    for (M* mark : qAsConst(_marks)) {
        using ModType = decltype(mark->getModType());
        if (mark->getModType() == ModType::REFERENCE) {
            reference = mark;
            break;
        }
    }
    // setRefMark demotes any later REFERENCE marks and sets the shared reference pointer on every
    // mark.
    if (reference)
        setRefMark(reference, true);
    renumberDeltas();
    setMarksSignalsBlocked(false);
    // The marks found their points with their signals held back: the selected one grabs now.
    grabKeyboardFor(_selected_mark);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removeMarksWhere(const std::function<bool(M*)>& matches)
{
    // Walking from the last position means a removal shifts only marks already visited, so each
    // mark still reached sits at its own index and passes holds().
    setMarksSignalsBlocked(true);
    for (int pos = _marks.size() - 1; pos >= 0; --pos) {
        M* mark = _marks.at(pos);
        if (matches(mark))
            removeMark(mark, false);
    }
    setMarksSignalsBlocked(false);
    // One reindex after all removals instead of one per removal.
    for (int pos = 0; pos < _marks.size(); ++pos)
        _marks.at(pos)->setIndex(qint16(pos));
    renumberDeltas();
    grabKeyboardFor(_selected_mark);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::requestingRemove(M* target_mark)
{
    // The empty check only logs; removeMarkImpl repeats its own checks, including holds().
    if (_marks.isEmpty()) {
        qWarning().noquote() << self()->tag() << ">> requested removal of mark, but repo is empty";
        return;
    }
    // The request comes from the mark's own key handler, which is still running.
    removeMarkImpl(target_mark, true, true);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removingChartTrace(int removing_trace_data_index)
{
    // Trace data index n is series n + 1, so trace 0 removes the marks on series 1.
    const quint16 series = quint16(removing_trace_data_index + 1);
    removeMarksWhere([series](M* mark) { return mark->getSeriesIdx() == series; });
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::clearingTraces()
{
    // Series 0, the live series, is the only one whose marks survive.
    removeMarksWhere([](M* mark) { return mark->getSeriesIdx() != 0; });
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::removedTrace(int removing_trace_data_index)
{
    // Series numbers above the removed trace shift down one: after removing trace 1 (series 2), a
    // mark on series 3 moves to series 2.
    for (M* mark : qAsConst(_marks)) {
        const int series = mark->getSeriesIdx();
        if (series > removing_trace_data_index + 1)
            mark->setSeriesIdx(quint16(series - 1), false);
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::requestSyncChainedList()
{
    // The request carries its sender, an unhandled flag and an empty set for a responder to fill.
    ZCore::TSome payload(MarkNtf::TSyncChainedListRequest<D>{self(), false, QSet<quint16>()});
    ZCore::MNotify::instance().notify(MarkNtf::markKey(MarkNtf::EMarkSubtopic::SYNC_CHAINED_LIST), payload);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::handleNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    switch (key.getSubtopic()) {
    case quint64(MarkNtf::EMarkSubtopic::SYNC_CHAINED_LIST): {
        if (!payload.holds<MarkNtf::TSyncChainedListRequest<D>>())
            break;
        auto& request = payload.get<MarkNtf::TSyncChainedListRequest<D>>();
        // The first store to see an unhandled request answers it with its own set; the sender
        // adopts the answer only once it sees the request handled.
        if (!request.is_handled) {
            request.is_handled = true;
            request.chained_idxs = _chained_idxs;
        } else if (request.sender == self()) {
            _chained_idxs = request.chained_idxs;
        }
        break;
    }
    case quint64(MarkNtf::EMarkSubtopic::SET_CHAINED_MODE): {
        if (!payload.holds<MarkNtf::TSetChainedMode<D>>())
            break;
        const auto& mode = payload.get<MarkNtf::TSetChainedMode<D>>();
        if (mode.is_chained)
            _chained_idxs.insert(mode.mark_index);
        else
            _chained_idxs.remove(mode.mark_index);
        if constexpr (D::CHAINED_MARKS) {
            // An index beyond the current marks only updates the set; a mark later created at that
            // index picks up the chained state in createMarkImpl.
            if (mode.mark_index < _marks.size())
                _marks.at(mode.mark_index)->setChained(mode.is_chained);
        }
        break;
    }
    default:
        break;
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::marksSwitchedOn()
{
    if constexpr (D::CHAINED_MARKS) {
        requestSyncChainedList();
        // Marks whose index is in the set rejoin the chain and ask for the chain's position.
        for (M* mark : qAsConst(_marks)) {
            if (_chained_idxs.contains(quint16(mark->getIndex()))) {
                mark->setChained(true);
                mark->requestSyncPos();
            }
        }
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::marksSwitchedOff()
{
    // The set is cleared and marks are unchained locally, without any SET_CHAINED_MODE
    // notification.
    _chained_idxs.clear();
    if constexpr (D::CHAINED_MARKS) {
        for (M* mark : qAsConst(_marks))
            mark->setChained(false);
    }
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::writeStoreDefaults(ZCore::ZSettings& settings)
{
    qInfo().noquote() << self()->tag() << ">> generateDefaultSettings..";
    // Defaults: marks visible and DEFAULT_DECIMALS precision.
    settings.setValue(QStringLiteral("marks_visible"), true);
    MarksStoreDetail::writeDecimals(settings, MarksStoreDetail::DEFAULT_DECIMALS);
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::writeStoreSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << self()->tag() << ">> saveSettings..";
    settings.setValue(QStringLiteral("marks_visible"), _marks_visible);
    MarksStoreDetail::writeDecimals(settings, _marks_freq_decimal_precision);
    // The old array is removed first so a store with fewer marks leaves no stale entries, and an
    // empty store writes no array at all.
    settings.remove(MarksStoreDetail::marksKey());
    if (_marks.isEmpty())
        return;
    settings.beginWriteArray(MarksStoreDetail::marksKey());
    for (int i = 0; i < _marks.size(); ++i) {
        settings.setArrayIndex(i);
        _marks.at(i)->saveSettings(settings);
    }
    settings.endArray();
}

template <typename D, typename M, typename V>
void TMarksStore<D, M, V>::readStoreSettings(const ZCore::ZSettings& settings)
{
    using MarksStoreDetail::DEFAULT_DECIMALS;
    using MarksStoreDetail::MAX_DECIMALS;
    qInfo().noquote() << self()->tag() << ">> restoreSettings..";
    _marks_visible = readSettingsScalar<bool>(settings, QStringLiteral("marks_visible"), true);
    // Emitted whether or not the value changed; restoreMarks then recreates the marks with this
    // visibility.
    emit self()->signalVisibilityChanged(_marks_visible);
    const qint64 decimals =
        readSettingsScalar<qint64>(settings, QStringLiteral("marks_freq_decimal_precision"), DEFAULT_DECIMALS);
    // Values outside 0..9 fall back to the default with a warning, so a precision of 12 becomes 2.
    if (decimals < 0 || decimals > MAX_DECIMALS) {
        qWarning().noquote() << self()->tag()
                             << QStringLiteral(">> restored \"marks_freq_decimal_precision\" %1 is outside 0..%2, using %3")
                                    .arg(decimals)
                                    .arg(MAX_DECIMALS)
                                    .arg(DEFAULT_DECIMALS);
        _marks_freq_decimal_precision = DEFAULT_DECIMALS;
    } else {
        _marks_freq_decimal_precision = quint8(decimals);
    }
    // Rebuilds the marks from a copy of the current profile, not from the settings object given
    // here.
    restoreMarks();
}

} // namespace Abstract
} // namespace ZChart
