// SSA profiles brought to the running version by the SSA settings upgrader, through the real
// settings manager: user files loaded while the SSA class is active.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/services/abstract/asttransform.h"
#include "core/services/ssa/su/ssasttransforms.h"
#include "core/services/ssa/su/sssasettingsupgrader.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>

#include <yaml-cpp/yaml.h>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::SSA::SSSASettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// unequal to any non-empty expected content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncation keeps a shorter profile from leaving a tail of an earlier row's file; success means
// the open worked and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The document's text with General/app_ver replaced, in one canonical form.
std::string withVersion(const QByteArray& yaml, const char* version)
{
    // Parsing and re-emitting gives both sides of a comparison the same layout, so two documents
    // with matching keys and values compare equal however each was formatted.
    YAML::Node root = YAML::Load(yaml.toStdString());
    // Forcing the same version on both sides leaves the stamp out of the comparison; userProfiles
    // checks the stamp on its own.
    root["General"]["app_ver"] = version;
    YAML::Emitter out;
    out << root;
    return out.c_str();
}

// An SSA profile as the class writes it: ranges, generator, traces and a chart's markers.
QByteArray ssaProfile(const char* version)
{
    // Only app_ver differs between data rows, so the comparison after an upgrade checks that the
    // fractional target_freq, the 4000000000 stop frequency and the quoted colour strings come
    // through unchanged.
    return QByteArray("General:\n  app_ver: ") + version
           + "\n  app_module: SSA\n"
             "Scan:\n"
             "  ranges:\n"
             "    0:\n      start_hz: 24000000\n      stop_hz: 1000000000\n      bw_index: 2\n"
             "      scan_mode: 1\n      rfi_index: 0\n"
             "    1:\n      start_hz: 1200000000\n      stop_hz: 4000000000\n      bw_index: 0\n"
             "      scan_mode: 0\n      rfi_index: 3\n"
             "  generator:\n    mode: 2\n    target_freq: 433920000.5\n    rfo_index: 1\n"
             "Traces:\n  trace_holder_palette: 4\n  trace_holder_palette_custom_color: \"#0abab5\"\n"
             "Charts:\n  UL:\n    power_axis_min: -120\n    marks:\n      0:\n        pos: 433.92\n"
             "Marks:\n  default_outline: \"#ff0000\"\n";
}

} // namespace

// Works on the process-wide settings manager and upgrader singletons, so state such as the loaded
// preset carries from one slot to the next in declaration order; userProfiles relies on
// transformFollowsThePreset leaving the SSA preset loaded.
class TestSSASettingsUpgrader : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Cleared before each load and counted after it; a count of zero means neither an accepted nor
    // a refused profile raised a box.
    TolvexTest::RecordingBoxPresenter _boxes;

    MSettings& manager() { return MSettings::instance(); }
    SSSASettingsUpgrader& upgrader() { return SSSASettingsUpgrader::instance(); }
    // Profiles are written under the test root, so loading reads a real file on disk.
    QString userFile(const QString& name) { return QDir(TolvexTest::testRoot()).filePath(name); }

private Q_SLOTS:
    // Runs once before any slot: the catalogue must be loaded, then the repository, configurator
    // and manager are initialised in this order and each must succeed. The last check confirms the
    // repository hands out, for the SSA class, the same upgrader instance the slots use.
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
        QCOMPARE(ServicesRepo::getSettingsUpgrader(int(EDeviceClasses::SSA)), &upgrader());
    }

    // The one transform exists while the SSA preset is loaded; its target is the running version.
    void transformFollowsThePreset()
    {
        // Before any preset is loaded the upgrader holds no transform, while a free-standing
        // transform carries a "latest" tag rather than a concrete target version.
        QCOMPARE(upgrader().tag(), QStringLiteral("SSSASettingsUpgrader"));
        QVERIFY(upgrader().transforms().isEmpty());
        QCOMPARE(ZCore::SSA::SU::SSAStTransform_2_9_82().tag(), QStringLiteral("StTransform-2.9.82-latest"));

        // Loading the SSA preset fills the list with exactly one transform, whose tag names
        // 2.11.10, the running version, as its target.
        AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QCOMPARE(upgrader().transforms().size(), 1);
        QCOMPARE(upgrader().transforms().first()->tag(), QStringLiteral("StTransform-2.9.82-2.11.10"));
        // Switching to DEFAULT and back shows that the list empties and refills on every switch,
        // not only the first. The slot ends with SSA active.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(upgrader().transforms().isEmpty());
        AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QCOMPARE(upgrader().transforms().size(), 1);
        QCOMPARE(upgrader().transforms().first()->tag(), QStringLiteral("StTransform-2.9.82-2.11.10"));
        // For example, a profiles root of "/p" gives "/p/SSA" as the module directory.
        QCOMPARE(manager().getModuleProfilesDir(), manager().getProfilesRootDir() + QStringLiteral("/SSA"));
    }

    // A profile file loaded by the user: from 2.9.82 on it is stamped with the running version and
    // otherwise kept key for key; an older one is refused and left alone.
    void userProfiles_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("accepted");
        // 2.9.82 is the oldest version accepted and 2.9.81, just below it, is refused, so these
        // rows pin the boundary from both sides.
        QTest::newRow("2.9.82") << QByteArray("2.9.82") << true;
        QTest::newRow("2.10.4") << QByteArray("2.10.4") << true;
        QTest::newRow("running version") << QByteArray("2.11.10") << true;
        QTest::newRow("2.9.81") << QByteArray("2.9.81") << false;
        QTest::newRow("1.0.0") << QByteArray("1.0.0") << false;
    }
    void userProfiles()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, accepted);
        QCOMPARE(AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::SSA);
        const QByteArray content = ssaProfile(version.constData());
        const QString path = userFile(QStringLiteral("ssa_profile.yaml"));
        QVERIFY(writeFile(path, content));
        // The current profile is read only after this save request, so current_before holds what
        // the manager has stored before the load.
        manager().requestImmediateSave();
        const QByteArray current_before = readFile(manager().getCurrentProfilePath());
        _boxes.clear();
        // For a refused version the upgrader logs this warning, naming the running version
        // 2.11.10; if the message never arrives, the test fails.
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, "SSSASettingsUpgrader >> could not find appropriate start transform "
                                               "for given target version: 2.11.10");

        // On acceptance the upgraded document is written back to the same path and also becomes
        // the current profile. On refusal neither file changes. The checks below assert both
        // outcomes.
        manager().loadUserSettingsFrom(path);

        QCOMPARE(_boxes.count(), 0);
        if (accepted) {
            const QByteArray upgraded = readFile(path);
            QCOMPARE(YAML::Load(upgraded.toStdString())["General"]["app_ver"].as<std::string>(), std::string("2.11.10"));
            // Apart from the stamp, the upgraded file keeps every key and value of the original,
            // and so does the current profile.
            QCOMPARE(withVersion(upgraded, "2.11.10"), withVersion(content, "2.11.10"));
            QCOMPARE(withVersion(readFile(manager().getCurrentProfilePath()), "2.11.10"),
                     withVersion(content, "2.11.10"));
        } else {
            // A refused file stays byte for byte as written, and the current profile matches its
            // state from before the load.
            QCOMPARE(readFile(path), content);
            QCOMPARE(readFile(manager().getCurrentProfilePath()), current_before);
        }
    }
};

TOLVEX_TEST_MAIN(TestSSASettingsUpgrader)
#include "tst_ssasettingsupgrader.moc"
