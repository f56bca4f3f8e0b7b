#pragma once

// Changes that wait for the sweep. A page action that changes what a data-scan service measures
// (a point count, a bandwidth, a scan channel, a calibration step, a preset read-out) runs once the
// service's sweep has come to rest:
//
//   Controller::Abstract::runWhenSweepRests(_pr_ds, this, [this, arg] { apply(arg); });
//
// The action is hung on the next signalFinishedIteration (of ZData::Abstract::ASDataScan) as a
// one-shot: it disconnects itself first, so it runs exactly once, and the connection handle dies
// with it; the context object is the receiver, so the action is dropped with it. Then the service's
// requestRewind() is called: when the sweep is paused the action runs before this returns,
// otherwise once the reply in flight has been processed. Several requests made before the sweep
// rests all run, in the order made. A null data scan runs the action at once.
//
// DataScan is any data-scan service with requestRewind() (the PR one today). A class whose rewind
// takes arguments hands in its own call instead (the SSA data scan rewinds to a given range):
//
//   Controller::Abstract::runWhenSweepRests(_ssa_ds, this, [ds = _ssa_ds, range_no] { ds->requestRewind(range_no); },
//                                           [this, arg] { apply(arg); });
//
// Dropping the context object drops every action still waiting on it.

#include "core/services/abstract/asdatascan.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

namespace Controller {
namespace Abstract {

inline void runWhenSweepRests(ZData::Abstract::ASDataScan* data_scan, QObject* context, const std::function<void()>& rewind,
                              std::function<void()> action)
{
    if (!action)
        return;
    if (!data_scan || !context || !rewind) {
        action();
        return;
    }
    auto handle = std::make_shared<QMetaObject::Connection>();
    *handle = QObject::connect(data_scan, &ZData::Abstract::ASDataScan::signalFinishedIteration, context,
                               [handle, action = std::move(action)] {
                                   QObject::disconnect(*handle);
                                   action();
                               });
    rewind();
}

template <typename DataScan>
void runWhenSweepRests(DataScan* data_scan, QObject* context, std::function<void()> action)
{
    runWhenSweepRests(data_scan, context, [data_scan] { data_scan->requestRewind(); }, std::move(action));
}

} // namespace Abstract
} // namespace Controller
