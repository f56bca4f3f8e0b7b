#pragma once

// ZChart::VR::VRDataMarkProcessor — turns what a VR marker points at into readout values and the
// readout text. One value function and one text function per mark type, kept in two tables that
// create() fills once; a type without an entry gives no values and the no-data text.
//
// Values are derived from the measured point (Γ = re + j·im and its frequency); texts lay the values,
// or the marker's value point in chart coordinates, out as lines of 20 characters. The arithmetic
// and the lines are the shared readout rules (charts/common/markreadout.h); this class keeps the
// tables keyed by the VR mark types and reads the VR chart type, configuration and data scan.
//
// Each VR chart view owns one processor and calls create() right after constructing it. The mark
// process strategies call getValues/getDeltaValues and getText.

#include "charts/VR/vrchartenums.h"
#include "core/common/ifactorymethod.h"
#include "core/common/tscanpoint.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>

namespace ZData {
namespace VR {
class SVRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace VR {

class ZVRChartView;

class VRDataMarkProcessor : public ZCore::IFactoryMethod
{
public:
    explicit VRDataMarkProcessor(ZVRChartView* chart_view);
    ~VRDataMarkProcessor() override;

    // Finds the VR data scan and fills both tables.
    bool create() override;

    // The type's value function applied to the point; empty without one.
    QVector<float> getValues(const ZData::TScanPoint& point, EVRMarkType type) const;
    // The point's values minus the reference's, element by element. The third value of an impedance
    // or admittance readout is the point's own frequency (it feeds the equivalent-element line).
    QVector<float> getDeltaValues(const ZData::TScanPoint& point, const ZData::TScanPoint& ref_point,
                                  EVRMarkType type) const;
    // The type's text function; the no-data text without one.
    QString getText(const QVector<float>& values, const QPointF& pos, bool force_sign, EVRMarkType type) const;
    static QString getNoDataText();

private:
    using DataFunc = std::function<QVector<float>(const ZData::TScanPoint&)>;
    using TextFunc = std::function<QString(const QVector<float>&, const QPointF&, bool)>;

    QVector<float> dataTrace(const ZData::TScanPoint& point) const;
    QVector<float> dataReIm(const ZData::TScanPoint& point) const;
    QVector<float> dataMag(const ZData::TScanPoint& point) const;
    QVector<float> dataLogMag(const ZData::TScanPoint& point) const;
    QVector<float> dataSWR(const ZData::TScanPoint& point) const;
    QVector<float> dataImpedance(const ZData::TScanPoint& point) const;
    QVector<float> dataAdmittance(const ZData::TScanPoint& point) const;

    QString textTrace(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textReIm(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textMag(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textLogMag(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textSWR(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textImpedance(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textAdmittance(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textLoss(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textDTF(const QVector<float>& values, const QPointF& pos, bool force_sign) const;
    QString textImpedancePart(const QVector<float>& values, const QPointF& pos, bool force_sign) const;

    EVRChartType chartType() const;
    // The data scan's reference resistance (50 ohm without a data scan).
    float refResist() const;

    ZVRChartView* _chart_view = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    QHash<quint16, DataFunc> _data_funcs;
    QHash<quint16, TextFunc> _text_funcs;
};

} // namespace VR
} // namespace ZChart
