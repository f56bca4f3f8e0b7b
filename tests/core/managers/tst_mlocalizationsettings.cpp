/*
 * Checks that the language saved in a device class's profile is applied when that class's preset
 * is loaded. The services repo, configurator, settings and localization singletons are brought up
 * in that order. A current.yaml for DEFAULT is then written by hand with language ru. Loading the
 * DEFAULT preset must emit one loaded-language signal, switch to ru and translate ids to match.
 * Afterwards default.yaml must still hold en, and the working file must still hold ru once the
 * settings are unloaded.
 */
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using ZCore::AppConfigurator;
using ZCore::MLocalization;
using ZCore::MSettings;

class TestMLocalizationSettings : public QObject
{
    Q_OBJECT

    TolvexTest::RecordingBoxPresenter _boxes;

private Q_SLOTS:
    void aProfileSavedWithLanguageRuSwitchesToRussianWhenItsClassBecomesActive()
    {
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(MSettings::instance().init());
        auto& loc = MLocalization::instance();
        QVERIFY(loc.init());

        // The profile of the DEFAULT class as a previous run saved it.
        const QString dir = MSettings::instance().getProfilesRootDir() + QStringLiteral("/DEFAULT");
        QVERIFY(QDir().mkpath(dir));
        QFile file(dir + QStringLiteral("/current.yaml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\n  language: ru\n");
        file.close();

        QSignalSpy loaded(&loc, &MLocalization::signalLoadedLang);
        // Loading the preset is what reads the hand-written current.yaml; the spy is created
        // before it so the single signalLoadedLang emission is counted.
        AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loc.getCurrentLanguage(), QStringLiteral("ru"));
        QCOMPARE(qtTrId("nb_err_settings_cant_load_manually"), QStringLiteral("этот файл нельзя загрузить вручную: "));

        // The default profile carries the default language; the working one keeps Russian.
        QFile defaults(dir + QStringLiteral("/default.yaml"));
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QVERIFY(defaults.readAll().contains("language: en"));
        // The working file is reread only after unloadSettings, so the check covers what is on
        // disk once the settings are unloaded, not just the text written above.
        MSettings::instance().unloadSettings();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("language: ru"));
    }
};

TOLVEX_TEST_MAIN(TestMLocalizationSettings)
#include "tst_mlocalizationsettings.moc"
