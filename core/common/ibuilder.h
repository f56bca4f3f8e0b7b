#pragma once

namespace ZCore {

// A builder of a T: reset() starts a new product, the build operations of a concrete builder add
// to it, getResult() hands it out. Whoever takes the result owns it.
template <typename T>
class IBuilder
{
public:
    virtual ~IBuilder() = default;
    virtual IBuilder& reset() = 0;
    virtual T* getResult() = 0;
};

} // namespace ZCore
