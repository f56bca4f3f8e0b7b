// Older VR profiles brought to the running version by the VR settings upgrader, through the real
// settings manager: user files loaded while the VR class is active.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/su/svrsettingsupgrader.h"
#include "core/services/abstract/asttransform.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/profilefiles.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QRegularExpression>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::VR::SVRSettingsUpgrader;
using ZData::EDeviceClasses;
using TolvexTest::readFile;
using TolvexTest::writeFile;

namespace {

// The exact text of the message box shown for a refused profile.
const QString MISMATCH = QStringLiteral(
    "you were trying to upgrade settings of another app module. You must load settings of the same app module");

} // namespace

// Works through the singleton upgrader and settings manager, with the VR class loaded once in
// initTestCase and kept loaded for userProfiles.
class TestVRSettingsUpgrader : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    TolvexTest::RecordingBoxPresenter _boxes;

    MSettings& manager() { return MSettings::instance(); }
    // User files are placed under the test root, outside the profiles directory.
    QString userFile(const QString& name) { return QDir(TolvexTest::testRoot()).filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        // The repository maps VNA_VR to the upgrader singleton, and VR profiles live in a VNA_VR
        // folder under the profiles root.
        QCOMPARE(ServicesRepo::getSettingsUpgrader(int(EDeviceClasses::VNA_VR)), &SVRSettingsUpgrader::instance());
        QCOMPARE(manager().getModuleProfilesDir(), manager().getProfilesRootDir() + QStringLiteral("/VNA_VR"));
    }

    void transformsFollowThePreset()
    {
        auto& upgrader = SVRSettingsUpgrader::instance();
        QCOMPARE(upgrader.tag(), QStringLiteral("SVRSettingsUpgrader"));
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // The transforms exist only while the VR class is active.
        QVERIFY(upgrader.transforms().isEmpty());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        // Loading VR twice still gives exactly two transforms, so reloading does not add them
        // again; together they chain 2.6.208 to 2.7.293 to 2.11.10.
        QCOMPARE(upgrader.transforms().size(), 2);
        QCOMPARE(upgrader.transforms().at(0)->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        QCOMPARE(upgrader.transforms().at(1)->tag(), QStringLiteral("StTransform-2.7.293-2.11.10"));
    }

    // A profile file loaded by the user: upgraded and taken over, left as it is, or refused and left
    // alone.
    void userProfiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("ref_resist_value"); // after an accepted upgrade; empty: unchanged
        QTest::addColumn<bool>("asserts");
        const QByteArray general_727 = "General:\n  app_ver: 2.7.293\n";
        const QByteArray charts = "Charts:\n  UL:\n    chart_type: 3\n";
        // A 2.6.208 profile passes through both transforms and gains a resistance value of 50 with
        // the switch off.
        QTest::newRow("2.6.208 VR profile") << "General:\n  app_ver: 2.6.208\nScan:\n  points_amount: 201\n" + charts
                                            << true << "50" << false;
        // A 2.7.293 profile keeps its 75 ohm value through the second transform.
        QTest::newRow("2.7.293 VR profile, 75 ohm")
            << general_727 + "Scan:\n  ref_resist_value: 75\n  points_amount: 201\n" + charts << true << "75" << false;
        // A profile already at 2.11.10 is loaded unchanged, with no app_module added.
        QTest::newRow("2.11.10 profile") << "General:\n  app_ver: 2.11.10\nScan:\n  points_amount: 201\n" + charts
                                         << true << "" << false;
        // A profile whose UL chart has a scan channel is refused as one from another module.
        QTest::newRow("PR profile (scan channel)")
            << general_727 + "Scan:\n  points_amount: 201\nCharts:\n  UL:\n    scan_channel: 1\n" << false << "" << false;
        QTest::newRow("no Scan") << general_727 + charts << false << "" << false;
        // A profile with Scan but no UL chart, or with no Charts group at all, is refused and also
        // trips an assertion.
        QTest::newRow("no UL chart") << general_727 + "Scan:\n  points_amount: 201\nCharts:\n  UR:\n    chart_type: 3\n"
                                     << false << "" << true;
        QTest::newRow("no Charts") << general_727 + "Scan:\n  points_amount: 201\n" << false << "" << true;
    }
    void userProfiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(QString, ref_resist_value);
        QFETCH(bool, asserts);
        const QString path = userFile(QStringLiteral("vr_profile.yaml"));
        QVERIFY(writeFile(path, content));
        // Saves first so that current_before is the settled current profile and any later change
        // to it can be detected.
        manager().requestImmediateSave();
        const QByteArray current_before = readFile(manager().getCurrentProfilePath());
        _boxes.clear();
        if (asserts)
            TolvexTest::expectAssert(QStringLiteral("false"));
        // Every refused row is a 2.7.293 profile, so the failure warning always names the 2.7.293
        // to 2.11.10 transform.
        if (!accepted) {
            QTest::ignoreMessage(QtWarningMsg, "SVRSettingsUpgrader >> transform failed for given settings object.\n"
                                               "Base version: 2.7.293\nTarget version: 2.11.10");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("you were trying to upgrade settings")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dialog result")));
        }

        manager().loadUserSettingsFrom(path);

        if (!accepted) {
            // A refusal shows exactly one box with the mismatch text and leaves both the user file
            // and the current profile byte for byte as they were.
            QCOMPARE(_boxes.count(), 1);
            QCOMPARE(_boxes.last().text, MISMATCH);
            QCOMPARE(readFile(path), content);
            QCOMPARE(readFile(manager().getCurrentProfilePath()), current_before);
            return;
        }
        QCOMPARE(_boxes.count(), 0);
        // An accepted upgrade is written back into the user's own file, keeping the other values.
        const QByteArray loaded = readFile(path);
        QCOMPARE(TolvexTest::yamlValue(loaded, "General/app_ver"), QStringLiteral("2.11.10"));
        QCOMPARE(TolvexTest::yamlValue(loaded, "Scan/points_amount"), QStringLiteral("201"));
        QCOMPARE(TolvexTest::yamlValue(loaded, "Charts/UL/chart_type"), QStringLiteral("3"));
        if (ref_resist_value.isEmpty()) {
            // Already at the running version: no transform touched it.
            QCOMPARE(TolvexTest::yamlValue(loaded, "General/app_module"), QStringLiteral("<none>"));
            QCOMPARE(TolvexTest::yamlValue(loaded, "Scan/ref_resist_value"), QStringLiteral("<none>"));
            return;
        }
        QCOMPARE(TolvexTest::yamlValue(loaded, "General/app_module"), QStringLiteral("VNA_VR"));
        QCOMPARE(TolvexTest::yamlValue(loaded, "Scan/ref_resist_value"), ref_resist_value);
        QCOMPARE(TolvexTest::yamlValue(loaded, "Scan/ref_resist_enabled"), QStringLiteral("false"));
        // The current profile takes on the loaded settings, including the VNA_VR module.
        QCOMPARE(TolvexTest::yamlValue(readFile(manager().getCurrentProfilePath()), "General/app_module"), QStringLiteral("VNA_VR"));
    }
};

TOLVEX_TEST_MAIN(TestVRSettingsUpgrader)
#include "tst_vrsettingsupgrader.moc"
