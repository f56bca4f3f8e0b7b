#pragma once

// Conversion between QString and YAML scalars, so documents can be read and written with
// node.as<QString>() and Node(QString).
//
// Decoding accepts only a scalar and reads its text as UTF-8; a null, a sequence or a map fails.
// node.as<QString>(fallback) never throws: a missing key, a node without a value or a node that does
// not decode gives the fallback (a C string) converted to QString.

#include <QString>

#include <yaml-cpp/yaml.h>

#include <string>

namespace YAML {

template <>
struct convert<QString>
{
    static Node encode(const QString& text)
    {
        return Node(text.toStdString());
    }

    static bool decode(const Node& node, QString& text)
    {
        if (!node.IsDefined() || !node.IsScalar())
            return false;
        text = QString::fromStdString(node.Scalar());
        return true;
    }
};

} // namespace YAML
