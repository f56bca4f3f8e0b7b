#pragma once

// The mark-data processor of an SSA chart view: per mark type, the numbers a mark reads from an SSA
// point ({frequency MHz, level}) and its readout line. All three mark types share one value and one
// text function, which answer only on the SPECTRUM chart (otherwise an empty vector and the no-data
// text).
//
// Readout line: "<quantity><blanks><number> <unit>", 23 characters for the usual texts (a longer
// quantity is not cut); the number has two decimals and, for a delta reading, always a sign. The
// quantity and the unit follow the same rule as the level axis (ssaservicelookup.h). The mark's
// frequency is added by the mark, not here.
// The view builds the processor once and calls create() right after (services, tables).

#include "charts/SSA/ssachartenums.h"
#include "core/common/ifactorymethod.h"
#include "core/services/ssa/ds/ssascanpoint.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>

namespace ZData {
namespace SSA {
class SSSACalibration;
class SSSADataScan;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class ZSSAChartView;

class SSADataMarkProcessor : public ZCore::IFactoryMethod
{
public:
    using ValueFunction = std::function<QVector<float>(const ZData::SSA::DS::SSAScanPoint&)>;
    using TextFunction = std::function<QString(const QVector<float>&, const QPointF&, bool)>;

    static constexpr int READOUT_WIDTH = 23;

    explicit SSADataMarkProcessor(ZSSAChartView* chart_view);
    ~SSADataMarkProcessor() override;
    SSADataMarkProcessor(const SSADataMarkProcessor&) = delete;
    SSADataMarkProcessor& operator=(const SSADataMarkProcessor&) = delete;

    bool create() override;

    // Empty for a type without a value function.
    QVector<float> getValues(const ZData::SSA::DS::SSAScanPoint& point, ESSAMarkType type) const;
    // The point's values minus the reference's, element by element.
    QVector<float> getDeltaValues(const ZData::SSA::DS::SSAScanPoint& point,
                                  const ZData::SSA::DS::SSAScanPoint& reference, ESSAMarkType type) const;
    // The no-data text for a type without a text function.
    QString getText(const QVector<float>& values, const QPointF& position, bool is_delta, ESSAMarkType type) const;
    // "No data." in the loaded language.
    static QString getNoDataText();

private:
    QVector<float> spectrumValues(const ZData::SSA::DS::SSAScanPoint& point) const;
    QString spectrumText(const QPointF& position, bool is_delta) const;
    bool isSpectrum() const;

    ZSSAChartView* _chart_view;
    ZData::SSA::SSSACalibration* _ssa_calib = nullptr;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    QHash<ESSAMarkType, ValueFunction> _value_functions;
    QHash<ESSAMarkType, TextFunction> _text_functions;
};

} // namespace SSA
} // namespace ZChart
