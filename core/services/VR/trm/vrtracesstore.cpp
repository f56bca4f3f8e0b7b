/*
 * Implements the VR trace store. The constructor passes the "TRACE_VR_DIR" key to the base and
 * sets up its directories. getTraces returns the base's list cast to VR traces.
 */
#include "core/services/VR/trm/vrtracesstore.h"

#include <QDebug>

namespace ZData {
namespace VR {
namespace TrM {

VRTracesStore::VRTracesStore() : ATracesStore(QStringLiteral("TRACE_VR_DIR"))
{
    qDebug().noquote() << tag() << ">> VRTracesStore..";
    initDirs();
}

QString VRTracesStore::tag() const
{
    return QStringLiteral("VRTracesStore");
}

QVector<VRTraceData*> VRTracesStore::getTraces() const
{
    QVector<VRTraceData*> traces;
    traces.reserve(traceList().size());
    // The cast holds because addTrace accepts only VRTraceData.
    for (ZData::TrM::ATraceData* trace : traceList())
        traces.append(static_cast<VRTraceData*>(trace));
    return traces;
}

} // namespace TrM
} // namespace VR
} // namespace ZData
