// ZPRMark: its keys in the array element of the marks store.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/mark_move/sprmarkmovedtf.h"
#include "charts/PR/mark_move/sprmarkmovefreq.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/prsettingsscalar.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <limits>

namespace ZChart {
namespace PR {

namespace {

// A whole number in [0, max] under key, or fallback when it is missing, not a number or out of range.
quint64 readUnsigned(const ZCore::ZSettings& settings, const QString& key, quint64 max, quint64 fallback)
{
    const QString text = settings.value(key).as<QString>(QString()).trimmed();
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok && value <= max ? value : fallback;
}

// An invalid colour is written empty, so that it restores as "not set" rather than as black.
QString colorText(const QColor& color)
{
    return color.isValid() ? color.name() : QString();
}

} // namespace

void ZPRMark::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
}

void ZPRMark::saveSettings(ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> saveSettings..";
    settings.setValue(QStringLiteral("freq"), quint64(_state->getFreq().toWholeHz()));
    settings.setValue(QStringLiteral("dtf"), _state->getDtf());
    settings.setValue(QStringLiteral("type"), quint16(_state->getType()));
    settings.setValue(QStringLiteral("mod_type"), quint16(_state->getModType()));
    settings.setValue(QStringLiteral("is_chained"), _state->isChained());
    settings.setValue(QStringLiteral("series_index"), _state->getSeriesIdx());
    settings.setValue(QStringLiteral("use_custom_outline_colors"), _state->getUseCustomOutlineColors());
    if (_state->getUseCustomOutlineColors()) {
        settings.setValue(QStringLiteral("custom_default_outline_color"), colorText(_state->getCustomDefaultOutlineColor()));
        settings.setValue(QStringLiteral("custom_selected_outline_color"),
                          colorText(_state->getCustomSelectedOutlineColor()));
    }
}

void ZPRMark::restoreSettings(const ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> restoreSettings..";
    setSeriesIdx(quint16(readUnsigned(settings, QStringLiteral("series_index"), 0xFFFF, 0)), false);
    // A stored trace that is no longer there leaves a new mark without a series: it reads the live scan.
    if (!_source)
        setSeriesIdx(0, false);

    _state->setFreq(ZCommon::TFrequency::fromHz(
        double(readUnsigned(settings, QStringLiteral("freq"), std::numeric_limits<quint64>::max(), 0))));
    MarkMove::SPRMarkMoveFreq(this).updateIdxByValue();
    _state->setDtf(readSettingsScalar<double>(settings, QStringLiteral("dtf"), 0.0));
    MarkMove::SPRMarkMoveDTF(this).updateIdxByValue();

    // A type the chart does not offer (or no type at all) becomes the chart's first mark type.
    const quint64 type = readUnsigned(settings, QStringLiteral("type"), 0xFFFF, 0);
    const EPRChartType chart_type = _chart_view ? _chart_view->getChartType() : EPRChartType::END;
    const QVector<EPRMarkType> allowed =
        chart_type < EPRChartType::END ? ZPRChartConfig::getMarkTypes(chart_type) : QVector<EPRMarkType>();
    EPRMarkType restored_type = EPRMarkType(quint16(type));
    if (type > quint64(EPRMarkType::MAX_VALUE))
        restored_type = allowed.isEmpty() ? EPRMarkType::TRACE : allowed.first();
    else if (!allowed.isEmpty() && !allowed.contains(restored_type))
        restored_type = allowed.first();
    setType(restored_type);

    const quint64 mod_type = readUnsigned(settings, QStringLiteral("mod_type"), 0xFFFF, 0xFFFF);
    const bool known_mod = mod_type == quint64(EPRMarkModType::REFERENCE) || mod_type == quint64(EPRMarkModType::DELTA)
                           || mod_type == quint64(EPRMarkModType::NONE);
    setModType(known_mod ? EPRMarkModType(quint16(mod_type)) : EPRMarkModType::NONE);

    _move->updatePos();

    _state->setUseCustomOutlineColors(readSettingsScalar<bool>(settings, QStringLiteral("use_custom_outline_colors"), false));
    if (_state->getUseCustomOutlineColors()) {
        const QString def = settings.value(QStringLiteral("custom_default_outline_color")).as<QString>(QString());
        const QString sel = settings.value(QStringLiteral("custom_selected_outline_color")).as<QString>(QString());
        if (!def.isEmpty())
            _state->setCustomDefaultOutlineColor(QColor(def));
        if (!sel.isEmpty())
            _state->setCustomSelectedOutlineColor(QColor(sel));
    }
    updateColors();
}

} // namespace PR
} // namespace ZChart
