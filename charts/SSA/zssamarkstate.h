#pragma once

// ZChart::SSA::ZSSAMarkState — the record of one marker of an SSA chart view. Every ZSSAMark owns
// one; its strategies, the marks store and readout table and the SSA mark toolbox read and write it.
//
// Besides the position (frequency in MHz and level of the point under the tip, the point index and
// the frequency itself) it holds the store numbering (index, delta number), the series (0 the live
// spectrum, n the n-th entry of the view's trace list), the type and modifier, the selection and
// movability flags, the colours and the store's reference mark; a delta marker's value is its
// frequency minus the reference's, in MHz.
//
// A plain record: setters store the value and nothing else. The mark relabels, repaints and signals.

#include "charts/SSA/ssachartenums.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"

#include <QColor>
#include <QPair>
#include <QPointF>
#include <QVector>
#include <QtGlobal>

namespace ZChart {
namespace SSA {

class ZSSAMark;

class ZSSAMarkState
{
public:
    explicit ZSSAMarkState(ZSSAMark* target_mark) : _target_mark(target_mark)
    {
        Z_ASSERT((_target_mark) != nullptr);
        _color = _default_outline_color;
    }

    ZSSAMark* getTargetMark() const { return _target_mark; }

    // MIN_VALUE and MAX_VALUE: marks that the chart's data place, never the user.
    static const QVector<quint16>& getAutoPosTypes()
    {
        static const QVector<quint16> types = {quint16(ESSAMarkType::MIN_VALUE), quint16(ESSAMarkType::MAX_VALUE)};
        return types;
    }

    quint16 getType() const { return _type; }
    // Also decides movability: a type outside the enumeration counts as movable.
    void setType(quint16 type)
    {
        _type = type;
        _movable = !getAutoPosTypes().contains(type);
    }
    bool isMovable() const { return _movable; }

    qint16 getModType() const { return _mod_type; }
    void setModType(qint16 type) { _mod_type = type; }
    bool isModTypeNone() const { return _mod_type == qint16(ESSAMarkModType::NONE); }
    // REFERENCE or DELTA.
    bool isModTypeSet() const { return quint16(_mod_type) < 2; }

    const QPointF& getPos() const { return _pos; }
    void setPos(const QPointF& pos) { _pos = pos; }
    int getZValue() const { return _z_value; }
    int getSelectedZValue() const { return _selected_z_value; }
    // (X, Y) fractions of the axis spans by which the position may lie outside and still count.
    QPair<double, double> getAxisMargins() const { return qMakePair(_axis_margin_x, _axis_margin_y); }

    int getPointIdx() const { return _point_idx; }
    void setPointIdx(int idx) { _point_idx = idx; }
    const ZCommon::TFrequency& getFreq() const { return _freq; }
    void setFreq(const ZCommon::TFrequency& freq) { _freq = freq; }
    double getValue() const { return _value; }
    void setValue(double value) { _value = value; }
    void resetValue() { _value = 0.0; }
    quint8 getFreqDecimalPrecision() const { return _freq_decimal_precision; }
    void setFreqDecimalPrecision(quint8 precision) { _freq_decimal_precision = precision; }

    qint16 getIndex() const { return _index; }
    void setIndex(qint16 index) { _index = index; }
    qint16 getDeltaNumber() const { return _delta_number; }
    void setDeltaNumber(qint16 number) { _delta_number = number; }
    quint16 getSeriesIdx() const { return _series_idx; }
    void setSeriesIdx(quint16 idx) { _series_idx = idx; }

    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    const QColor& getColor() const { return _color; }
    void setColor(const QColor& color) { _color = color; }
    ZSSAMark* getRefMark() const { return _ref_mark; }
    void setRefMark(ZSSAMark* mark) { _ref_mark = mark; }

    bool getUseCustomOutlineColors() const { return _use_custom_outline_colors; }
    void setUseCustomOutlineColors(bool use) { _use_custom_outline_colors = use; }
    const QColor& getCustomDefaultOutlineColor() const { return _custom_default_outline_color; }
    void setCustomDefaultOutlineColor(const QColor& color) { _custom_default_outline_color = color; }
    const QColor& getCustomSelectedOutlineColor() const { return _custom_selected_outline_color; }
    void setCustomSelectedOutlineColor(const QColor& color) { _custom_selected_outline_color = color; }

    // No accessors: the mark loads them from the profile, the marks store puts its palette colour
    // into the default one, the mark toolbox reads them.
    QColor _default_outline_color = QColor(145, 145, 145, 255);
    QColor _selected_outline_color = QColor(255, 0, 0, 255);

private:
    ZSSAMark* _target_mark = nullptr;
    QPointF _pos = QPointF(0.0, 0.0);
    int _selected_z_value = 42;
    int _z_value = 40;
    double _axis_margin_x = 0.005;
    double _axis_margin_y = 0.005;
    int _point_idx = -1;
    ZCommon::TFrequency _freq = ZCommon::TFrequency::zero();
    double _value = 0.0;
    quint8 _freq_decimal_precision = 255;
    qint16 _index = -1;
    qint16 _delta_number = -1;
    quint16 _series_idx = 0xFFFF;
    quint16 _type = quint16(ESSAMarkType::TRACE);
    qint16 _mod_type = qint16(ESSAMarkModType::NONE);
    bool _selected = false;
    bool _movable = true;
    QColor _color;
    bool _use_custom_outline_colors = false;
    QColor _custom_default_outline_color;
    QColor _custom_selected_outline_color;
    ZSSAMark* _ref_mark = nullptr;
};

} // namespace SSA
} // namespace ZChart
