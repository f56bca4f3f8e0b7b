/*
 * Reads the update manifest: parse keeps the YAML root, or an empty node on any failure, and entry
 * walks from the root to the channel map to the "linux" map, reading each field as scalar text; a
 * missing or non-map level yields empty fields, and parseVersion turns the version text into a
 * TVersion.
 */
#include "app/updater/updatemanifest.h"

#include "core/common/enumprinter.h"
#include "core/common/yamlqstring.h"

#include <QRegularExpression>

#include <string>

namespace ZApp {
namespace Updater {

namespace {

// A looked-up key that is missing gives an invalid node: only IsDefined may be asked of it.
bool isMap(const YAML::Node& node)
{
    return node.IsDefined() && node.IsMap();
}

// Text of a scalar child of a map; empty for anything else.
QString scalarText(const YAML::Node& map, const char* key)
{
    if (!isMap(map))
        return QString();
    const YAML::Node value = map[key];
    return value.as<QString>(QString());
}

YAML::Node mapChild(const YAML::Node& map, const std::string& key)
{
    if (!isMap(map))
        return YAML::Node();
    const YAML::Node child = map[key];
    return isMap(child) ? child : YAML::Node();
}

} // namespace

UpdateManifest::EParseResult UpdateManifest::parse(const QByteArray& raw, QString* error)
{
    // Reset first so that a refused or failed body never leaves the previous manifest in place.
    _root = YAML::Node();
    if (raw.size() > MAX_MANIFEST_SIZE) {
        if (error)
            *error = QStringLiteral("manifest has %1 bytes, more than the limit of %2")
                         .arg(raw.size())
                         .arg(MAX_MANIFEST_SIZE);
        return EParseResult::TOO_LARGE;
    }

    const int zero = raw.indexOf('\0');
    // Example: "a: 1\0junk" is parsed as "a: 1".
    const QByteArray text = zero >= 0 ? raw.left(zero) : raw;
    try {
        _root = YAML::Load(text.toStdString());
    } catch (const YAML::Exception& exception) {
        _root = YAML::Node();
        if (error)
            *error = QString::fromStdString(exception.what());
        return EParseResult::NOT_YAML;
    }
    return EParseResult::OK;
}

TUpdateInfo UpdateManifest::entry(EUpdateChannel channel) const
{
    const YAML::Node channel_entry = mapChild(_root, EnumPrinter::toString(channel).toStdString());
    // When the channel is missing, channel_entry is an empty node and the platform lookup gives an
    // empty node too, so every field reads empty and the version fails.
    const YAML::Node platform = mapChild(channel_entry, "linux");
    return TUpdateInfo(scalarText(channel_entry, "title"), scalarText(channel_entry, "desc"),
                       parseVersion(scalarText(platform, "version")), scalarText(platform, "url"),
                       scalarText(platform, "hash").toLatin1());
}

ZCommon::TVersion UpdateManifest::parseVersion(const QString& text)
{
    // At most nine digits per part keeps toUInt within 32 bits; "2.12.0" gives (2, 12, 0), while
    // "2.12" or "v2.12.0" gives the failed version.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return ZCommon::TVersion::failed();
    return ZCommon::TVersion(match.captured(1).toUInt(), match.captured(2).toUInt(), match.captured(3).toUInt());
}

} // namespace Updater
} // namespace ZApp
