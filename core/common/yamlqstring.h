#pragma once

// Conversions between Qt value types and YAML scalars, so documents can be read and written with
// node.as<QString>() / node.as<QByteArray>() and Node(QString) / Node(QByteArray).
//
// Decoding accepts only a scalar and reads its text as UTF-8; a null, a sequence or a map fails.
// node.as<QString>(fallback) never throws: a missing key, a node without a value or a node that does
// not decode gives the fallback (a C string) converted to QString.

#include <QByteArray>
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

// A byte array is a scalar of its lower-case hexadecimal digits, two per byte (QByteArray::toHex);
// window geometries are kept this way. Only a scalar decodes (QByteArray::fromHex of its text); any
// other node fails, so the reader gets its fallback.
template <>
struct convert<QByteArray>
{
    static Node encode(const QByteArray& bytes)
    {
        return Node(bytes.toHex().toStdString());
    }

    static bool decode(const Node& node, QByteArray& bytes)
    {
        if (!node.IsDefined() || !node.IsScalar())
            return false;
        bytes = QByteArray::fromHex(QByteArray::fromStdString(node.Scalar()));
        return true;
    }
};

} // namespace YAML
