#pragma once

namespace ZCore {

// A manager initialised once by the start-up sequence; init() reports success.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual bool init() = 0;
};

} // namespace ZCore
