#pragma once

// ZChart::Abstract::MarkRules — the behaviour that the marks of the vector chart views (ZPRMark,
// ZVRMark) share beyond their graphics item (AMarkItem): the colours of the moment, the keys of one
// mark in the marks store's array element, and the listener side of mark coupling. Function templates
// over the class's mark type; the mark keeps its own strategies, signals and chart view, and these
// reach them through the names both marks have (getState, getMoveStrategy, getChartView, …).

#include "charts/common/markntf.h"
#include "charts/common/settingsscalar.h"
#include "core/managers/mnotify.h"
#include "core/managers/nm/tsome.h"
#include "core/managers/stm/zsettings.h"

#include <QColor>
#include <QDebug>
#include <QString>
#include <QVector>

#include <limits>

namespace ZChart {
namespace Abstract {
namespace MarkRules {

// A whole number in [0, max] under key, or fallback when it is missing, not a number or out of range.
inline quint64 readUnsigned(const ZCore::ZSettings& settings, const QString& key, quint64 max, quint64 fallback)
{
    const QString text = settings.value(key).as<QString>(QString()).trimmed();
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok && value <= max ? value : fallback;
}

// An invalid colour is written empty, so that it restores as "not set" rather than as black.
inline QString colorText(const QColor& color)
{
    return color.isValid() ? color.name() : QString();
}

// The current outline colour from the state; a selected mark also takes the keyboard focus.
template <typename Mark>
void updateColors(Mark* mark)
{
    auto* state = mark->getState();
    state->setOutlineColor(state->effectiveOutlineColor());
    if (state->isSelected())
        mark->setFocus(Qt::MouseFocusReason);
    mark->update();
}

template <typename Mark>
void setMarkSelected(Mark* mark, bool selected)
{
    auto* state = mark->getState();
    if (selected == state->isSelected())
        return;
    state->setSelected(selected);
    mark->setZValue(selected ? state->getZSelected() : state->getZDefault());
    updateColors(mark);
}

// "use_custom_outline_colors", then, only while custom colours are used, the two custom colours.
template <typename State>
void writeOutlineColorKeys(const State& state, ZCore::ZSettings& settings)
{
    settings.setValue(QStringLiteral("use_custom_outline_colors"), state.getUseCustomOutlineColors());
    if (state.getUseCustomOutlineColors()) {
        settings.setValue(QStringLiteral("custom_default_outline_color"), colorText(state.getCustomDefaultOutlineColor()));
        settings.setValue(QStringLiteral("custom_selected_outline_color"), colorText(state.getCustomSelectedOutlineColor()));
    }
}

// The custom-colour flag; while it is set, each stored colour that names a valid colour replaces the
// state's custom colour of its kind.
template <typename State>
void readOutlineColorKeys(State& state, const ZCore::ZSettings& settings)
{
    state.setUseCustomOutlineColors(readSettingsScalar<bool>(settings, QStringLiteral("use_custom_outline_colors"), false));
    if (!state.getUseCustomOutlineColors())
        return;
    const QString def = settings.value(QStringLiteral("custom_default_outline_color")).template as<QString>(QString());
    const QString sel = settings.value(QStringLiteral("custom_selected_outline_color")).template as<QString>(QString());
    if (!def.isEmpty() && QColor::isValidColor(def))
        state.setCustomDefaultOutlineColor(QColor(def));
    if (!sel.isEmpty() && QColor::isValidColor(sel))
        state.setCustomSelectedOutlineColor(QColor(sel));
}

// "type": a type the chart does not offer (or no type at all) becomes the chart's first mark type
// (TRACE while the chart has none), with a warning from owner. chart_type END or above: no chart type.
template <typename Config, typename MarkType, typename ChartType>
MarkType readMarkType(const QString& owner, ChartType chart_type, const ZCore::ZSettings& settings)
{
    const quint64 type = readUnsigned(settings, QStringLiteral("type"), 0xFFFF, 0);
    const QVector<MarkType> allowed = chart_type < ChartType::END ? Config::getMarkTypes(chart_type) : QVector<MarkType>();
    MarkType restored_type = MarkType(quint16(type));
    if (type > quint64(MarkType::MAX_VALUE))
        restored_type = allowed.isEmpty() ? MarkType::TRACE : allowed.first();
    else if (!allowed.isEmpty() && !allowed.contains(restored_type))
        restored_type = allowed.first();
    if (quint64(restored_type) != type)
        qWarning().noquote() << owner
                             << QStringLiteral(">> restored \"type\" %1 is not a mark type of the chart, using %2")
                                    .arg(type)
                                    .arg(quint16(restored_type));
    return restored_type;
}

// "mod_type": REFERENCE, DELTA or NONE (written as 65535); any other value NONE, with a warning.
template <typename ModType>
ModType readModType(const QString& owner, const ZCore::ZSettings& settings)
{
    const quint64 mod_type = readUnsigned(settings, QStringLiteral("mod_type"), 0xFFFF, 0xFFFF);
    const bool known_mod = mod_type == quint64(quint16(ModType::REFERENCE)) || mod_type == quint64(quint16(ModType::DELTA))
                           || mod_type == quint64(quint16(ModType::NONE));
    if (!known_mod)
        qWarning().noquote() << owner
                             << QStringLiteral(">> restored \"mod_type\" %1 is not a mark modifier, using %2")
                                    .arg(mod_type)
                                    .arg(quint16(ModType::NONE));
    return known_mod ? ModType(quint16(mod_type)) : ModType::NONE;
}

template <typename Mark>
void saveMark(const Mark* mark, ZCore::ZSettings& settings)
{
    const auto* state = mark->getState();
    settings.setValue(QStringLiteral("freq"), quint64(state->getFreq().toWholeHz()));
    settings.setValue(QStringLiteral("dtf"), state->getDtf());
    settings.setValue(QStringLiteral("type"), quint16(state->getType()));
    settings.setValue(QStringLiteral("mod_type"), quint16(state->getModType()));
    settings.setValue(QStringLiteral("is_chained"), state->isChained());
    settings.setValue(QStringLiteral("series_index"), state->getSeriesIdx());
    writeOutlineColorKeys(*state, settings);
}

// Series, positions (both indexes found again with temporary move strategies of each kind), type
// (one the chart offers), modifier (NONE for an unknown value), point and colours.
template <typename Config, typename FreqMove, typename DtfMove, typename Mark>
void restoreMark(Mark* mark, const ZCore::ZSettings& settings)
{
    auto* state = mark->getState();
    mark->setSeriesIdx(quint16(readUnsigned(settings, QStringLiteral("series_index"), 0xFFFF, 0)), false);
    // A stored trace that is no longer there leaves a new mark without a series: it reads the live scan.
    if (!mark->getSourceStrategy())
        mark->setSeriesIdx(0, false);

    state->setFreq(ZCommon::TFrequency::fromHz(
        double(readUnsigned(settings, QStringLiteral("freq"), std::numeric_limits<quint64>::max(), 0))));
    FreqMove(mark).updateIdxByValue();
    state->setDtf(readSettingsScalar<double>(settings, QStringLiteral("dtf"), 0.0));
    DtfMove(mark).updateIdxByValue();

    using MarkType = decltype(mark->getType());
    using ModType = decltype(mark->getModType());
    auto* view = mark->getChartView();
    using ChartType = decltype(view->getChartType());
    const ChartType chart_type = view ? view->getChartType() : ChartType::END;
    mark->setType(readMarkType<Config, MarkType>(mark->tag(), chart_type, settings));
    mark->setModType(readModType<ModType>(mark->tag(), settings));

    mark->getMoveStrategy()->updatePos();

    readOutlineColorKeys(*state, settings);
    mark->updateColors();
}

// ---- coupling, the mark's side (subtopics 2 and 3)

template <typename Mark>
void setChained(Mark* mark, bool chained)
{
    mark->getState()->setChained(chained);
    ZCore::MNotify& bus = ZCore::MNotify::instance();
    if (chained) {
        bus.subscribe(MarkNtf::markKey(MarkNtf::EMarkSubtopic::CHAIN_MOVE), mark);
        bus.subscribe(MarkNtf::markKey(MarkNtf::EMarkSubtopic::SYNC_POS), mark);
    } else {
        mark->unsubscribeAll();
    }
}

template <typename Mark>
void notifyChainMove(Mark* mark)
{
    if (!mark->getState()->isChained() || !mark->getChartView() || !mark->getMoveStrategy())
        return;
    MarkNtf::TChainMove<Mark> payload;
    payload.mark = mark;
    payload.rel_pos = mark->getMoveStrategy()->getRelativePos();
    payload.is_handled = false;
    ZCore::MNotify::instance().notify(MarkNtf::markKey(MarkNtf::EMarkSubtopic::CHAIN_MOVE), ZCore::TSome(payload));
}

template <typename Mark>
void requestSyncPos(Mark* mark)
{
    if (!mark->getState()->isChained())
        return;
    MarkNtf::TSyncPosRequest<Mark> payload;
    payload.mark = mark;
    payload.is_handled = false;
    ZCore::MNotify::instance().notify(MarkNtf::markKey(MarkNtf::EMarkSubtopic::SYNC_POS), ZCore::TSome(payload));
}

template <typename Mark>
void processChainMove(Mark* mark, MarkNtf::TChainMove<Mark>& payload)
{
    if (!mark->getChartView() || !payload.mark || payload.mark == mark || !mark->hasSameIndex(payload.mark)
        || payload.is_handled)
        return;
    if (mark->getState()->isMovable()) {
        auto* move = mark->getMoveStrategy();
        move->moveToValue(move->fromRelativePos(payload.rel_pos));
        // No post of our own: a move never echoes back between charts.
        emit mark->signalChangedPos();
    } else if (payload.mark->getState()->isMovable()) {
        // An automatically placed mark keeps its place and pulls the movable ones to it.
        payload.is_handled = true;
        notifyChainMove(mark);
    }
}

// Another class's payload on the same keys is not ours: it is ignored.
template <typename Mark>
void onChainNotification(Mark* mark, const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    switch (key.getSubtopic()) {
    case quint64(MarkNtf::EMarkSubtopic::SYNC_POS): {
        if (!payload.holds<MarkNtf::TSyncPosRequest<Mark>>())
            return;
        auto& request = payload.get<MarkNtf::TSyncPosRequest<Mark>>();
        if (request.is_handled || !mark->getChartView() || !request.mark || request.mark == mark
            || !mark->hasSameIndex(request.mark))
            return;
        request.is_handled = true;
        notifyChainMove(mark);
        return;
    }
    case quint64(MarkNtf::EMarkSubtopic::CHAIN_MOVE):
        if (payload.holds<MarkNtf::TChainMove<Mark>>())
            processChainMove(mark, payload.get<MarkNtf::TChainMove<Mark>>());
        return;
    default:
        return;
    }
}

} // namespace MarkRules
} // namespace Abstract
} // namespace ZChart
