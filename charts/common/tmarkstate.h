#pragma once

// ZChart::Abstract::TMarkState — the record of one marker of a vector chart view (PR, VR). Each
// class's mark state (ZPRMarkState, ZVRMarkState) is this record over its own mark class and mark
// enumerations; the enumerations share their values (TRACE 0 … MAX_VALUE 11; REFERENCE 0, DELTA 1,
// NONE 0xFFFF).
//
// It keeps two positions at all times: the frequency position (index, frequency, delta to the
// reference mark) used on every chart type but DTF, and the DTF position (index, time or distance,
// delta) used on the DTF chart, so a mark keeps its place on both kinds of chart. Besides the
// position it holds the point under the tip, the numbering (store index, delta number), the series,
// type and modifier, the selection, movability and coupling flags, the colours and the reference mark.
//
// A plain record: setters store the value and nothing else. The mark repaints, relabels and signals.

#include "charts/common/markcolors.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"

#include <QColor>
#include <QPair>
#include <QPointF>
#include <QVector>
#include <QtGlobal>

namespace ZChart {
namespace Abstract {

template <typename Mark, typename MarkType, typename MarkModType>
class TMarkState
{
public:
    explicit TMarkState(Mark* target_mark) : _target_mark(target_mark)
    {
        Z_ASSERT((_target_mark) != nullptr);
        _outline_color = _default_outline_color;
    }

    // DTF_PEAK, MIN_VALUE and MAX_VALUE: marks that the chart's data places, never the user.
    static const QVector<MarkType>& getAutoPosTypes()
    {
        static const QVector<MarkType> types = {MarkType::DTF_PEAK, MarkType::MIN_VALUE, MarkType::MAX_VALUE};
        return types;
    }

    Mark* getTargetMark() const { return _target_mark; }

    const QPointF& getValuePoint() const { return _value_point; }
    void setValuePoint(const QPointF& point) { _value_point = point; }

    int getZSelected() const { return _z_selected; }
    int getZDefault() const { return _z_default; }

    // (X fraction, Y fraction) of the axis spans by which a mark may lie outside and still show.
    QPair<double, double> getFreqMargins() const { return qMakePair(_freq_margin_x, _freq_margin_y); }
    QPair<double, double> getDtfMargins() const { return qMakePair(_dtf_margin_x, _dtf_margin_y); }

    int getFreqIdx() const { return _freq_idx; }
    void setFreqIdx(int idx) { _freq_idx = idx; }
    const ZCommon::TFrequency& getFreq() const { return _freq; }
    void setFreq(const ZCommon::TFrequency& freq) { _freq = freq; }
    // MHz.
    double getFreqDelta() const { return _freq_delta; }
    void setFreqDelta(double delta) { _freq_delta = delta; }
    quint8 getDecimals() const { return _decimals; }
    void setDecimals(quint8 decimals) { _decimals = decimals; }

    int getDtfIdx() const { return _dtf_idx; }
    void setDtfIdx(int idx) { _dtf_idx = idx; }
    // In the unit of the DTF domain (ns or m).
    double getDtf() const { return _dtf; }
    void setDtf(double dtf) { _dtf = dtf; }
    double getDtfDelta() const { return _dtf_delta; }
    void setDtfDelta(double delta) { _dtf_delta = delta; }
    void clearDeltas()
    {
        _freq_delta = 0.0;
        _dtf_delta = 0.0;
    }

    qint16 getIndex() const { return _index; }
    void setIndex(qint16 index) { _index = index; }
    qint16 getDeltaNumber() const { return _delta_number; }
    void setDeltaNumber(qint16 number) { _delta_number = number; }
    // 0 the live scan, n the n-th loaded trace; 0xFFFF before the first assignment.
    quint16 getSeriesIdx() const { return _series_idx; }
    void setSeriesIdx(quint16 idx) { _series_idx = idx; }

    MarkType getType() const { return _type; }
    // Also decides movability: auto-positioned types are not movable.
    void setType(MarkType type)
    {
        _type = type;
        _movable = !getAutoPosTypes().contains(type);
    }
    MarkModType getModType() const { return _mod_type; }
    void setModType(MarkModType type) { _mod_type = type; }
    bool isModTypeNone() const { return _mod_type == MarkModType::NONE; }
    // REFERENCE or DELTA.
    bool isModTypeSet() const { return quint16(_mod_type) < 2; }

    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    bool isMovable() const { return _movable; }
    bool isChained() const { return _is_chained; }
    void setChained(bool chained) { _is_chained = chained; }

    QColor getOutlineColor() const { return _outline_color; }
    void setOutlineColor(const QColor& color) { _outline_color = color; }
    bool getUseCustomOutlineColors() const { return _use_custom_outline_colors; }
    void setUseCustomOutlineColors(bool use) { _use_custom_outline_colors = use; }
    QColor getCustomDefaultOutlineColor() const { return _custom_default_outline_color; }
    void setCustomDefaultOutlineColor(const QColor& color) { _custom_default_outline_color = color; }
    QColor getCustomSelectedOutlineColor() const { return _custom_selected_outline_color; }
    void setCustomSelectedOutlineColor(const QColor& color) { _custom_selected_outline_color = color; }

    Mark* getRefMark() const { return _ref_mark; }
    void setRefMark(Mark* mark) { _ref_mark = mark; }

    // The colour the mark paints in now: the selected colour on a selected mark, the default one
    // otherwise, each replaced by a valid custom colour while custom colours are on.
    QColor effectiveOutlineColor() const
    {
        return resolveOutlineColor(_default_outline_color, _selected_outline_color, _use_custom_outline_colors,
                                   _custom_default_outline_color, _custom_selected_outline_color, _selected);
    }

    // No accessors: the mark loads them from the profile, the marks store puts its palette colour
    // into the default one.
    QColor _default_outline_color = QColor(145, 145, 145);
    QColor _selected_outline_color = QColor(255, 0, 0);

private:
    Mark* _target_mark = nullptr;
    QPointF _value_point = QPointF(0.0, 0.0);
    int _z_selected = 42;
    int _z_default = 40;
    double _freq_margin_x = 0.005;
    double _freq_margin_y = 0.005;
    int _freq_idx = -1;
    ZCommon::TFrequency _freq = ZCommon::TFrequency::zero();
    double _freq_delta = 0.0;
    quint8 _decimals = 255;
    double _dtf_margin_x = 0.005;
    double _dtf_margin_y = 0.005;
    int _dtf_idx = -1;
    double _dtf = 0.0;
    double _dtf_delta = 0.0;
    qint16 _index = -1;
    qint16 _delta_number = -1;
    quint16 _series_idx = 0xFFFF;
    MarkType _type = MarkType::TRACE;
    MarkModType _mod_type = MarkModType::NONE;
    bool _selected = false;
    bool _movable = true;
    bool _is_chained = false;
    QColor _outline_color;
    bool _use_custom_outline_colors = false;
    QColor _custom_default_outline_color;
    QColor _custom_selected_outline_color;
    Mark* _ref_mark = nullptr;
};

} // namespace Abstract
} // namespace ZChart
