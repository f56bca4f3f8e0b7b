/*
 * Reads and writes raw files, reads one value out of YAML text, and reads or rewrites the
 * "Traces"/"loaded" array of the profile that MSettings currently has open. Each helper returns a
 * sentinel string, false or an empty result instead of failing, so a failed test comparison shows
 * what went wrong.
 */
#include "tests/support/profilefiles.h"

#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QFile>

namespace TolvexTest {

namespace {

const QString TRACES = QStringLiteral("Traces");
const QString LOADED = QStringLiteral("loaded");
const QString PATH = QStringLiteral("path");

} // namespace

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure: the result is true only when the open succeeds and write
    // reports every byte.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString yamlValue(const QByteArray& yaml, const QString& path)
{
    ZCore::ZSettings document;
    if (!document.loadFromString(yaml.toStdString()))
        return QStringLiteral("<unparsable>");
    const ZCore::ZSettings& reader = document;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Every path part except the last opens a nested group, so for "A/B/key" the groups A and B
    // are entered and key is read inside them. The groups are never ended because the document is
    // local and is discarded on return.
    for (int i = 0; i < parts.size() - 1; ++i)
        reader.beginGroup(parts.at(i));
    return reader.value(parts.last()).as<QString>(QStringLiteral("<none>"));
}

void writeLoadedTraces(const QStringList& paths)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings)
        return;
    settings->beginGroup(TRACES);
    // The old array is removed first, so a shorter list leaves no stale elements behind.
    settings->remove(LOADED);
    settings->beginWriteArray(LOADED);
    for (int i = 0; i < paths.size(); ++i) {
        settings->setArrayIndex(i);
        if (!paths.at(i).isEmpty())
            settings->setValue(PATH, paths.at(i));
        else
            settings->setValue(QStringLiteral("other"), 1);
    }
    settings->endArray();
    settings->endGroup();
}

QStringList loadedTraces()
{
    QStringList out;
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings)
        return out;
    settings->beginGroup(TRACES);
    const int n = settings->beginReadArray(LOADED);
    for (int i = 0; i < n; ++i) {
        settings->setArrayIndex(i);
        out << settings->value(PATH).as<QString>(QString());
    }
    settings->endArray();
    settings->endGroup();
    return out;
}

bool hasLoadedTraces()
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings)
        return false;
    settings->beginGroup(TRACES);
    const bool has = settings->contains(LOADED);
    settings->endGroup();
    return has;
}

} // namespace TolvexTest
