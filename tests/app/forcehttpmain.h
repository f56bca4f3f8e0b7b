#pragma once

// TOLVEX_FORCE_HTTP_TEST_MAIN: TOLVEX_TEST_MAIN for in-process start-up tests that talk to the fake
// maker's server, which speaks plain http: the application's arguments carry the force_http launch
// option, the test framework gets the command line as given.

#include "tests/support/testmain.h"

#include <vector>

#define TOLVEX_FORCE_HTTP_TEST_MAIN(TestObject)                                                   \
    int main(int argc, char* argv[])                                                              \
    {                                                                                             \
        TolvexTest::prepareEnvironment();                                                         \
        std::vector<char*> app_argv(argv, argv + argc);                                           \
        char force_http[] = "--force_http";                                                       \
        app_argv.push_back(force_http);                                                           \
        app_argv.push_back(nullptr);                                                              \
        int app_argc = argc + 1;                                                                  \
        QApplication app(app_argc, app_argv.data());                                              \
        TolvexTest::configureApplication();                                                       \
        TestObject test_object;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&test_object, argc, argv);                                            \
    }
