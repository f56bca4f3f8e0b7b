/*
 * Drives the default settings upgrader singleton through its chain of two transforms, using
 * in-memory profiles built by makeProfile and read back through general. Every test that calls
 * loadResources ends with unloadResources, and emptyList depends on that to find no transforms
 * loaded, since Qt runs the slots in declaration order. Results are judged from captured log
 * lines: debug lines name the transforms that ran, an info line marks a profile already at its
 * target, and a single warning gives the reason for a refusal. The rows assume the application
 * version is 2.11.10, the version that the checked messages and the rewritten app_ver carry.
 */
#include "core/common/enums.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/asttransform.h"
#include "core/services/default/sdefsettingsupgrader.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/catalogue.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

using ZCommon::TVersion;
using ZCore::ZSettings;
using ZCore::Default::SDefSettingsUpgrader;

namespace {

// Builds a profile on the heap that the caller owns; the tests wrap it in QScopedPointer. A null
// app_ver leaves the key out entirely, which is how the "no app_ver" row gets its refusal.
// with_scan adds the Scan group that scanGroupIsAnotherModule depends on.
ZSettings* makeProfile(const QString& app_ver, bool with_scan = false)
{
    auto* s = new ZSettings();
    s->beginGroup(QStringLiteral("General"));
    if (!app_ver.isNull())
        s->setValue(QStringLiteral("app_ver"), app_ver);
    s->setValue(QStringLiteral("language"), QStringLiteral("en"));
    s->endGroup();
    if (with_scan) {
        s->beginGroup(QStringLiteral("Scan"));
        s->setValue(QStringLiteral("points"), 201);
        s->endGroup();
    }
    return s;
}

QString general(const ZSettings& s, const QString& key)
{
    s.endAllGroups();
    s.beginGroup(QStringLiteral("General"));
    const QString text = s.value(key).as<QString>(QStringLiteral("<none>"));
    s.endGroup();
    return text;
}

} // namespace

class TestSettingsUpgrader : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private Q_SLOTS:
    void initTestCase()
    {
        // The whole run stops here if the English catalogue failed to load while the object was
        // being constructed.
        QVERIFY(_catalogue.isLoaded());
        // Accepted upgrades in upgradeTable expect General/app_module to read DEFAULT, which is
        // the class set here.
        TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::DEFAULT);
    }

    void tagsAndResources()
    {
        auto& upgrader = SDefSettingsUpgrader::instance();
        QCOMPARE(upgrader.tag(), QStringLiteral("SDefSettingsUpgrader"));
        // The singleton holds no transforms until loadResources is called.
        QVERIFY(upgrader.transforms().isEmpty());

        ZCore::Abstract::SU::AStTransform unset_base;
        // A transform whose target was never set reports the version built from a null string.
        QCOMPARE(unset_base.getTargetVersion(), TVersion(QString()));

        upgrader.loadResources();
        upgrader.loadResources();
        // Two loads still give two transforms, so a repeated load adds no duplicates.
        QCOMPARE(upgrader.transforms().size(), 2);
        // Tags read StTransform-<base>-<target>. The second transform starts at the first one's
        // target, 2.7.293, so the two form a chain.
        QCOMPARE(upgrader.transforms().at(0)->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        QCOMPARE(upgrader.transforms().at(1)->tag(), QStringLiteral("StTransform-2.7.293-2.11.10"));
        // The tag is built from the current versions, so clearing the target turns its last part
        // into "latest". unloadResources below throws this changed transform away.
        upgrader.transforms().at(1)->setTargetVersion(TVersion(QString()));
        QCOMPARE(upgrader.transforms().at(1)->tag(), QStringLiteral("StTransform-2.7.293-latest"));
        upgrader.unloadResources();
        QVERIFY(upgrader.transforms().isEmpty());
    }

    void upgradeTable_data()
    {
        QTest::addColumn<QString>("app_ver");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("transforms"); // tags logged as run
        QTest::addColumn<QString>("warning");        // part of the refusal's warning line

        const QString first = QStringLiteral("StTransform-2.6.208-2.7.293");
        const QString second = QStringLiteral("StTransform-2.7.293-2.11.10");
        // Traces against target 2.11.10: 2.7.0 is below the second base 2.7.293 but not below the
        // first base 2.6.208, so both transforms run. 2.7.293 and 2.10.5 start at the second
        // transform. 2.11.10 is already at the target and runs none.
        QTest::newRow("2.6.208") << "2.6.208" << true << QStringList{first, second} << "";
        QTest::newRow("2.7.0") << "2.7.0" << true << QStringList{first, second} << "";
        QTest::newRow("2.7.293") << "2.7.293" << true << QStringList{second} << "";
        QTest::newRow("2.10.5") << "2.10.5" << true << QStringList{second} << "";
        QTest::newRow("2.11.10") << "2.11.10" << true << QStringList{} << "";
        // Any version above the target is refused with the "newer version" text, and so is the
        // unparsable "abc".
        QTest::newRow("2.11.11") << "2.11.11" << false << QStringList{}
                                 << "it is not possible to upgrade settings from newer version";
        QTest::newRow("3.0.0") << "3.0.0" << false << QStringList{}
                               << "it is not possible to upgrade settings from newer version";
        QTest::newRow("abc") << "abc" << false << QStringList{}
                             << "it is not possible to upgrade settings from newer version";
        // 2.5.0 is below the first base, so the upgrader finds no start transform.
        QTest::newRow("2.5.0") << "2.5.0" << false << QStringList{}
                               << "could not find appropriate start transform for given target version: 2.11.10";
        QTest::newRow("no app_ver") << QString() << false << QStringList{}
                                    << "could not find app ver in given settings object";
    }
    void upgradeTable()
    {
        QFETCH(QString, app_ver);
        QFETCH(bool, accepted);
        QFETCH(QStringList, transforms);
        QFETCH(QString, warning);

        auto& upgrader = SDefSettingsUpgrader::instance();
        upgrader.loadResources();
        // Each row gets a fresh profile, and its dump is kept for the unchanged-profile checks.
        QScopedPointer<ZSettings> profile(makeProfile(app_ver));
        const QString before = profile->toString();

        // Recording starts before upgrade so that its debug, info and warning lines can be
        // examined afterwards.
        TolvexTest::MessageCapture capture;
        // The expected warning is escaped into a literal pattern, so it matches as a substring of
        // the refusal line.
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QCOMPARE(upgrader.upgrade(profile.data(), ZCore::MSettings::getAppVersion()), accepted);

        QStringList ran;
        // Each debug line of the form "<tag> >> transform.." marks one transform run. Its first
        // word is the tag, collected in order so that the comparison also checks the sequence.
        for (const QString& line : capture.texts(QtDebugMsg)) {
            if (line.endsWith(QLatin1String(">> transform..")))
                ran << line.section(QLatin1Char(' '), 0, 0);
        }
        QCOMPARE(ran, transforms);
        if (accepted && !transforms.isEmpty()) {
            // An upgrade rewrites app_ver to the target, adds app_module, and keeps the other
            // General keys.
            QCOMPARE(general(*profile, QStringLiteral("app_ver")), QStringLiteral("2.11.10"));
            QCOMPARE(general(*profile, QStringLiteral("app_module")), QStringLiteral("DEFAULT"));
            QCOMPARE(general(*profile, QStringLiteral("language")), QStringLiteral("en"));
        }
        // A profile already at the target is only logged at info level and left byte-for-byte
        // unchanged.
        if (accepted && transforms.isEmpty()) {
            QVERIFY(capture.texts(QtInfoMsg).contains(
                QStringLiteral("SDefSettingsUpgrader >> data of given settings object is already at target version, no upgrade required")));
            QCOMPARE(profile->toString(), before);
        }
        if (!accepted) {
            const QStringList warnings = capture.texts(QtWarningMsg);
            QVERIFY2(warnings.size() == 1 && warnings.first().contains(warning), qPrintable(warnings.join('|')));
            QVERIFY(warnings.first().startsWith(QLatin1String("SDefSettingsUpgrader >> ")));
            // A refusal leaves the profile unchanged. The group stack is reset so the dump is
            // taken from the root, as the earlier snapshot was.
            profile->endAllGroups();
            QCOMPARE(profile->toString(), before);
        }
        upgrader.unloadResources();
    }

    // A profile with scan settings belongs to a measuring class: the user is told, the upgrade fails.
    void scanGroupIsAnotherModule()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        auto& upgrader = SDefSettingsUpgrader::instance();
        upgrader.loadResources();
        QScopedPointer<ZSettings> profile(makeProfile(QStringLiteral("2.6.208"), true));
        // The failure is reported for the second transform, whose base is 2.7.293, so the first
        // transform ran on the scan profile. The two warnings that follow are matched by fragment
        // only.
        QTest::ignoreMessage(QtWarningMsg, "SDefSettingsUpgrader >> transform failed for given settings object.\n"
                                           "Base version: 2.7.293\nTarget version: 2.11.10");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("you were trying to upgrade settings")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dialog result")));
        QVERIFY(!upgrader.upgrade(profile.data(), ZCore::MSettings::getAppVersion()));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("you were trying to upgrade settings of another app module. "
                                                   "You must load settings of the same app module"));
        // The failed upgrade does not mark the profile with the DEFAULT module.
        QVERIFY(!general(*profile, QStringLiteral("app_module")).contains(QLatin1String("DEFAULT")));
        upgrader.unloadResources();
    }

    // Without transforms only a document already at the target passes.
    void emptyList()
    {
        auto& upgrader = SDefSettingsUpgrader::instance();
        // Empty because every earlier test unloads what it loaded.
        QVERIFY(upgrader.transforms().isEmpty());
        QScopedPointer<ZSettings> current(makeProfile(QStringLiteral("2.11.10")));
        // A profile already at the target passes even with no transforms loaded.
        QVERIFY(upgrader.upgrade(current.data(), ZCore::MSettings::getAppVersion()));
        QScopedPointer<ZSettings> old(makeProfile(QStringLiteral("2.6.208")));
        QTest::ignoreMessage(QtWarningMsg, "SDefSettingsUpgrader >> transforms list is empty, thus can not transform "
                                           "given settings at all");
        QVERIFY(!upgrader.upgrade(old.data(), ZCore::MSettings::getAppVersion()));
        QTest::ignoreMessage(QtWarningMsg, "SDefSettingsUpgrader >> target settings is null");
        QVERIFY(!upgrader.upgrade(nullptr, ZCore::MSettings::getAppVersion()));
    }

    // A target that no transform ends at has no end transform.
    void noEndTransform()
    {
        auto& upgrader = SDefSettingsUpgrader::instance();
        upgrader.loadResources();
        QScopedPointer<ZSettings> profile(makeProfile(QStringLiteral("2.6.208")));
        QTest::ignoreMessage(QtWarningMsg, "SDefSettingsUpgrader >> could not find appropriate end transform for "
                                           "given target version: 2.9.82");
        // 2.9.82 falls inside the span of the chain, but neither transform targets it. The end
        // lookup fails even though a start transform for 2.6.208 exists.
        QVERIFY(!upgrader.upgrade(profile.data(), TVersion(2, 9, 82)));
        upgrader.unloadResources();
    }
};

TOLVEX_TEST_MAIN(TestSettingsUpgrader)
#include "tst_settingsupgrader.moc"
