/*
 * Parses the launch flags from the command line into a heap array of bools and formats that array
 * for the log. One name list feeds the parser's option keys, the help texts' options and the log
 * labels. Every loop runs over LAUNCH_OPTIONS_COUNT indices into that list, so the list's order
 * must match the indices the option enumerators stand for. initLaunchOptions chains the steps:
 * configure a parser, let it process the application's arguments, then read each flag.
 */
#include "app/launchoptions.h"

#include "core/common/modules/zstring.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

namespace ZApp {
namespace LaunchOptions {

namespace {

const QStringList& optionNames()
{
    // Each name is both the parser's key and the label in the log; for example, entry 1 is
    // "ignore_single_instance".
    static const QStringList names = {
        QStringLiteral("force_http"),
        QStringLiteral("ignore_single_instance"),
        QStringLiteral("force_firmware_update"),
        QStringLiteral("use_dev_updates"),
    };
    return names;
}

} // namespace

const QString& optionName(int index)
{
    return optionNames().at(index);
}

const QList<QCommandLineOption>& launchOptionsList()
{
    // Function-local statics build each list once, on first use, and return the same object
    // afterwards.
    static const QList<QCommandLineOption> options = {
        QCommandLineOption(optionName(FORCE_HTTP),
                           QStringLiteral("Forces app to use HTTP instead of HTTPS during communications "
                                          "with server.")),
        QCommandLineOption(optionName(IGNORE_SINGLE_INSTANCE),
                           QStringLiteral("Ignores single instance restriction (lock file is ignored), "
                                          "disables local server used for communication between instances.")),
        QCommandLineOption(optionName(FORCE_FIRMWARE_UPDATE),
                           QStringLiteral("Ignores firmware version check of any connected device against an "
                                          "actual one from server.")),
        QCommandLineOption(optionName(USE_DEV_UPDATES),
                           QStringLiteral("Sets app updater's channel to dev (pre-releases)")),
    };
    return options;
}

void configureParser(QCommandLineParser& parser)
{
    parser.addHelpOption();
    parser.addOptions(launchOptionsList());
}

std::unique_ptr<bool[]> readFlags(const QCommandLineParser& parser)
{
    // The trailing () value-initialises every element to false before the loop sets it.
    std::unique_ptr<bool[]> flags(new bool[LAUNCH_OPTIONS_COUNT]());
    for (int i = 0; i < LAUNCH_OPTIONS_COUNT; ++i)
        flags[i] = parser.isSet(optionName(i));
    return flags;
}

std::unique_ptr<bool[]> initLaunchOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    configureParser(parser);
    // process() deals with --help and with unknown or malformed options itself, printing and
    // ending the process, so readFlags runs only on an accepted command line.
    parser.process(app);
    return readFlags(parser);
}

QString launchOptionsText(const bool* flags)
{
    QStringList lines;
    for (int i = 0; i < LAUNCH_OPTIONS_COUNT; ++i)
        lines << optionName(i) + QStringLiteral(": ") + Utility::ZString::boolToText(flags[i]);
    return lines.join(QLatin1Char('\n'));
}

void logLaunchOptions(const QString& tag, const QStringList& arguments, const bool* flags)
{
    // The raw argument list goes out as a warning, a higher severity than the per-flag info lines
    // that follow.
    qWarning().noquote() << tag
                         << QStringLiteral(">> parsed launch parameters: [ ") + arguments.join(QLatin1Char(' '))
                                + QStringLiteral(" ]");
    qInfo().noquote() << tag << QStringLiteral(">> launch options configuration:\n") + launchOptionsText(flags);
}

} // namespace LaunchOptions
} // namespace ZApp
