#pragma once

#include "core/services/abstract/ipipelinestep.h"

#include <QDebug>
#include <QVector>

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

    void setBypass(bool bypass) { _bypass = bypass; }
    bool isBypass() const { return _bypass; }

    int getStepsCount() const { return _steps.size(); }
    IPipelineStep<T>* getStep(int index) const { return _steps.value(index, nullptr); }

protected:
    QVector<IPipelineStep<T>*> _steps;
    bool _bypass = false;
};

} // namespace ZData
