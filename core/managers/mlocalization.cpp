/*
 * Implements the localisation manager. It finds catalogues by the "nimbrel_*.qm" pattern, maps
 * paths to language codes and back through the fixed prefix and ".qm" suffix, and swaps the
 * application translator. loadLanguage() is the only place the installed catalogue changes;
 * loadDefaultLanguage() and loadLanguageByCode() both build a path and go through it.
 */
#include "core/managers/mlocalization.h"

#include "core/common/logger.h"

#include "core/common/modules/path.h"
#include "core/managers/translateregistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTranslator>

namespace ZCore {

MLocalization::MLocalization()
    : _translations_dir(QStringLiteral(":/translation"))
    , _file_prefix(QStringLiteral("nimbrel_"))
    , _default_language(QStringLiteral("en"))
{
}

MLocalization::~MLocalization() = default;

QString MLocalization::tag() const
{
    return QStringLiteral("MLocalization");
}

bool MLocalization::init()
{
    _translation_files = listTranslationFiles();
    connectSettings();
    return true;
}

QStringList MLocalization::listTranslationFiles() const
{
    const QDir dir(_translations_dir);
    // entryList returns bare names, and the loop prefixes the directory: "nimbrel_en.qm" becomes
    // ":/translation/nimbrel_en.qm".
    QStringList files = dir.entryList(QStringList() << _file_prefix + QStringLiteral("*.qm"), QDir::Files, QDir::Name);
    for (QString& file : files)
        file = QStringLiteral("%1/%2").arg(_translations_dir, file);

    if (files.isEmpty())
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_tr_files_lost");
    return files;
}

const QStringList& MLocalization::getTranslationFiles() const
{
    return _translation_files;
}

const QString& MLocalization::getCurrentTranslationFile() const
{
    return _current_translation_file;
}

QString MLocalization::translationFilePath(const QString& language) const
{
    return QStringLiteral("%1/%2%3.qm").arg(_translations_dir, _file_prefix, language);
}

QString MLocalization::languageFromFilePath(const QString& qm_path) const
{
    // indexOf takes the first match. For ":/translation/nimbrel_ru.qm", the prefix starts at 14,
    // start is 22, ".qm" is at 24, and the result is "ru"; with no ".qm" the rest of the path is
    // returned.
    const int prefix_at = qm_path.indexOf(_file_prefix);
    if (prefix_at < 0)
        return QString();
    const int start = prefix_at + _file_prefix.size();
    const int end = qm_path.indexOf(QLatin1String(".qm"), start);
    return end < 0 ? qm_path.mid(start) : qm_path.mid(start, end - start);
}

QString MLocalization::getLanguageName(const QString& qm_path) const
{
    // A local translator reads the name without touching the installed catalogue.
    QTranslator translator;
    if (!translator.load(qm_path))
        return QString();
    return translator.translate("", "nb_tr_language");
}

void MLocalization::loadLanguage(const QString& qm_path)
{
    if (qm_path.isEmpty()) {
        qWarning().noquote() << tag() << ">> tried to load language using empty path";
        return;
    }
    if (!Utility::Path::isExistingFile(qm_path)) {
        // The language code taken from the path is appended so the box names the missing language.
        showWarning(tag() + QStringLiteral(" >> ") + qtTrId("nb_err_missing_translation_file") + languageFromFilePath(qm_path));
        return;
    }

    // Load into a fresh translator so that a broken catalogue leaves the installed one in place.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qm_path)) {
        qWarning().noquote() << tag() << ">> target tr-file cannot be loaded:" << qm_path;
        return;
    }

    // The path is recorded only after a successful load, so getCurrentLanguage() keeps naming the
    // installed catalogue on failure.
    _current_translation_file = qm_path;
    // The old translator is removed from the application before the move assignment destroys it.
    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
    _translator = std::move(translator);
    QCoreApplication::installTranslator(_translator.get());

    LM::TranslateRegistry::instance().slotRetranslate();
    Q_EMIT signalLoadedLang();
}

void MLocalization::loadDefaultLanguage()
{
    loadLanguageByCode(_default_language);
}

const QString& MLocalization::getDefaultLanguage() const
{
    return _default_language;
}

QString MLocalization::getCurrentLanguage() const
{
    return languageFromFilePath(_current_translation_file);
}

void MLocalization::loadLanguageByCode(const QString& language)
{
    loadLanguage(translationFilePath(language));
}

const QString& MLocalization::settingsKeyLanguage()
{
    // A function-local static is built on the first call and returned by reference afterwards.
    static const QString key = QStringLiteral("language");
    return key;
}

const QString& MLocalization::settingsKeyLanguageNote()
{
    static const QString key = QStringLiteral("language_NOTE");
    return key;
}

const QString& MLocalization::settingsLanguageNote()
{
    static const QString note = QStringLiteral("application currently supports following languages: ru, en");
    return note;
}

void MLocalization::showWarning(const QString& text) const
{
    // Logged as a warning and shown in a non-blocking box.
    Logger::showWarning(text);
}

} // namespace ZCore
