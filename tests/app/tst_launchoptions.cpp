/*
 * Checks the launch options: the shared option list with its names and descriptions, how command
 * lines are parsed into one flag per option through configureParser and readFlags, which arguments
 * are rejected, the text and log lines built from a flag array, and the command line of a separate
 * peer process. Each data-driven check pairs a _data slot that fills rows with a slot that
 * QFETCHes them. Flags travel as QVector<bool> in the rows and are copied to or from plain bool
 * arrays of LAUNCH_OPTIONS_COUNT entries for the functions under test.
 */
#include "app/launchoptions.h"
#include "tests/support/testmain.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>

using namespace ZApp::LaunchOptions;

namespace {

using Flags = QVector<bool>;

// Reads exactly LAUNCH_OPTIONS_COUNT entries from the pointer, so the array behind it must be at
// least that long; this makes readFlags' result comparable with a row's vector.
Flags toVector(const bool* flags)
{
    return Flags(flags, flags + LAUNCH_OPTIONS_COUNT);
}

} // namespace

class TestLaunchOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionList()
    {
        const QStringList names = {"force_http", "ignore_single_instance", "force_firmware_update",
                                   "use_dev_updates"};
        const QStringList descriptions = {
            "Forces app to use HTTP instead of HTTPS during communications with server.",
            "Ignores single instance restriction (lock file is ignored), disables local server used for "
            "communication between instances.",
            "Ignores firmware version check of any connected device against an actual one from server.",
            "Sets app updater's channel to dev (pre-releases)",
        };
        const auto& options = launchOptionsList();
        // One entry per option, and a second call must return the very same object, not a fresh
        // copy.
        QCOMPARE(options.size(), LAUNCH_OPTIONS_COUNT);
        QCOMPARE(&launchOptionsList(), &options);
        for (int i = 0; i < LAUNCH_OPTIONS_COUNT; ++i) {
            // Each option has one name, no value name and no defaults, so it is a plain switch;
            // optionName(i) must follow the list's order.
            QCOMPARE(options.at(i).names(), QStringList{names.at(i)});
            QCOMPARE(options.at(i).description(), descriptions.at(i));
            QVERIFY(options.at(i).valueName().isEmpty());
            QVERIFY(options.at(i).defaultValues().isEmpty());
            QCOMPARE(optionName(i), names.at(i));
        }
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Flags>("flags");
        // Flags in every row follow the list's order: force_http, ignore_single_instance,
        // force_firmware_update, use_dev_updates.
        QTest::newRow("none") << QStringList{} << Flags{false, false, false, false};
        QTest::newRow("force_http") << QStringList{"--force_http"} << Flags{true, false, false, false};
        QTest::newRow("ignore_single_instance") << QStringList{"--ignore_single_instance"}
                                                << Flags{false, true, false, false};
        QTest::newRow("force_firmware_update") << QStringList{"--force_firmware_update"}
                                               << Flags{false, false, true, false};
        QTest::newRow("use_dev_updates alone") << QStringList{"--use_dev_updates"} << Flags{false, false, false, true};
        QTest::newRow("all, any order")
            << QStringList{"--use_dev_updates", "--force_http", "--force_firmware_update", "--ignore_single_instance"}
            << Flags{true, true, true, true};
        // A flag given twice is accepted and still gives a single true.
        QTest::newRow("repeated sets once") << QStringList{"--force_http", "--force_http"}
                                            << Flags{true, false, false, false};
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Flags, flags);
        QCommandLineParser parser;
        configureParser(parser);
        // QCommandLineParser::parse takes the first element as the program name and skips it, so
        // one is prepended; on failure the parser's error text is shown.
        QVERIFY2(parser.parse(QStringList{"TolvexVL"} + arguments), qPrintable(parser.errorText()));
        QCOMPARE(toVector(readFlags(parser).get()), flags);
    }

    void rejected_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown") << QStringList{"--bogus"};
        // Each of these rows must fail: a value given to a flag that takes none, an incomplete
        // name, and a long name written with a single dash.
        QTest::newRow("flag with a value") << QStringList{"--force_http=yes"};
        QTest::newRow("prefix of a name") << QStringList{"--force"};
        QTest::newRow("long name with one dash") << QStringList{"-force_http"};
    }
    void rejected()
    {
        QFETCH(QStringList, arguments);
        QCommandLineParser parser;
        configureParser(parser);
        QVERIFY(!parser.parse(QStringList{"TolvexVL"} + arguments));
    }

    void optionsText_data()
    {
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("all false") << Flags{false, false, false, false}
                                   << "force_http: false\nignore_single_instance: false\n"
                                      "force_firmware_update: false\nuse_dev_updates: false";
        QTest::newRow("mixed") << Flags{true, false, false, true}
                               << "force_http: true\nignore_single_instance: false\n"
                                  "force_firmware_update: false\nuse_dev_updates: true";
    }
    void optionsText()
    {
        QFETCH(Flags, flags);
        QFETCH(QString, text);
        // std::copy writes as many entries as the row holds, so no row may have more than
        // LAUNCH_OPTIONS_COUNT flags.
        bool raw[LAUNCH_OPTIONS_COUNT];
        std::copy(flags.cbegin(), flags.cend(), raw);
        // Expected text has one "name: true|false" line per option in list order, joined by
        // newlines with no trailing one.
        QCOMPARE(launchOptionsText(raw), text);
    }

    void logLines()
    {
        const bool flags[LAUNCH_OPTIONS_COUNT] = {false, true, false, false};
        // Both messages must be emitted: the arguments at warning level, joined by spaces between
        // "[ " and " ]", then the configuration at info level, each prefixed by the tag and " >>
        // ".
        QTest::ignoreMessage(QtWarningMsg,
                             "AppInitializer >> parsed launch parameters: [ /opt/TolvexVL --ignore_single_instance ]");
        QTest::ignoreMessage(QtInfoMsg, "AppInitializer >> launch options configuration:\n"
                                        "force_http: false\nignore_single_instance: true\n"
                                        "force_firmware_update: false\nuse_dev_updates: false");
        logLaunchOptions(QStringLiteral("AppInitializer"), {"/opt/TolvexVL", "--ignore_single_instance"}, flags);
    }

    // The real command line of a separate process: help and errors end it before anything is created.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("stdoutHas");
        QTest::addColumn<QString>("stderrHas");
        const QStringList all_options = {"--force_http", "--ignore_single_instance", "--force_firmware_update",
                                         "--use_dev_updates", "Sets app updater's channel to dev (pre-releases)",
                                         "-h, --help"};
        QTest::newRow("help") << QStringList{"--help"} << 0 << all_options << QString();
        QTest::newRow("help among flags") << QStringList{"--force_http", "-h"} << 0 << all_options << QString();
        QTest::newRow("unknown") << QStringList{"--bogus"} << 1 << QStringList{} << "Unknown option 'bogus'";
        // A positional argument is not an error; the peer still prints the configuration with
        // every flag false.
        QTest::newRow("positional is ignored") << QStringList{"stray"} << 0
                                               << QStringList{"force_http: false", "use_dev_updates: false"}
                                               << QString();
        // The configuration text is expected on standard output, and the line introducing it on
        // standard error.
        QTest::newRow("dev updates")
            << QStringList{"--use_dev_updates"} << 0
            << QStringList{"force_http: false\nignore_single_instance: false\nforce_firmware_update: false\n"
                           "use_dev_updates: true"}
            << ">> launch options configuration:";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, stdoutHas);
        QFETCH(QString, stderrHas);

        // A separate data directory per row; XDG_DATA_HOME sends the peer there, so the last check
        // can show that it created nothing.
        const QString data_home = TolvexTest::testRoot() + "/peer-data-" + QTest::currentDataTag();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVEX_PEER_MODE", "options");
        env.insert("XDG_DATA_HOME", data_home);
        QProcess peer;
        peer.setProcessEnvironment(env);
        peer.start(TOLVEX_STARTUP_PEER, arguments);
        // Waits at most 20 seconds; a peer that does not finish fails the row.
        QVERIFY(peer.waitForFinished(20000));
        const QString out = QString::fromUtf8(peer.readAllStandardOutput());
        const QString err = QString::fromUtf8(peer.readAllStandardError());
        // NormalExit rules out a crash; the rows expect code 0 for help and accepted runs and 1
        // for an unknown option.
        QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(peer.exitCode(), exitCode);
        for (const QString& text : stdoutHas)
            QVERIFY2(out.contains(text), qPrintable(text + " not in:\n" + out));
        // An empty expected string is contained in any output, so rows without a standard error
        // expectation pass here.
        QVERIFY2(err.contains(stderrHas), qPrintable(err));
        QVERIFY(!QDir(data_home).exists());
    }
};

// The test class is declared in this .cpp file, so its moc output is included just below.
TOLVEX_TEST_MAIN(TestLaunchOptions)
#include "tst_launchoptions.moc"
