/*
 * Exercises MSettings through a whole profile lifecycle: first activation of a device class and
 * save-and-restore on reload. It also covers refusal of unacceptable current or user profiles,
 * upgrade of older ones, protection of the class's own files, and failed or repeated writes.
 * Component answers the manager's generate, save and restore signals, so its value and restores
 * count show which signals fired and what they carried. The cases run in declaration order and
 * share the manager, the profile files on disk and the component, so each case starts from the
 * state the previous one left. RecordingBoxPresenter captures the message boxes meant for the
 * user.
 */
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "tests/support/catalogue.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // compare the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure these macros return from this helper only; the failure is still recorded for the
    // calling case.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Builds a minimal profile text. An empty module omits app_module, and scan adds a Scan group.
// Example: profile("2.6.208", "", 7) gives "General:\n  app_ver: 2.6.208\nTest:\n  value: 7\n".
QByteArray profile(const QByteArray& app_ver, const QByteArray& module, int value, bool scan = false)
{
    QByteArray text = "General:\n  app_ver: " + app_ver + "\n";
    if (!module.isEmpty())
        text += "  app_module: " + module + "\n";
    text += "Test:\n  value: " + QByteArray::number(value) + "\n";
    if (scan)
        text += "Scan:\n  points: 201\n";
    return text;
}

// A component that keeps one setting, as every settings-keeping component does.
class Component : public QObject
{
public:
    Component()
    {
        auto& m = MSettings::instance();
        // Generating defaults always writes 1, whatever value holds. Saving writes the live value.
        connect(&m, &MSettings::signalGenerateDefaultSettings, this, [] { write(1); });
        connect(&m, &MSettings::signalSaveCurrentSettings, this, [this] { write(value); });
        // Restoring counts the call, then reads Test/value from a copy of the current settings,
        // falling back to 1 when the key is absent.
        connect(&m, &MSettings::signalRestoreCurrentSettings, this, [this] {
            ++restores;
            ZSettings local;
            // Without loaded settings the copy fails and value stays as it was, but the restore
            // has already been counted.
            if (!MSettings::instance().copyCurrentSettings(local))
                return;
            local.beginGroup(QStringLiteral("Test"));
            value = local.value(QStringLiteral("value")).as<int>(1);
        });
    }
    static void write(int v)
    {
        ZSettings* s = MSettings::instance().currentSettings();
        // Does nothing while no settings are loaded, as before the first loadPreset.
        if (!s)
            return;
        s->beginGroup(QStringLiteral("Test"));
        s->setValue(QStringLiteral("value"), v);
        // Leaves the shared settings cursor at the root for whatever writes next.
        s->endGroup();
    }
    int value = 1;
    int restores = 0;
};

} // namespace

class TestMSettings : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    TolvexTest::RecordingBoxPresenter _boxes;
    // Created only after the manager is initialised, so its connections exist before the first
    // preset loads.
    Component* _component = nullptr;

    MSettings& manager() { return MSettings::instance(); }
    QString current() { return manager().getCurrentProfilePath(); }
    QString defaults() { return manager().getDefaultProfilePath(); }
    QString userFile(const QString& name) { return QDir(TolvexTest::testRoot()).filePath(name); }
    // Lists the copies kept aside after a refused current.yaml, looking only in the active class's
    // profile directory.
    QStringList rejectedCopies()
    {
        return QDir(manager().getModuleProfilesDir())
            .entryList(QStringList{QStringLiteral("current.yaml.rejected-*")}, QDir::Files);
    }
    void removeRejectedCopies()
    {
        for (const QString& name : rejectedCopies())
            QFile::remove(QDir(manager().getModuleProfilesDir()).filePath(name));
    }
    // Loading the DEFAULT preset is what drives the manager here: it saves loaded settings, loads
    // the class's profiles and emits restore, as the cases below show.
    void loadDefault() { AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT); }

private Q_SLOTS:
    // The order is needed: the catalogue for message texts, then services, the configurator and
    // the manager, and only then the component that connects to the manager.
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
        _component = new Component();
    }
    void cleanupTestCase() { delete _component; }

    void beforeFirstLoad()
    {
        QCOMPARE(manager().getProfilesRootDir(), TolvexTest::appDataDir() + QStringLiteral("/profiles"));
        QVERIFY(QDir(manager().getProfilesRootDir()).exists());
        // Before any preset is loaded, there are no current settings and copying them fails.
        QVERIFY(!manager().currentSettings());
        ZSettings out;
        QVERIFY(!manager().copyCurrentSettings(out));
        // 2.11.10 is the running version that every upgraded profile below is rewritten to.
        QCOMPARE(MSettings::getAppVersion().toString(), QStringLiteral("2.11.10"));
        QCOMPARE(MSettings::getQtVersionText(), QStringLiteral(QT_VERSION_STR));
    }

    void firstActivation()
    {
        loadDefault();
        // Each class keeps its profiles in a subdirectory named after it.
        QCOMPARE(manager().getModuleProfilesDir(), manager().getProfilesRootDir() + QStringLiteral("/DEFAULT"));
        const QByteArray default_bytes = readFile(defaults());
        QVERIFY(default_bytes.startsWith("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\n"));
        QVERIFY(default_bytes.contains("Test:\n  value: 1\n"));
        // With no earlier current.yaml, current starts as a byte copy of the generated defaults,
        // and exactly one restore has run.
        QCOMPARE(readFile(current()), default_bytes);
        QCOMPARE(_component->restores, 1);
        QVERIFY(manager().currentSettings());
    }

    void reloadSavesAndRestores()
    {
        // 5 reaches current.yaml only through the save signal on reload. The defaults keep the
        // generated 1, and the restore reads the 5 back.
        _component->value = 5;
        loadDefault();
        QVERIFY(readFile(current()).contains("value: 5"));
        QVERIFY(readFile(defaults()).contains("value: 1"));
        QCOMPARE(_component->restores, 2);
        QCOMPARE(_component->value, 5);
    }

    // A refused current.yaml is kept aside and replaced by the defaults on a class change.
    void refusedCurrentOnClassChange_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("box");
        // Only the module mismatch and the scan profile show a box; the other refusals are silent.
        QTest::newRow("another module") << profile("2.11.10", "VNA_PR", 7)
                                        << "you were trying to load settings of another app module. You must load "
                                           "settings of the same app module.\nCurrent app module: DEFAULT\n"
                                           "Loaded app module: VNA_PR";
        QTest::newRow("newer") << profile("3.0.0", "DEFAULT", 7) << "";
        QTest::newRow("unparsable") << QByteArray("General: [\n") << "";
        QTest::newRow("General scalar") << QByteArray("General: 5\n") << "";
        QTest::newRow("General sequence") << QByteArray("General: [a, b]\n") << "";
        QTest::newRow("first key bytes FE FF") << QByteArray("\"\xFE\xFFx\": 1\n") << "";
        QTest::newRow("key of 0x0F bytes") << QByteArray("? \"" + QByteArray(300, '\x0F') + "\"\n: 1\n") << "";
        // An older profile without app_module but with a Scan group is refused during upgrade.
        QTest::newRow("scan settings") << profile("2.6.208", "", 7, true)
                                       << "you were trying to upgrade settings of another app module. You must load "
                                          "settings of the same app module";
    }
    void refusedCurrentOnClassChange()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, box);
        // Unloaded first, so the next load reads the file written here instead of saving the
        // component's settings over it.
        manager().unloadSettings();
        removeRejectedCopies();
        writeFile(current(), content);
        _boxes.clear();
        // 3 is a marker: after the refusal, the restore from the defaults must bring it back to 1.
        _component->value = 3;
        const int restores = _component->restores;

        loadDefault();

        QCOMPARE(_boxes.count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(_boxes.last().text, box);
        const QStringList kept = rejectedCopies();
        QCOMPARE(kept.size(), 1);
        // The kept copy's name ends in a date and time of the form YYYY-MM-DD_hh.mm.ss.
        QVERIFY(QRegularExpression(QStringLiteral("^current\\.yaml\\.rejected-\\d{4}-\\d\\d-\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d$"))
                    .match(kept.first())
                    .hasMatch());
        // The kept copy holds the refused bytes unchanged, and current.yaml is replaced by the
        // defaults.
        QCOMPARE(readFile(QDir(manager().getModuleProfilesDir()).filePath(kept.first())), content);
        QCOMPARE(readFile(current()), readFile(defaults()));
        QCOMPARE(_component->restores, restores + 1);
        QCOMPARE(_component->value, 1);
        removeRejectedCopies();
    }

    // A profile without app_module is accepted and brought to the running version.
    void oldCurrentIsUpgraded()
    {
        manager().unloadSettings();
        writeFile(current(), profile("2.6.208", "", 7));
        loadDefault();
        // The upgrade rewrites app_ver, inserts app_module right after it and keeps Test/value 7,
        // which the restore then reads.
        QCOMPARE(readFile(current()), QByteArray("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\nTest:\n  value: 7\n"));
        QCOMPARE(_component->value, 7);
        QVERIFY(rejectedCopies().isEmpty());
    }

    // A user file that is refused changes nothing: not the file, not the working settings.
    void refusedUserFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QString>("box");
        QTest::newRow("wrong extension") << "profile.txt" << profile("2.11.10", "DEFAULT", 9) << "";
        // Null content means no file is written, so the path is missing.
        QTest::newRow("missing") << "missing.yaml" << QByteArray() << "";
        QTest::newRow("scan settings") << "scan.yaml" << profile("2.6.208", "", 9, true)
                                       << "you were trying to upgrade settings of another app module. You must load "
                                          "settings of the same app module";
        QTest::newRow("newer") << "newer.yml" << profile("2.11.11", "DEFAULT", 9) << "";
        QTest::newRow("another module") << "vr.yaml" << profile("2.11.10", "VNA_VR", 9)
                                        << "you were trying to load settings of another app module. You must load "
                                           "settings of the same app module.\nCurrent app module: DEFAULT\n"
                                           "Loaded app module: VNA_VR";
        QTest::newRow("unparsable") << "broken.yaml" << QByteArray("a: [\n") << "";
        // Read, the first value would be restored; saved back, both would be written.
        QTest::newRow("a key named twice") << "twice.yaml" << profile("2.11.10", "DEFAULT", 9) + "  value: 4\n" << "";
    }
    void refusedUserFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, box);
        const QString path = userFile(name);
        QFile::remove(path);
        if (!content.isNull())
            writeFile(path, content);
        // Saving first makes current.yaml match the live settings, so any later change to it could
        // only come from the refused load.
        manager().requestImmediateSave();
        const QByteArray current_before = readFile(current());
        const int restores = _component->restores;
        _boxes.clear();

        manager().loadUserSettingsFrom(path);

        QCOMPARE(_boxes.count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(_boxes.last().text, box);
        // A refusal neither creates, removes nor rewrites the user file.
        QCOMPARE(QFile::exists(path), !content.isNull());
        QCOMPARE(readFile(path), content.isNull() ? QByteArray() : content);
        QCOMPARE(readFile(current()), current_before);
        // No restore signal fires, so the component keeps its working value.
        QCOMPARE(_component->restores, restores);
        QVERIFY(manager().currentSettings());
        QVERIFY(rejectedCopies().isEmpty());
    }

    void acceptedUserFile()
    {
        const QString path = userFile(QStringLiteral("mine.yaml"));
        // An accepted older user file is upgraded in place, becomes current.yaml as well, and is
        // restored into the component.
        writeFile(path, profile("2.10.5", "", 9));
        manager().loadUserSettingsFrom(path);
        const QByteArray upgraded("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\nTest:\n  value: 9\n");
        QCOMPARE(readFile(path), upgraded);
        QCOMPARE(readFile(current()), upgraded);
        QCOMPARE(_component->value, 9);
    }

    // The class's own profiles, however they are spelled, are not user files.
    void ownProfilesAreProtected()
    {
        // Reaching current.yaml or default.yaml through a symlink or a ./ segment still counts as
        // the class's own file. For saving, a different letter case counts too.
        const QString dir = manager().getModuleProfilesDir();
        const QString link = userFile(QStringLiteral("link.yaml"));
        QFile::remove(link);
        QVERIFY(QFile::link(current(), link));
        const QString dotted = dir + QStringLiteral("/./current.yaml");
        const QString upper = dir + QStringLiteral("/CURRENT.yaml");

        // Loading any of these spellings is refused with one box that names the path as it was
        // given.
        for (const QString& path : {current(), defaults(), dotted, link}) {
            _boxes.clear();
            manager().loadUserSettingsFrom(path);
            QCOMPARE(_boxes.count(), 1);
            QCOMPARE(_boxes.last().text, QStringLiteral("given file cannot be loaded manually: ") + path);
        }
        // Saving over current by any of these spellings is refused with the 'current' message.
        for (const QString& path : {current(), upper, dotted, link}) {
            _boxes.clear();
            QVERIFY(!manager().saveUserSettingsTo(path));
            QCOMPARE(_boxes.count(), 1);
            QVERIFY(_boxes.last().text.startsWith(QLatin1String("you were trying to rewrite 'current' preset")));
        }
        _boxes.clear();
        // A case-changed spelling of the defaults is refused with the 'default' message.
        QVERIFY(!manager().saveUserSettingsTo(dir + QStringLiteral("/Default.YAML")));
        QVERIFY(_boxes.last().text.startsWith(QLatin1String("you were trying to rewrite 'default' preset")));
        // The refusals leave the symlink itself in place.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void saveUserCopy()
    {
        // Saving to a user file also brings current.yaml up to date with 11. The user file
        // replaces its old content with a byte copy of current.yaml.
        _component->value = 11;
        const QString path = userFile(QStringLiteral("copy.yaml"));
        writeFile(path, "old: 1\n");
        QVERIFY(manager().saveUserSettingsTo(path));
        QVERIFY(readFile(current()).contains("value: 11"));
        QCOMPARE(readFile(path), readFile(current()));
    }

    // Writes that fail half-way leave every file as it was.
    void failedWritesKeepFiles()
    {
        const QString path = userFile(QStringLiteral("copy.yaml"));
        const QByteArray user_before = readFile(path);
        const QByteArray current_before = readFile(current());
        _component->value = 12345;
        {
            // While this limit is active, profile writes fail part-way.
            TolvexTest::ScopedFileSizeLimit limit(8);
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("failed to write settings to given file")));
            QVERIFY(!manager().saveUserSettingsTo(path));
            QCOMPARE(readFile(path), user_before);
            QCOMPARE(readFile(current()), current_before);

            // unloadSettings saves as well. Its failure logs the same message and leaves
            // current.yaml with its old bytes.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("failed to write settings to given file")));
            manager().unloadSettings();
            QCOMPARE(readFile(current()), current_before);
        }
        // Reloads so that the following cases have working settings again.
        loadDefault();
    }

    void unloadOnce()
    {
        // After one unload, a second unload and an immediate save are both skipped with an info
        // message, so 77 never reaches the file.
        manager().unloadSettings();
        const QByteArray saved = readFile(current());
        _component->value = 77;
        QTest::ignoreMessage(QtInfoMsg, "MSettings >> unloadSettings skipped (already unloaded once)");
        manager().unloadSettings();
        QTest::ignoreMessage(QtInfoMsg, "MSettings >> requestImmediateSave skipped (already unloaded)");
        manager().requestImmediateSave();
        QCOMPARE(readFile(current()), saved);
        // loadDefault still works after an unload.
        loadDefault();
    }

    void switchClasses()
    {
        _component->value = 21;
        // Switching class saves DEFAULT's settings, generates ALT's own defaults and restores 1
        // into the component. Switching back restores DEFAULT's saved 21.
        AppConfigurator::instance().loadPreset(EDeviceClasses::ALT);
        QCOMPARE(manager().getModuleProfilesDir(), manager().getProfilesRootDir() + QStringLiteral("/ALT"));
        QVERIFY(readFile(defaults()).startsWith("General:\n  app_ver: 2.11.10\n  app_module: ALT\n"));
        QCOMPARE(_component->value, 1);
        loadDefault();
        QCOMPARE(_component->value, 21);
    }
};

TOLVEX_TEST_MAIN(TestMSettings)
#include "tst_msettings.moc"
