#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace ZApp {

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::start()
{
    if (_started)
        return;
    _started = true;
    try {
        // FcInit loads the configuration and makes it the current one, the one Qt's font database
        // then finds already loaded.
        _worker = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first font loads the configuration on the GUI thread, as it
        // would without the warm-up.
    }
}

void FontWarmUp::wait()
{
    if (_worker.joinable())
        _worker.join();
}

} // namespace ZApp
