#pragma once

// The update manifest "manifest_v1.yaml": one map per update channel ("dev", "release"), each with
// "title", "desc" and a platform section "linux" holding "version", "url" and "hash".
//
//   release:
//     title: ...
//     desc: ...
//     linux:
//       version: 2.12.0
//       url: https://<server>/.../TolvexVL.AppImage
//       hash: <SHA-256 of the installer, 64 hex digits>
//
// Values are read as YAML scalars; a missing key, a null, a sequence or a map reads as empty text,
// and a root or channel entry that is no map reads as an empty entry. Other keys are ignored.

#include "app/updater/tupdateinfo.h"
#include "core/common/enums.h"

#include <QByteArray>
#include <QString>

#include <yaml-cpp/yaml.h>

namespace ZApp {
namespace Updater {

class UpdateManifest
{
public:
    // A larger body is refused before it is parsed.
    static constexpr int MAX_MANIFEST_SIZE = 64 * 1024;

    enum class EParseResult { OK, TOO_LARGE, NOT_YAML };

    // Parses the body up to its first zero byte. On failure the manifest is empty and *error tells
    // why (the YAML reader's message for NOT_YAML).
    EParseResult parse(const QByteArray& raw, QString* error = nullptr);

    // The entry of the channel (the entry named by the channel's printed text). The version is the
    // failed version unless the text is exactly three dot-separated decimal numbers.
    TUpdateInfo entry(EUpdateChannel channel) const;

    // The version text as the manifest must give it: "<major>.<minor>.<patch>", decimal digits only.
    static ZCommon::TVersion parseVersion(const QString& text);

private:
    YAML::Node _root;
};

} // namespace Updater
} // namespace ZApp
