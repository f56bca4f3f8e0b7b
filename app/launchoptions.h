#pragma once

// The application's command line: Qt's help option and four flags without values. The start-up
// object parses them right after the application object exists, logs them once the logger runs and
// owns the resulting flag array for the whole run; other components read a flag by its index through
// ZApp::AppInitializer::getLaunchOptions(). No flag is ever stored in the settings.
//
// Shape expected by the start-up object:
//   std::unique_ptr<bool[]> _launch_options;                       // owned flags
//   initLaunchOptions(app)  -> _launch_options = LaunchOptions::initLaunchOptions(app);
//   logLaunchOptions()      -> LaunchOptions::logLaunchOptions(tag(), app.arguments(), flags);
//   getLaunchOptions()      -> _launch_options.get()   (null before parsing and after clean-up)
//   cleanup                 -> _launch_options.reset();

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QCommandLineParser;
class QCoreApplication;

namespace ZApp {
namespace LaunchOptions {

// Index of each flag in the flag array; the order is also the order of the option list.
enum ELaunchOption : int {
    FORCE_HTTP = 0,             // the server client uses "http" instead of "https"
    IGNORE_SINGLE_INSTANCE = 1, // no lock file, no local server
    FORCE_FIRMWARE_UPDATE = 2,  // the device page offers a firmware update whatever the versions
    USE_DEV_UPDATES = 3,        // the application updater follows the dev channel
};
constexpr int LAUNCH_OPTIONS_COUNT = 4;

// Option names ("force_http", …), indexed by ELaunchOption; built once, shared by the option list,
// the flag reader and the options text.
const QString& optionName(int index);

// The four options, in index order: name, description, no value name, no default. Built once.
const QList<QCommandLineOption>& launchOptionsList();

// Adds the help option and the four options to a parser.
void configureParser(QCommandLineParser& parser);

// A fresh array of LAUNCH_OPTIONS_COUNT flags: flag i is whether option i is set in the parser.
std::unique_ptr<bool[]> readFlags(const QCommandLineParser& parser);

// Parses the application's arguments with the standard processing: the help option prints the help
// text and ends the process with code 0, an unknown option prints an error and ends it with code 1.
// Both happen before any file or window exists. Returns the flags.
std::unique_ptr<bool[]> initLaunchOptions(const QCoreApplication& app);

// Four lines "<name>: true|false" in index order, joined by newlines (none after the last).
QString launchOptionsText(const bool* flags);

// The two log lines of the start-up: the raw argument list (warning) and the flags (info).
void logLaunchOptions(const QString& tag, const QStringList& arguments, const bool* flags);

} // namespace LaunchOptions
} // namespace ZApp
