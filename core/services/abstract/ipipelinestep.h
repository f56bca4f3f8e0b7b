#pragma once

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

    virtual void setPipeline(APipeline<T>* owner) { _pipeline = owner; }
    APipeline<T>* getPipeline() const { return _pipeline; }

protected:
    APipeline<T>* _pipeline = nullptr;
};

} // namespace ZData
