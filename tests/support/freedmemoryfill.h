#pragma once

// Include in one source file of a test binary whose faults may touch freed objects inside Qt's own
// code (a QObject::disconnect or a signal on an object already deleted): AddressSanitizer only sees
// the accesses of instrumented code, and freed memory otherwise keeps its old contents, so such a
// use goes through unnoticed in the sanitized build and crashes only in a release one. With this,
// the sanitizer overwrites every freed block, and the stale object's first virtual call faults at
// once (reported as a SEGV with both stacks' frames). No effect in a build without the sanitizer.

#if defined(__SANITIZE_ADDRESS__)
#define TOLVEX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVEX_TEST_ASAN 1
#endif
#endif

#ifdef TOLVEX_TEST_ASAN
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "max_free_fill_size=4194304";
}
#endif
