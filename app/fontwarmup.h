#pragma once

// ZApp::FontWarmUp — loads the system font configuration (fontconfig: its configuration files and
// the font list) on a worker thread, so that the load overlaps the building of the application
// object instead of following it. The first font the start-up asks for needs that configuration;
// the start-up waits for the worker just before it, so the two threads never load it at once
// (fontconfig is thread-safe, but two concurrent first loads would each do the whole load).
//
// start() and wait() are called on the GUI thread; the destructor waits as well, so a process that
// ends before its first font (a --help run) does not leave the worker running.

#include <thread>

namespace ZApp {

class FontWarmUp
{
public:
    FontWarmUp() = default;
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Starts the worker. A second call while a worker ran or runs does nothing.
    void start();
    // Returns once the configuration is loaded; at once when start() was never called.
    void wait();

    bool wasStarted() const { return _started; }

private:
    std::thread _worker;
    bool _started = false;
};

} // namespace ZApp
