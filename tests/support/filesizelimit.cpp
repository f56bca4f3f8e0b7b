/*
 * Lowers the soft RLIMIT_FSIZE of the process and ignores SIGXFSZ while the object lives, then
 * restores both.
 */
#include "tests/support/filesizelimit.h"

#include <csignal>
#include <sys/resource.h>

namespace TolvexTest {

ScopedFileSizeLimit::ScopedFileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    _previous_soft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    // SIGXFSZ is ignored before the limit applies, so an oversize write fails with EFBIG instead
    // of ending the process. The old handler returns if setrlimit fails.
    _previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    _active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!_active)
        std::signal(SIGXFSZ, _previous_handler);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    if (!_active)
        return;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(_previous_soft);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, _previous_handler);
}

} // namespace TolvexTest
