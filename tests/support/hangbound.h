#pragma once

// How long a test waits for something that is bound to happen. The bound only catches a hang: on a
// busy machine a start-up or a sweep may take many times its usual time, and a test never fails for
// that. Waits that check that something does NOT happen keep their own short windows.
//
// Including this header also makes the QTRY_* macros without an explicit time-out wait this long
// (QtTest's own default is 5 s).

#include <QtTest>

namespace TolvexTest {

constexpr int HANG_MS = 30000;

} // namespace TolvexTest

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), TolvexTest::HANG_MS)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), TolvexTest::HANG_MS)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), (expected), TolvexTest::HANG_MS)
