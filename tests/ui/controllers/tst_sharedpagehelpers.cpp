// The widget-free parts of the device and settings pages: the firmware offer from a version answer,
// the id button text, the two themes on the application, and the settings page's profile keys and
// dialog filters.

#include "tests/support/testmain.h"

#include "core/managers/stm/zsettings.h"
#include "ui/controllers/shared/firmwareoffer.h"
#include "ui/controllers/shared/profilesettings.h"
#include "ui/controllers/shared/shtheme.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <yaml-cpp/yaml.h>

using namespace Controller::Shared;
using ZCommon::TVersion;

// Registers the enum and the version type with Qt's meta-type system, so the QTest columns below
// can hold them and QFETCH can read them back.
Q_DECLARE_METATYPE(Controller::Shared::FirmwareOffer::EResult)
Q_DECLARE_METATYPE(ZCommon::TVersion)

class TestSharedPageHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offer_data();
    void offer();
    void deviceIdText_data();
    void deviceIdText();
    void darkThenLight();
    void invalidThemeAppliesNothing();
    void messageBoxTheme();
    void themeIndexFrom_data();
    void themeIndexFrom();
    void marksDefaultsKeepStoredColours();
    void dirFallback();
    void dialogFilters_data();
    void dialogFilters();
};

// Each row gives FirmwareOffer::evaluate the server's answer, the instrument's version, the force
// flag and whether the server lacks the image. It also names the expected result and the version
// text the decision carries.
void TestSharedPageHelpers::offer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<TVersion>("device");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<FirmwareOffer::EResult>("result");
    QTest::addColumn<QString>("shown");
    using R = FirmwareOffer::EResult;
    const TVersion v123(1, 2, 3);
    QTest::newRow("newer patch") << "1.2.4" << v123 << false << false << R::OFFERED << "1.2.4";
    QTest::newRow("equal") << "1.2.3" << v123 << false << false << R::NOT_OFFERED << "1.2.3";
    QTest::newRow("older") << "1.1.9" << v123 << false << false << R::NOT_OFFERED << "1.1.9";
    // "1.10.0" must beat 1.9.9. A text comparison would put "1.10" below "1.9", so this row checks
    // that the fields are compared as numbers.
    QTest::newRow("numeric fields") << "1.10.0" << TVersion(1, 9, 9) << false << false << R::OFFERED << "1.10.0";
    QTest::newRow("empty") << "" << v123 << false << false << R::UNPARSABLE << "";
    // The force flag is set here, and the row still expects UNPARSABLE. Forcing does not rescue an
    // answer that cannot be read.
    QTest::newRow("two fields") << "x.y" << v123 << true << false << R::UNPARSABLE << "";
    // Forcing offers an older or equal answer that would otherwise give NOT_OFFERED.
    QTest::newRow("forced older") << "1.0.0" << v123 << true << false << R::OFFERED << "1.0.0";
    QTest::newRow("forced equal") << "1.2.3" << v123 << true << false << R::OFFERED << "1.2.3";
    // When the image is missing, a newer answer gets its own result instead of OFFERED. The check
    // at 81 then keeps the update button off.
    QTest::newRow("newer, image missing") << "1.2.4" << v123 << false << true << R::OFFERED_BINARY_MISSING
                                          << "1.2.4";
    // With nothing newer on offer, a missing image changes nothing and the result stays
    // NOT_OFFERED.
    QTest::newRow("equal, image missing") << "1.2.3" << v123 << false << true << R::NOT_OFFERED << "1.2.3";
    // TVersion::failed() is an instrument whose version is not known. Even a far higher answer is
    // not offered for it.
    QTest::newRow("device version unknown") << "9.9.9" << TVersion::failed() << false << false << R::NOT_OFFERED
                                            << "9.9.9";
}

void TestSharedPageHelpers::offer()
{
    QFETCH(QString, answer);
    QFETCH(TVersion, device);
    QFETCH(bool, force);
    QFETCH(bool, missing);
    QFETCH(FirmwareOffer::EResult, result);
    QFETCH(QString, shown);
    const FirmwareOffer::TDecision decision = FirmwareOffer::evaluate(answer, device, force, missing);
    QCOMPARE(decision.result, result);
    // updateEnabled() must be true only for OFFERED. This covers OFFERED_BINARY_MISSING too, which
    // leaves the update disabled.
    QCOMPARE(decision.updateEnabled(), result == FirmwareOffer::EResult::OFFERED);
    // An unreadable answer leaves a failed version in the decision instead of text, so the shown
    // column is not compared for it.
    if (result == FirmwareOffer::EResult::UNPARSABLE)
        QVERIFY(decision.actual.isFailed());
    else
        QCOMPARE(decision.actual.toString(), shown);
}

// The break goes after the last dash, so "123456-789-42" becomes "123456-789-\n42". With no dash,
// or an empty id, the text starts with the break.
void TestSharedPageHelpers::deviceIdText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("three parts") << "1-2-3" << "1-2-\n3";
    QTest::newRow("long parts") << "123456-789-42" << "123456-789-\n42";
    QTest::newRow("no dash") << "123" << "\n123";
    QTest::newRow("empty") << "" << "\n";
}

void TestSharedPageHelpers::deviceIdText()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    const QString shown = FirmwareOffer::deviceIdButtonText(id);
    QCOMPARE(shown, text);
    // What the button copies: the text without its line breaks is the id again.
    QCOMPARE(QString(shown).remove(QLatin1Char('\n')), id);
}

void TestSharedPageHelpers::darkThenLight()
{
    // A foreign sheet is set first, so the test can see that the dark theme replaces it rather
    // than adding to it.
    qApp->setStyleSheet(QStringLiteral("QWidget { color: blue; }"));
    QVERIFY(Theme::applyTheme(Theme::DARK));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    // In the dark palette, a disabled button takes the same 53,53,53 as the window.
    QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Button), QColor(53, 53, 53));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(142, 45, 197));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#2b2b2b")));
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("blue")));
    QMessageBox box;
    // ensurePolished applies the palette and style sheet now, so the font can be read without
    // showing the box.
    box.ensurePolished();
    QCOMPARE(box.font().pointSize(), Theme::MESSAGE_BOX_POINT_SIZE);

    QVERIFY(Theme::applyTheme(Theme::LIGHT));
    // Light brings back the default palette's window colour and an empty application style sheet.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QPalette().color(QPalette::Window));
    QVERIFY(qApp->styleSheet().isEmpty());
    QMessageBox light_box;
    light_box.ensurePolished();
    QCOMPARE(light_box.font().pointSize(), Theme::MESSAGE_BOX_POINT_SIZE);
}

void TestSharedPageHelpers::invalidThemeAppliesNothing()
{
    // Dark is applied first, so any change made by a rejected index would show in the window
    // colour.
    QVERIFY(Theme::applyTheme(Theme::DARK));
    // -1, 2 and 7 must all return false and leave the dark window colour alone. Only 0 and 1 are
    // accepted here.
    for (int index : {-1, 2, 7}) {
        QVERIFY(!Theme::applyTheme(index));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    }
    // Ends in light so later cases start from the default palette.
    QVERIFY(Theme::applyTheme(Theme::LIGHT));
}

void TestSharedPageHelpers::messageBoxTheme()
{
    QVERIFY(Theme::applyTheme(Theme::DARK));
    QMessageBox box;
    // Under the dark theme, a single box gets this exact sheet and the dark window colour in its
    // own palette.
    Theme::applyMessageBoxTheme(&box);
    QCOMPARE(box.styleSheet(),
             QStringLiteral("QMessageBox{background-color:#353535;} QLabel{color:#ffffff;} QPushButton{color:#ffffff;}"));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(53, 53, 53));
    // A null box must be accepted without a crash; nothing else is checked.
    Theme::applyMessageBoxTheme(nullptr);
    QVERIFY(Theme::applyTheme(Theme::LIGHT));
}

void TestSharedPageHelpers::themeIndexFrom_data()
{
    QTest::addColumn<QString>("yaml");
    QTest::addColumn<int>("index");
    // Only the integers 0 and 1 pass through. A missing key, an out-of-range or negative number, a
    // word, a fraction or a map all give 0, the light theme.
    QTest::newRow("light") << "theme_index: 0" << 0;
    QTest::newRow("dark") << "theme_index: 1" << 1;
    QTest::newRow("missing") << "other: 1" << 0;
    QTest::newRow("out of range") << "theme_index: 7" << 0;
    QTest::newRow("negative") << "theme_index: -1" << 0;
    QTest::newRow("not an integer") << "theme_index: dark" << 0;
    QTest::newRow("fraction") << "theme_index: 1.5" << 0;
    QTest::newRow("a map") << "theme_index: {a: 1}" << 0;
}

void TestSharedPageHelpers::themeIndexFrom()
{
    QFETCH(QString, yaml);
    QFETCH(int, index);
    const YAML::Node root = YAML::Load(yaml.toStdString());
    // On a const node, yaml-cpp's operator[] returns an undefined node for a missing key. The
    // "missing" row checks that this also gives 0.
    QCOMPARE(ProfileSettings::themeIndexFrom(root["theme_index"]), index);
}

void TestSharedPageHelpers::marksDefaultsKeepStoredColours()
{
    ZCore::ZSettings settings;
    // The profile holds only one Marks colour, so the other Marks keys are missing.
    QVERIFY(settings.loadFromString("Marks:\n  default_outline_color: \"#123456\"\n"));
    ProfileSettings::writeMarksDefaultsIfMissing(settings);
    // The second call checks that writing defaults again changes nothing. The stored "#123456"
    // must survive both calls, and only the missing key gets "#FF0000".
    ProfileSettings::writeMarksDefaultsIfMissing(settings);
    settings.beginGroup(QStringLiteral("Marks"));
    QCOMPARE(QString::fromStdString(settings.value(QStringLiteral("default_outline_color")).as<std::string>()),
             QStringLiteral("#123456"));
    QCOMPARE(QString::fromStdString(settings.value(QStringLiteral("selected_outline_color")).as<std::string>()),
             QStringLiteral("#FF0000"));
    settings.endGroup();
}

void TestSharedPageHelpers::dirFallback()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The flag starts true, so the first call is seen to clear it.
    bool fell_back = true;
    QCOMPARE(ProfileSettings::dirOrFallback(dir.path(), QStringLiteral("/fallback"), &fell_back), dir.path());
    QVERIFY(!fell_back);
    const QString gone = dir.path() + QStringLiteral("/gone");
    // The directory is created and then removed, which gives a path that is known not to exist.
    QVERIFY(QDir().mkdir(gone));
    QVERIFY(QDir(gone).removeRecursively());
    QCOMPARE(ProfileSettings::dirOrFallback(gone, QStringLiteral("/fallback"), &fell_back),
             QStringLiteral("/fallback"));
    QVERIFY(fell_back);
    // An empty path also takes the fallback and sets the flag.
    QCOMPARE(ProfileSettings::dirOrFallback(QString(), QStringLiteral("/fallback"), &fell_back),
             QStringLiteral("/fallback"));
    QVERIFY(fell_back);
}

void TestSharedPageHelpers::dialogFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("save");
    QTest::addColumn<QString>("save_selected");
    QTest::addColumn<QStringList>("load");
    QTest::addColumn<QString>("load_selected");
    // With an all-files entry and a preset entry, the save dialog keeps only the preset entry, the
    // load dialog keeps both, and each preselects the preset entry.
    QTest::newRow("two entries") << "All files (*);;Preset file (*.yaml)" << QStringList{"Preset file (*.yaml)"}
                                 << "Preset file (*.yaml)"
                                 << QStringList{"All files (*)", "Preset file (*.yaml)"} << "Preset file (*.yaml)";
    QTest::newRow("one entry") << "Preset file (*.yaml)" << QStringList{"Preset file (*.yaml)"}
                               << "Preset file (*.yaml)" << QStringList{"Preset file (*.yaml)"}
                               << "Preset file (*.yaml)";
    // Text with no pattern in parentheses becomes the only filter for both dialogs, with nothing
    // preselected.
    QTest::newRow("no entry") << "presets" << QStringList{"presets"} << QString() << QStringList{"presets"}
                              << QString();
}

void TestSharedPageHelpers::dialogFilters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, save);
    QFETCH(QString, save_selected);
    QFETCH(QStringList, load);
    QFETCH(QString, load_selected);
    const ProfileSettings::TDialogFilters filters = ProfileSettings::dialogFilters(text);
    QCOMPARE(filters.save_filters, save);
    QCOMPARE(filters.save_selected, save_selected);
    QCOMPARE(filters.load_filters, load);
    QCOMPARE(filters.load_selected, load_selected);
}

TOLVEX_TEST_MAIN(TestSharedPageHelpers)
#include "tst_sharedpagehelpers.moc"
