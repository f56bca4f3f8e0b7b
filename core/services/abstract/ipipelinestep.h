#pragma once

#include <QByteArray>
#include <QVector>

namespace ZData {

template <typename T>
class APipeline;

// One processing step over the points of a sweep. A step belongs to exactly one pipeline, which
// sets itself as the owner when the step is added (setPipeline) and deletes the step with itself.
// A step may read properties of its owner (the PR steps read the pipeline's scan channel).
//
// Shared by every device class: T is the class's point type (ZData::TScanPoint for the vector
// classes).
template <typename T>
class IPipelineStep
{
public:
    virtual ~IPipelineStep() = default;

    // Transforms the points in place.
    virtual void process(QVector<T>& data) = 0;

    // A step that transforms each point on its own may also work on a part of the points:
    // processRange() transforms [start, start + count) exactly as process() transforms those points,
    // and appendStateKey() appends everything besides the points that its result depends on. Steps
    // that cannot keep supportsRanges() false; their pipeline always runs whole.
    virtual bool supportsRanges() const { return false; }
    virtual void processRange(QVector<T>& data, int start, int count)
    {
        Q_UNUSED(start)
        Q_UNUSED(count)
        process(data);
    }
    virtual void appendStateKey(QByteArray& key) const { Q_UNUSED(key) }

    virtual void setPipeline(APipeline<T>* owner) { _pipeline = owner; }
    APipeline<T>* getPipeline() const { return _pipeline; }

protected:
    APipeline<T>* _pipeline = nullptr;
};

} // namespace ZData
