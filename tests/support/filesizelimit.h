#pragma once

// Makes file writes of this process fail past a size, as a full disk or a process killed in the
// middle of a write would leave them: while the limit lives, writing beyond `bytes` into any file
// fails (EFBIG; SIGXFSZ is ignored meanwhile). Works also for root, unlike read-only permissions.

#include <QtGlobal>

namespace TolvexTest {

class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(qint64 bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool isActive() const { return _active; }

private:
    bool _active = false;
    quint64 _previous_soft = 0;
    void (*_previous_handler)(int) = nullptr;
};

} // namespace TolvexTest
