#pragma once

// Every test binary starts through TOLVEX_TEST_MAIN: before the application object exists it points
// HOME, the XDG locations and TMPDIR into a fresh temporary folder, so no test ever touches the real
// user's data, and it runs headless.

#include <QApplication>
#include <QString>
#include <QtTest>

#include "tests/support/hangbound.h"

namespace TolvexTest {

// Creates the temporary root and points the environment at it; returns the root. It is removed at
// exit unless TOLVEX_KEEP_TEST_DATA is set.
QString prepareEnvironment();

// The identity the application uses (so the application data location is <data>/Peldar/TolvexVL).
void configureApplication();

// The temporary root of this test process.
QString testRoot();

// <AppData> of this test process.
QString appDataDir();

} // namespace TolvexTest

#define TOLVEX_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char* argv[])                                                              \
    {                                                                                             \
        TolvexTest::prepareEnvironment();                                                         \
        QApplication app(argc, argv);                                                             \
        TolvexTest::configureApplication();                                                       \
        TestObject test_object;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&test_object, argc, argv);                                            \
    }
