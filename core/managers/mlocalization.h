#pragma once

// Localisation manager: finds the catalogues compiled into ":/translation", installs one of them as
// the application's translator, names each catalogue's language, keeps the chosen language in the
// group "General" of the settings profile ("language_NOTE", then "language") and announces every
// change of language.
//
// Layer boundary:
//  - the start-up sequence calls init() right after TranslateRegistry::init(), and
//    loadDefaultLanguage() once every manager is initialised;
//  - the settings page lists getTranslationFiles() (text: getLanguageName(path), data: path) and
//    calls loadLanguage(path) for the chosen entry;
//  - every component that shows texts connects signalLoadedLang() to its retranslation slot. When
//    the signal arrives, the new catalogue is installed and TranslateRegistry already holds the new
//    texts.
// A load that fails keeps the previously installed catalogue: the new catalogue is loaded into a
// fresh translator, which replaces the installed one only on success.

#include "core/common/iinitializable.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace ZCore {

class MLocalization : public QObject,
                      public TSingleton<MLocalization>,
                      public ITaggable,
                      public IInitializable,
                      public ISettingsRestorable
{
    Q_OBJECT
    friend class TSingleton<MLocalization>;

public:
    QString tag() const override;
    // Lists the catalogues and hooks the manager to the settings manager's signals; always true.
    bool init() override;

    // Settings keys of group "General": "language_NOTE" (fixed note, never read back), then
    // "language" (the code of the installed catalogue, "en" by default).
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Full paths of the catalogues under ":/translation" named "nimbrel_*.qm", sorted by file name;
    // an empty result is reported as a critical error.
    QStringList listTranslationFiles() const;
    const QStringList& getTranslationFiles() const;
    // Path of the installed catalogue; empty while none was ever installed.
    const QString& getCurrentTranslationFile() const;
    // ":/translation/nimbrel_<language>.qm"
    QString translationFilePath(const QString& language) const;
    // Text between "nimbrel_" and the following ".qm"; empty for an empty path or a path without
    // the prefix.
    QString languageFromFilePath(const QString& qm_path) const;
    // The language's own name ("English", "Русский") read from that catalogue, whatever language is
    // installed; empty when the file is no catalogue or lacks the name.
    QString getLanguageName(const QString& qm_path) const;

    // Installs the catalogue at qm_path, refreshes TranslateRegistry, then emits signalLoadedLang().
    // A missing file is reported with a warning box, an unreadable one with a warning line; in both
    // cases the installed catalogue stays as it was and nobody is told.
    void loadLanguage(const QString& qm_path);
    void loadDefaultLanguage();

    // Helpers of the settings hook-up.
    const QString& getDefaultLanguage() const;
    // Code of the installed catalogue; "" while none was ever installed.
    QString getCurrentLanguage() const;
    // loadLanguage() of the catalogue of a language code.
    void loadLanguageByCode(const QString& language);

    static const QString& settingsKeyLanguage();     // "language"
    static const QString& settingsKeyLanguageNote(); // "language_NOTE"
    static const QString& settingsLanguageNote();    // the note's text

Q_SIGNALS:
    void signalLoadedLang();

private:
    MLocalization();
    ~MLocalization() override;

    // Connects the settings manager's generate/save/restore signals to the three settings operations.
    void connectSettings();
    // Non-blocking warning box shown to the user.
    void showWarning(const QString& text) const;

    const QString _translations_dir;
    const QString _file_prefix;
    const QString _default_language;
    QStringList _translation_files;
    QString _current_translation_file;
    std::unique_ptr<QTranslator> _translator;
};

} // namespace ZCore
