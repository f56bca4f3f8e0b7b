#pragma once

// The chart types of the ALT class's chart views (ZALTChartView): one at a time per view; END is the
// count. The printers are in altchartenumprinter.h.

#include <QMetaType>
#include <QtGlobal>

namespace ZChart {
namespace ALT {

enum class EALTChartType : quint16 {
    SPECTRUM = 0,
    OSCILL,
    ALTIMETER,
    PRESSURE,
    TEMPERATURE,
    CALIB,
    END
};

} // namespace ALT
} // namespace ZChart

Q_DECLARE_METATYPE(ZChart::ALT::EALTChartType)
