#pragma once

#include "core/services/abstract/ipipelinestep.h"

#include <QDebug>
#include <QVector>

#include <algorithm>

namespace ZData {

// An ordered chain of processing steps that owns its steps. execute() copies the source into the
// destination once and lets every step work in place on the copy, in the order they were added.
// While the bypass flag is set the destination is a plain copy of the source. An empty source leaves
// the destination as it was (the previous result stays on show).
//
// A device class derives its own pipeline (adding what its steps read, e.g. the PR scan channel)
// and builds it with an APipelineBuilder. A pipeline is replaced whole when its set of steps
// changes; the bypass flag is the only state that changes during its life.
template <typename T>
class APipeline
{
public:
    using PointType = T;

    APipeline() = default;
    APipeline(const APipeline&) = delete;
    APipeline& operator=(const APipeline&) = delete;

    virtual ~APipeline() { qDeleteAll(_steps); }

    // Takes ownership; the step must not belong to another pipeline.
    virtual void addStep(IPipelineStep<T>* step)
    {
        if (!step)
            return;
        step->setPipeline(this);
        _steps.append(step);
    }

    // Removes and deletes the step at index; any other index is ignored.
    virtual void removeStep(int index)
    {
        if (index < 0 || index >= _steps.size())
            return;
        delete _steps.takeAt(index);
    }

    virtual void clear()
    {
        qDeleteAll(_steps);
        _steps.clear();
    }

    virtual void execute(const QVector<T>& src, QVector<T>& dst)
    {
        if (src.isEmpty()) {
            qDebug().noquote() << "APipeline" << ">> source data is empty, skipping execution..";
            return;
        }
        dst = src;
        dst.detach();
        if (_bypass)
            return;
        for (IPipelineStep<T>* step : qAsConst(_steps))
            step->process(dst);
    }

    // True when every step can process a part of the points (processRange).
    bool supportsRanges() const
    {
        for (IPipelineStep<T>* step : qAsConst(_steps))
            if (!step->supportsRanges())
                return false;
        return true;
    }
    // Everything besides the points that the steps' results depend on; equal keys and equal source
    // points give equal results.
    QByteArray stateKey() const
    {
        QByteArray key;
        for (IPipelineStep<T>* step : qAsConst(_steps))
            step->appendStateKey(key);
        return key;
    }
    // As execute() for the points [start, start + count) of a destination that already holds the
    // result for the other points (same size as src).
    virtual void executeRange(const QVector<T>& src, QVector<T>& dst, int start, int count)
    {
        if (count <= 0 || start < 0 || start + count > src.size() || dst.size() != src.size())
            return;
        std::copy(src.constBegin() + start, src.constBegin() + start + count, dst.begin() + start);
        if (_bypass)
            return;
        for (IPipelineStep<T>* step : qAsConst(_steps))
            step->processRange(dst, start, count);
    }

    void setBypass(bool bypass) { _bypass = bypass; }
    bool isBypass() const { return _bypass; }

    int getStepsCount() const { return _steps.size(); }
    IPipelineStep<T>* getStep(int index) const { return _steps.value(index, nullptr); }

protected:
    QVector<IPipelineStep<T>*> _steps;
    bool _bypass = false;
};

} // namespace ZData
