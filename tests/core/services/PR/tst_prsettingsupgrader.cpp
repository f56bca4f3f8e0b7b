// Older PR profiles brought to the running version by the PR settings upgrader, through the real
// settings manager: user files loaded while the PR class is active, and a current profile on a
// class change.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/su/sprsettingsupgrader.h"
#include "core/services/abstract/asttransform.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZCore::PR::SPRSettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only when the file opens truncated and every byte is written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// "Group/key" of a YAML text, or "<none>".
QString valueOf(const QByteArray& yaml, const QString& path)
{
    // A parse failure yields "<unparsable>", which stays distinct from a missing key.
    ZSettings document;
    if (!document.loadFromString(yaml.toStdString()))
        return QStringLiteral("<unparsable>");
    const ZSettings& reader = document;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Every part but the last is entered as a group: "Charts/UL/scan_channel" enters Charts, then
    // UL, then reads scan_channel.
    for (int i = 0; i < parts.size() - 1; ++i)
        reader.beginGroup(parts.at(i));
    return reader.value(parts.last()).as<QString>(QStringLiteral("<none>"));
}

// The full text the refusal box must carry.
const QString MISMATCH = QStringLiteral(
    "you were trying to upgrade settings of another app module. You must load settings of the same app module");

} // namespace

class TestPRSettingsUpgrader : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // The refusal boxes are counted and their text is read by userProfiles and
    // currentProfileOfAnotherClass.
    TolvexTest::RecordingBoxPresenter _boxes;

    MSettings& manager() { return MSettings::instance(); }
    // User files lie under the test root, outside the module's profile folder.
    QString userFile(const QString& name) { return QDir(TolvexTest::testRoot()).filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
        // Making PR the active class lets the next checks see the PR upgrader and the VNA_PR
        // profile folder.
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QCOMPARE(ServicesRepo::getSettingsUpgrader(int(EDeviceClasses::VNA_PR)), &SPRSettingsUpgrader::instance());
        QCOMPARE(manager().getModuleProfilesDir(), manager().getProfilesRootDir() + QStringLiteral("/VNA_PR"));
    }

    void transformsFollowThePreset()
    {
        auto& upgrader = SPRSettingsUpgrader::instance();
        QCOMPARE(upgrader.tag(), QStringLiteral("SPRSettingsUpgrader"));
        // Under DEFAULT the upgrader holds no transforms.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(upgrader.transforms().isEmpty());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        // Another DEFAULT and VNA_PR round trip still leaves two transforms, so the list is not
        // added to on each load.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QCOMPARE(upgrader.transforms().size(), 2);
        // The chain steps from 2.6.208 to 2.7.293, then from 2.7.293 to 2.11.10.
        QCOMPARE(upgrader.transforms().at(0)->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        QCOMPARE(upgrader.transforms().at(1)->tag(), QStringLiteral("StTransform-2.7.293-2.11.10"));
    }

    // A profile file loaded by the user: upgraded and taken over, or refused and left alone.
    void userProfiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("ref_resist_value"); // after an accepted upgrade
        const QByteArray general_727 = "General:\n  app_ver: 2.7.293\n";
        const QByteArray charts = "Charts:\n  UL:\n    scan_channel: 1\n";
        // A 2.7.293 profile keeps its 75 ohm through the upgrade.
        QTest::newRow("2.7.293 PR profile") << general_727 + "Scan:\n  ref_resist_value: 75\n  points_amount: 201\n" + charts
                                            << true << "75";
        // A 2.6.208 profile passes both transforms and gets the 50 ohm default.
        QTest::newRow("2.6.208 PR profile") << "General:\n  app_ver: 2.6.208\nScan:\n  points_amount: 201\n" + charts
                                            << true << "50";
        // This row and the three after it lack the scan_channel key, the UL chart, Charts or Scan,
        // and each one is refused.
        QTest::newRow("no scan channel") << general_727 + "Scan:\n  ref_resist_value: 75\nCharts:\n  UL:\n    other: 1\n"
                                         << false << "";
        QTest::newRow("no UL chart") << general_727 + "Scan:\n  points_amount: 201\nCharts:\n  UR:\n    scan_channel: 1\n"
                                     << false << "";
        QTest::newRow("no Charts") << general_727 + "Scan:\n  points_amount: 201\n" << false << "";
        QTest::newRow("no Scan") << general_727 + charts << false << "";
    }
    void userProfiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(QString, ref_resist_value);
        const QString path = userFile(QStringLiteral("pr_profile.yaml"));
        QVERIFY(writeFile(path, content));
        // Flushes the current profile before the snapshot, so the refused rows can compare it byte
        // for byte.
        manager().requestImmediateSave();
        const QByteArray current_before = readFile(manager().getCurrentProfilePath());
        // Cleared per row so the count refers to this load only.
        _boxes.clear();
        if (!accepted) {
            // Only refused rows log the transform failure, the mismatch and the dialog result;
            // each must be declared before the load.
            QTest::ignoreMessage(QtWarningMsg, "SPRSettingsUpgrader >> transform failed for given settings object.\n"
                                               "Base version: 2.7.293\nTarget version: 2.11.10");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("you were trying to upgrade settings")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dialog result")));
        }

        manager().loadUserSettingsFrom(path);

        if (accepted) {
            QCOMPARE(_boxes.count(), 0);
            const QByteArray upgraded = readFile(path);
            // The upgraded file is rewritten in place: version 2.11.10, module VNA_PR,
            // ref_resist_enabled false added, the other keys kept.
            QCOMPARE(valueOf(upgraded, "General/app_ver"), QStringLiteral("2.11.10"));
            QCOMPARE(valueOf(upgraded, "General/app_module"), QStringLiteral("VNA_PR"));
            QCOMPARE(valueOf(upgraded, "Scan/ref_resist_value"), ref_resist_value);
            QCOMPARE(valueOf(upgraded, "Scan/ref_resist_enabled"), QStringLiteral("false"));
            QCOMPARE(valueOf(upgraded, "Scan/points_amount"), QStringLiteral("201"));
            QCOMPARE(valueOf(upgraded, "Charts/UL/scan_channel"), QStringLiteral("1"));
            // The profile taken over belongs to VNA_PR.
            QCOMPARE(valueOf(readFile(manager().getCurrentProfilePath()), "General/app_module"),
                     QStringLiteral("VNA_PR"));
        } else {
            // A refusal raises exactly one box and changes neither the user file nor the current
            // profile.
            QCOMPARE(_boxes.count(), 1);
            QCOMPARE(_boxes.last().text, MISMATCH);
            QCOMPARE(readFile(path), content);
            QCOMPARE(readFile(manager().getCurrentProfilePath()), current_before);
        }
    }

    // A current profile of another class written before 2.7.293 is refused on the class change and
    // kept aside; the PR defaults take its place.
    void currentProfileOfAnotherClass()
    {
        // Unloads so that the file written next is the one the class change reads.
        manager().unloadSettings();
        // No app_module, version 2.7.293, and a Scan group holding only a points key.
        const QByteArray content("General:\n  app_ver: 2.7.293\nScan:\n  points: 201\n");
        QVERIFY(writeFile(manager().getCurrentProfilePath(), content));
        _boxes.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("transform failed")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("you were trying to upgrade settings")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dialog result")));
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QCOMPARE(_boxes.count(), 1);
        QCOMPARE(_boxes.last().text, MISMATCH);
        // The refused file is kept in the module folder under a name matching
        // current.yaml.rejected-*; exactly one copy, holding the written content.
        const QStringList kept = QDir(manager().getModuleProfilesDir())
                                     .entryList(QStringList{QStringLiteral("current.yaml.rejected-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(QDir(manager().getModuleProfilesDir()).filePath(kept.first())), content);
        // The current profile now equals the PR defaults.
        QCOMPARE(readFile(manager().getCurrentProfilePath()), readFile(manager().getDefaultProfilePath()));
    }
};

TOLVEX_TEST_MAIN(TestPRSettingsUpgrader)
#include "tst_prsettingsupgrader.moc"
