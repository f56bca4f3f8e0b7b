#pragma once

namespace ZCore {

// Second construction step: the owner calls create() once, right after construction. Helpers build
// their tables of functions there (so the tables may bind virtual members), widgets their children.
// The result is informative only; nobody relies on it.
class IFactoryMethod
{
public:
    virtual ~IFactoryMethod() = default;
    virtual bool create() = 0;
};

} // namespace ZCore
