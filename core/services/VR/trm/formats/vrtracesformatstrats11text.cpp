#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"

#include "core/services/VNA/trm/vnaoneporttext.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QIODevice>
#include <QTextStream>

namespace ZData {
namespace VR {
namespace TrM {
namespace Formats {

namespace Text = ZData::VNA::TrM::Formats::Text;

void VRTracesFormatStratS11Text::write(VRTraceData* trace, QIODevice* device)
{
    if (!trace || !device)
        return;
    Text::writeOnePort(device, *trace, trace->getChannelData());
}

VRTraceData* VRTracesFormatStratS11Text::read(QIODevice* device)
{
    Text::TOnePortRead read = Text::readOnePort(device);
    auto* trace = new VRTraceData(read.points, ZCommon::TFrequency::fromHz(read.start_hz),
                                  ZCommon::TFrequency::fromHz(read.stop_hz));
    trace->setBandwidth(read.bandwidth);
    trace->setRefResist(read.ref_resist);
    trace->getChannelData() = std::move(read.data);
    return trace;
}

void VRTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    stream << point.value.real() << "\t" << point.value.imag() << "\n";
}

void VRTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    double frequency = 0.0;
    float re = 0.0f;
    float im = 0.0f;
    stream >> frequency >> re >> im;
    quint64 hz = 0;
    point.frequency_hz = Text::toFrequencyHz(frequency, 1.0, hz) ? hz : 0;
    point.value = {re, im};
}

} // namespace Formats
} // namespace TrM
} // namespace VR
} // namespace ZData
