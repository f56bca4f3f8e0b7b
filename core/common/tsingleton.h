#pragma once

namespace ZCore {

// Base of every manager and service singleton: one process-wide object of T, built on first use
// as a function-local static and destroyed at process exit in reverse order of construction.
template <typename T>
class TSingleton
{
public:
    static T& instance()
    {
        static T object;
        return object;
    }

    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

protected:
    TSingleton() = default;
    ~TSingleton() = default;
};

} // namespace ZCore
