#pragma once

#include "core/common/ibuilder.h"

namespace ZData {

// Builder of a pipeline type T (a class derived from APipeline). reset() discards the product under
// construction and starts an empty one; getResult() hands it out and the taker owns it, so neither
// a later reset() nor the builder's destructor deletes a product that was handed out. A device class's builder adds one operation
// per step kind (each adds a new step to the product and returns the builder) and a static build
// from the class's post-processing flags.
template <typename T>
class APipelineBuilder : public ZCore::IBuilder<T>
{
public:
    APipelineBuilder() = default;
    APipelineBuilder(const APipelineBuilder&) = delete;
    APipelineBuilder& operator=(const APipelineBuilder&) = delete;
    ~APipelineBuilder() override
    {
        if (!_handed_out)
            delete _product;
    }

    APipelineBuilder& reset() override
    {
        if (!_handed_out)
            delete _product;
        _product = new T();
        _handed_out = false;
        return *this;
    }

    T* getResult() override
    {
        _handed_out = _product != nullptr;
        return _product;
    }

protected:
    T* _product = nullptr;
    bool _handed_out = false;
};

} // namespace ZData
