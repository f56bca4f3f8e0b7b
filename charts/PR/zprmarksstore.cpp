#include "charts/PR/zprmarksstore.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/prsettingsscalar.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/mnotify.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QColor>
#include <QDebug>
#include <QGraphicsScene>

namespace ZChart {
namespace PR {

namespace {

constexpr quint8 DEFAULT_DECIMALS = 2;
constexpr quint8 MAX_DECIMALS = 9;

ZCore::NM::ZNotification chartsKey(quint64 subtopic)
{
    return ZCore::NM::ZNotification(ZCore::NM::ZNotification::ECategory::CHARTS, subtopic);
}

const QString& marksKey()
{
    static const QString key = EnumPrinter::toString(ZCore::ESettingsGroups::Marks);
    return key;
}

} // namespace

const QVector<QColor>& ZPRMarksStore::palette()
{
    static const QVector<QColor> colours = {
        QColor(0, 153, 255),  QColor(0, 200, 70),   QColor(255, 165, 0),  QColor(170, 70, 255),
        QColor(255, 120, 220), QColor(80, 220, 220), QColor(220, 200, 40), QColor(168, 199, 26),
        QColor(40, 160, 120), QColor(200, 141, 134),
    };
    return colours;
}

ZPRMarksStore::ZPRMarksStore(ZPRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    _pr_tr = findPRTraces();
    Z_ASSERT((_pr_tr) != nullptr);
    _marks.reserve(MAX_MARKS);
}

ZPRMarksStore::~ZPRMarksStore()
{
    unsubscribeAll();
    _selected_mark = nullptr;
    _keyboard_grabber = nullptr;
    const QVector<ZPRMark*> marks = _marks;
    _marks.clear();
    for (ZPRMark* mark : marks) {
        mark->blockSignals(true);
        delete mark;
    }
}

QString ZPRMarksStore::tag() const
{
    return QStringLiteral("ZPRMarksStore");
}

bool ZPRMarksStore::holds(const ZPRMark* mark) const
{
    const int i = mark ? mark->getIndex() : -1;
    return i >= 0 && i < _marks.size() && _marks.at(i) == mark;
}

ZPRMark* ZPRMarksStore::getMark(int idx) const
{
    Z_ASSERT(idx >= 0 && idx < _marks.size());
    if (idx < 0 || idx >= _marks.size())
        return nullptr;
    return _marks.at(idx);
}

void ZPRMarksStore::createMark(bool sync_chain, double target_x)
{
    createMarkImpl(sync_chain, target_x);
}

ZPRMark* ZPRMarksStore::createMarkImpl(bool sync_chain, double target_x)
{
    if (isFull()) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> tried to create mark by target value [%1], but repo is full")
                                    .arg(target_x, 0, 'f', 2);
        return nullptr;
    }
    if (!_chart_view)
        return nullptr;
    const int index = _marks.size();
    auto* mark = new ZPRMark(_chart_view);
    mark->setIndex(qint16(index));
    ZPRMarkState* state = mark->getState();
    if (index < palette().size() && !state->getUseCustomOutlineColors()) {
        state->_default_outline_color = palette().at(index);
        mark->setOutlineColor(palette().at(index));
    }
    mark->setSeriesIdx(_chart_view->getTargetSeriesIdx(), false);
    mark->getMoveStrategy()->moveToValue(target_x);
    mark->setVisible(_marks_visible);
    state->setDecimals(_marks_freq_decimal_precision);
    _marks.append(mark);
    connect(mark, &ZPRMark::signalRequestingRemove, this, &ZPRMarksStore::slotRequestingRemove);
    connect(mark, &QGraphicsObject::visibleChanged, this, &ZPRMarksStore::slotMarkVisibleChanged);
    state->setRefMark(_marks.first()->getState()->getRefMark());
    if (_chained_idxs.contains(quint16(index))) {
        mark->setChained(true);
        if (sync_chain)
            mark->requestSyncPos();
    }
    emit signalCreated(index);
    selectMark(mark);
    if (_marks.size() == MAX_MARKS)
        emit signalBecameFull();
    return mark;
}

void ZPRMarksStore::removeMark(ZPRMark* mark, bool reindex)
{
    removeMarkImpl(mark, reindex, false);
}

void ZPRMarksStore::removeMarkImpl(ZPRMark* mark, bool reindex, bool deferred)
{
    if (_marks.isEmpty()) {
        qWarning().noquote() << tag() << ">> tried to remove mark from empty repo";
        return;
    }
    if (!mark) {
        qWarning().noquote() << tag() << ">> tried to remove empty mark";
        return;
    }
    const int i = mark->getIndex();
    // Only the mark that sits at its own index here may go: a stale pointer or another view's mark
    // would otherwise take an innocent mark out of this store.
    if (!holds(mark)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> refused to remove mark [%1]: it is not a mark of this repo").arg(i);
        return;
    }
    emit signalRemoving(i);
    _marks.removeAt(i);
    if (_selected_mark && _selected_mark->hasSameIndex(mark)) {
        releaseKeyboard();
        _selected_mark = nullptr;
    }
    if (mark->getModType() == EPRMarkModType::REFERENCE)
        setRefMark(mark, false);
    if (mark->isChained())
        setMarkChained(mark, false);

    if (_keyboard_grabber == mark)
        releaseKeyboard();
    disconnect(mark, nullptr, this, nullptr);
    if (deferred) {
        // The mark is still inside its own key handler: take it out of everything now and let the
        // event loop delete it once that handler has returned.
        mark->blockSignals(true);
        mark->setChained(false);
        mark->hide();
        if (QGraphicsScene* scene = mark->scene())
            scene->removeItem(mark);
        mark->deleteLater();
    } else {
        delete mark;
    }

    if (_marks.isEmpty()) {
        emit signalBecameEmpty();
        return;
    }
    if (reindex) {
        for (int pos = 0; pos < _marks.size(); ++pos)
            _marks.at(pos)->setIndex(qint16(pos));
        renumberDeltas();
    }
    selectMark(_marks.at(std::max(i - 1, 0)));
}

void ZPRMarksStore::deleteAllMarks()
{
    releaseKeyboard();
    _selected_mark = nullptr;
    const QVector<ZPRMark*> marks = _marks;
    _marks.resize(0); // keeps the capacity
    for (ZPRMark* mark : marks) {
        disconnect(mark, nullptr, this, nullptr);
        delete mark;
    }
}

void ZPRMarksStore::clearMarks()
{
    deleteAllMarks();
    emit signalCleared();
    emit signalBecameEmpty();
}

void ZPRMarksStore::grabKeyboardFor(ZPRMark* mark)
{
    releaseKeyboard();
    // The scene refuses (with a warning) a grab by a hidden item; the mark grabs once it is shown.
    if (mark && mark->scene() && mark->isVisible()) {
        mark->grabKeyboard();
        _keyboard_grabber = mark;
    }
}

void ZPRMarksStore::releaseKeyboard()
{
    if (_keyboard_grabber && _keyboard_grabber->scene() && _keyboard_grabber->isVisible())
        _keyboard_grabber->ungrabKeyboard();
    _keyboard_grabber = nullptr;
}

void ZPRMarksStore::slotMarkVisibleChanged()
{
    auto* mark = qobject_cast<ZPRMark*>(sender());
    if (!mark)
        return;
    if (!mark->isVisible()) {
        // The scene has dropped the grab of the item it hid.
        if (_keyboard_grabber == mark)
            _keyboard_grabber = nullptr;
    } else if (mark == _selected_mark && _keyboard_grabber != mark) {
        grabKeyboardFor(mark);
    }
}

void ZPRMarksStore::selectMark(ZPRMark* mark)
{
    if (!mark) {
        qWarning().noquote() << tag() << ">> tried to select empty mark";
        return;
    }
    if (!holds(mark)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> refused to select mark [%1]: it is not a mark of this repo").arg(mark->getIndex());
        return;
    }
    if (_selected_mark) {
        _selected_mark->setMarkSelected(false);
        releaseKeyboard();
    }
    _selected_mark = mark;
    mark->setMarkSelected(true);
    emit signalSelectedMark(mark);
    grabKeyboardFor(mark);
}

void ZPRMarksStore::setRefMark(ZPRMark* mark, bool is_ref)
{
    if (!mark || _marks.isEmpty())
        return;
    for (ZPRMark* m : qAsConst(_marks))
        m->getState()->setRefMark(is_ref ? mark : nullptr);
    if (is_ref)
        emit signalNewRefMark(mark);
    else
        emit signalRemovedRefMark();
    if (is_ref) {
        // One reference only: a former reference would still read "R" and, once removed, clear
        // the reference of the new one.
        for (ZPRMark* m : qAsConst(_marks)) {
            if (m != mark && m->getModType() == EPRMarkModType::REFERENCE)
                m->setModType(EPRMarkModType::NONE);
        }
    }
    mark->setModType(is_ref ? EPRMarkModType::REFERENCE : EPRMarkModType::NONE);
}

void ZPRMarksStore::setMarkDelta(ZPRMark* mark, bool is_delta)
{
    if (!mark || _marks.isEmpty())
        return;
    if (is_delta && mark->getModType() == EPRMarkModType::REFERENCE) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> refused to make reference mark [%1] a delta mark").arg(mark->getIndex());
        return;
    }
    mark->setModType(is_delta ? EPRMarkModType::DELTA : EPRMarkModType::NONE);
    renumberDeltas();
}

void ZPRMarksStore::setMarkChained(ZPRMark* mark, bool chained)
{
    if (!mark)
        return;
    const quint16 index = quint16(mark->getIndex());
    if (chained && _chained_idxs.contains(index))
        return;
    ZCore::TSome payload(Ntf::MarkSetChainedMode{index, chained});
    ZCore::MNotify::instance().notify(chartsKey(1), payload);
    if (chained)
        mark->notifyChainMove();
}

void ZPRMarksStore::setMarksVisible(bool visible)
{
    if (visible == _marks_visible)
        return;
    for (ZPRMark* mark : qAsConst(_marks))
        mark->setVisible(visible);
    emit signalVisibilityChanged(visible);
    _marks_visible = visible;
}

void ZPRMarksStore::renumberDeltas()
{
    qint16 n = 0;
    for (ZPRMark* mark : qAsConst(_marks)) {
        if (mark->getModType() == EPRMarkModType::DELTA)
            mark->setDeltaNumber(n++);
        else
            mark->setDeltaNumber(-1);
    }
}

void ZPRMarksStore::setMarksSignalsBlocked(bool blocked)
{
    for (ZPRMark* mark : qAsConst(_marks))
        mark->blockSignals(blocked);
}

void ZPRMarksStore::restoreMarks()
{
    qInfo().noquote() << tag() << ">> restoreMarks..";
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    const int corner = _chart_view ? _chart_view->getChartArrange() : 0;
    settings.beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))));
    const int n = settings.beginReadArray(marksKey());

    deleteAllMarks();
    emit signalCleared();
    emit signalBecameEmpty();

    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        ZPRMark* mark = createMarkImpl(false, 0.0);
        if (!mark)
            continue;
        mark->blockSignals(true);
        mark->restoreSettings(settings);
        mark->getState()->setDecimals(_marks_freq_decimal_precision);
        if (readSettingsScalar<bool>(settings, QStringLiteral("is_chained"), false))
            setMarkChained(mark, true);
    }
    settings.endArray();
    settings.endAllGroups();

    // The first stored reference stays the reference; any later one becomes a plain mark.
    ZPRMark* reference = nullptr;
    for (ZPRMark* mark : qAsConst(_marks)) {
        if (mark->getModType() == EPRMarkModType::REFERENCE) {
            reference = mark;
            break;
        }
    }
    if (reference)
        setRefMark(reference, true);
    renumberDeltas();
    setMarksSignalsBlocked(false);
    // The marks found their points with their signals held back: the selected one grabs now.
    grabKeyboardFor(_selected_mark);
}

template <typename Predicate>
void ZPRMarksStore::removeMarksWhere(Predicate matches)
{
    setMarksSignalsBlocked(true);
    for (int pos = _marks.size() - 1; pos >= 0; --pos) {
        ZPRMark* mark = _marks.at(pos);
        if (matches(mark))
            removeMark(mark, false);
    }
    setMarksSignalsBlocked(false);
    for (int pos = 0; pos < _marks.size(); ++pos)
        _marks.at(pos)->setIndex(qint16(pos));
    renumberDeltas();
    grabKeyboardFor(_selected_mark);
}

void ZPRMarksStore::slotRequestingRemove(ZPRMark* target_mark)
{
    if (_marks.isEmpty()) {
        qWarning().noquote() << tag() << ">> requested removal of mark, but repo is empty";
        return;
    }
    // The request comes from the mark's own key handler, which is still running.
    removeMarkImpl(target_mark, true, true);
}

void ZPRMarksStore::slotRemovingChartTrace(int removing_trace_data_index)
{
    const quint16 series = quint16(removing_trace_data_index + 1);
    removeMarksWhere([series](ZPRMark* mark) { return mark->getSeriesIdx() == series; });
}

void ZPRMarksStore::slotClearingTraces()
{
    removeMarksWhere([](ZPRMark* mark) { return mark->getSeriesIdx() != 0; });
}

void ZPRMarksStore::slotRemovedTrace(int removing_trace_data_index)
{
    for (ZPRMark* mark : qAsConst(_marks)) {
        const int series = mark->getSeriesIdx();
        if (series > removing_trace_data_index + 1)
            mark->setSeriesIdx(quint16(series - 1), false);
    }
}

void ZPRMarksStore::requestSyncChainedList()
{
    ZCore::TSome payload(Ntf::MarkSyncChainedListRequest{this, false, QSet<quint16>()});
    ZCore::MNotify::instance().notify(chartsKey(0), payload);
}

void ZPRMarksStore::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    switch (key.getSubtopic()) {
    case 0: {
        auto& request = payload.get<Ntf::MarkSyncChainedListRequest>();
        if (!request.is_handled) {
            request.is_handled = true;
            request.chained_idxs = _chained_idxs;
        } else if (request.sender == this) {
            _chained_idxs = request.chained_idxs;
        }
        break;
    }
    case 1: {
        const auto& mode = payload.get<Ntf::MarkSetChainedMode>();
        if (mode.is_chained)
            _chained_idxs.insert(mode.mark_index);
        else
            _chained_idxs.remove(mode.mark_index);
        if (mode.mark_index < _marks.size())
            _marks.at(mode.mark_index)->setChained(mode.is_chained);
        break;
    }
    default:
        break;
    }
}

bool ZPRMarksStore::switchOn()
{
    if (!ASwitchable::switchOn())
        return false;
    requestSyncChainedList();
    for (ZPRMark* mark : qAsConst(_marks)) {
        if (_chained_idxs.contains(quint16(mark->getIndex()))) {
            mark->setChained(true);
            mark->requestSyncPos();
        }
    }
    return true;
}

bool ZPRMarksStore::switchOff()
{
    if (!ASwitchable::switchOff())
        return false;
    _chained_idxs.clear();
    for (ZPRMark* mark : qAsConst(_marks))
        mark->setChained(false);
    return true;
}

bool ZPRMarksStore::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    ZCore::MNotify& bus = ZCore::MNotify::instance();
    bus.subscribe(chartsKey(0), this);
    bus.subscribe(chartsKey(1), this);
    if (_chart_view)
        connect(_chart_view, &ZPRChartView::signalRemovingTrace, this, &ZPRMarksStore::slotRemovingChartTrace,
                Qt::UniqueConnection);
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_tr ? _pr_tr->getTracesStore() : nullptr;
    if (traces_store) {
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalRemovedTrace, this,
                &ZPRMarksStore::slotRemovedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalClearingTraces, this,
                &ZPRMarksStore::slotClearingTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZPRMarksStore::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    unsubscribeAll();
    if (_chart_view)
        disconnect(_chart_view, &ZPRChartView::signalRemovingTrace, this, &ZPRMarksStore::slotRemovingChartTrace);
    return true;
}

void ZPRMarksStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    settings.setValue(QStringLiteral("marks_visible"), true);
    settings.setValue(QStringLiteral("marks_freq_decimal_precision_NOTE"),
                      QStringLiteral("Amount of digits after decimal point of frequency in marks table"));
    settings.setValue(QStringLiteral("marks_freq_decimal_precision"), DEFAULT_DECIMALS);
}

void ZPRMarksStore::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    settings.setValue(QStringLiteral("marks_visible"), _marks_visible);
    settings.setValue(QStringLiteral("marks_freq_decimal_precision_NOTE"),
                      QStringLiteral("Amount of digits after decimal point of frequency in marks table"));
    settings.setValue(QStringLiteral("marks_freq_decimal_precision"), _marks_freq_decimal_precision);
    settings.remove(marksKey());
    if (_marks.isEmpty())
        return;
    settings.beginWriteArray(marksKey());
    for (int i = 0; i < _marks.size(); ++i) {
        settings.setArrayIndex(i);
        _marks.at(i)->saveSettings(settings);
    }
    settings.endArray();
}

void ZPRMarksStore::restoreSettings(const ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    _marks_visible = readSettingsScalar<bool>(settings, QStringLiteral("marks_visible"), true);
    emit signalVisibilityChanged(_marks_visible);
    const qint64 decimals = readSettingsScalar<qint64>(settings, QStringLiteral("marks_freq_decimal_precision"), DEFAULT_DECIMALS);
    if (decimals < 0 || decimals > MAX_DECIMALS) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored \"marks_freq_decimal_precision\" %1 is outside 0..%2, using %3")
                                    .arg(decimals)
                                    .arg(MAX_DECIMALS)
                                    .arg(DEFAULT_DECIMALS);
        _marks_freq_decimal_precision = DEFAULT_DECIMALS;
    } else {
        _marks_freq_decimal_precision = quint8(decimals);
    }
    restoreMarks();
}

} // namespace PR
} // namespace ZChart
