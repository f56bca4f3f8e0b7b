#include "core/managers/stm/zsettings.h"

#include "core/common/zassert.h"
#include "core/managers/stm/profilefiles.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace ZCore {

namespace {

YAML::Node emptyMap()
{
    return YAML::Node(YAML::NodeType::Map);
}

// Makes an entry an empty mapping in place. Assigning a value (not a node) copies the data into the
// entry's own node; assigning a node would re-point the entry to a node of another memory pool.
void makeEmptyMap(YAML::Node entry)
{
    entry = std::map<std::string, std::string>();
}

QString exceptionText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// YAML's spellings of the values that have no decimal form.
std::string nonFiniteScalar(double value)
{
    if (std::isnan(value))
        return ".nan";
    return value > 0 ? ".inf" : "-.inf";
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        int more = 0;
        unsigned int code = 0;
        unsigned int least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

// A C0 control character, DEL or a C1 control character (U+0080..U+009F, bytes C2 80..C2 9F).
bool hasControlCharacter(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

// Why a parsed document is refused: a key or value that is not valid UTF-8, a key holding a
// control character, or a mapping naming the same key twice (the parser keeps both entries, while a
// lookup finds only the first: what is read and what is written back would differ). Empty when it
// is accepted.
QString refusedContent(const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return isValidUtf8(node.Scalar()) ? QString() : QStringLiteral("a value is not valid UTF-8");
    case YAML::NodeType::Sequence:
        for (auto it = node.begin(); it != node.end(); ++it) {
            const QString why = refusedContent(*it);
            if (!why.isEmpty())
                return why;
        }
        return QString();
    case YAML::NodeType::Map: {
        std::set<std::string> keys;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it->first.IsScalar()) {
                if (!isValidUtf8(it->first.Scalar()))
                    return QStringLiteral("a key is not valid UTF-8");
                if (hasControlCharacter(it->first.Scalar()))
                    return QStringLiteral("a key holds a control character");
                if (!keys.insert(it->first.Scalar()).second)
                    return QStringLiteral("the key \"%1\" is named twice in one mapping")
                        .arg(QString::fromStdString(it->first.Scalar()));
            } else {
                const QString why = refusedContent(it->first);
                if (!why.isEmpty())
                    return why;
            }
            const QString why = refusedContent(it->second);
            if (!why.isEmpty())
                return why;
        }
        return QString();
    }
    default:
        return QString();
    }
}

// Parses a document whose top level must be a mapping (an empty text is an empty one). root must be
// a default-constructed node; it receives the parsed root. Returns the error text, empty on success.
QString parseRoot(const std::string& text, YAML::Node& root)
{
    try {
        const YAML::Node parsed = YAML::Load(text);
        if (!parsed.IsDefined() || parsed.IsNull()) {
            root.reset(emptyMap());
            return QString();
        }
        if (!parsed.IsMap())
            return QStringLiteral("the document's top level is not a mapping");
        const QString refused = refusedContent(parsed);
        if (!refused.isEmpty())
            return refused;
        root.reset(parsed);
        return QString();
    } catch (const std::exception& e) {
        return exceptionText(e);
    }
}

// The same tree: the same kinds of nodes, the same scalars, the same keys in the same order.
bool sameTree(const YAML::Node& a, const YAML::Node& b)
{
    const bool a_null = !a.IsDefined() || a.IsNull();
    const bool b_null = !b.IsDefined() || b.IsNull();
    if (a_null || b_null)
        return a_null == b_null;
    if (a.Type() != b.Type())
        return false;
    if (a.IsScalar())
        return a.Scalar() == b.Scalar();
    if (a.size() != b.size())
        return false;
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j) {
        if (a.IsMap()) {
            if (!sameTree(i->first, j->first) || !sameTree(i->second, j->second))
                return false;
        } else if (!sameTree(*i, *j)) {
            return false;
        }
    }
    return i == a.end() && j == b.end();
}

// A plain scalar beginning with a document marker would end or start a document when read back.
bool startsWithDocumentMarker(const std::string& text)
{
    return text.compare(0, 3, "---") == 0 || text.compare(0, 3, "...") == 0;
}

// Keys longer than this are written as explicit keys ("? key"): escaped, a byte takes at most four
// characters, and YAML allows an implicit key at most 1024.
constexpr std::size_t LONGEST_IMPLICIT_KEY = 250;

// Writes a node as the emitter would, except that a text holding a carriage return is written
// double-quoted (escaped): written plain, the return would be lost or the text read back as null.
void emitNode(YAML::Emitter& out, const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Map:
        if (node.Style() == YAML::EmitterStyle::Flow)
            out << YAML::Flow;
        out << YAML::BeginMap;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!it->first.IsScalar() || it->first.Scalar().size() > LONGEST_IMPLICIT_KEY)
                out << YAML::LongKey;
            out << YAML::Key;
            emitNode(out, it->first);
            out << YAML::Value;
            emitNode(out, it->second);
        }
        out << YAML::EndMap;
        break;
    case YAML::NodeType::Sequence:
        if (node.Style() == YAML::EmitterStyle::Flow)
            out << YAML::Flow;
        out << YAML::BeginSeq;
        for (auto it = node.begin(); it != node.end(); ++it)
            emitNode(out, *it);
        out << YAML::EndSeq;
        break;
    case YAML::NodeType::Scalar:
        if (node.Scalar().find('\r') != std::string::npos || startsWithDocumentMarker(node.Scalar()))
            out << YAML::DoubleQuoted;
        out << node.Scalar();
        break;
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
        out << YAML::Null;
        break;
    }
}

} // namespace

ZSettings::ZSettings()
{
    resetTo(emptyMap());
}

ZSettings::ZSettings(const QString& file_name)
{
    resetTo(emptyMap());

    QFile file(file_name);
    if (!file.exists()) {
        _file_name = file_name;
        return;
    }

    QString error;
    YAML::Node root;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            error = file.errorString();
        } else {
            error = parseRoot(bytes.toStdString(), root);
        }
    }

    if (!error.isEmpty()) {
        // Leave the file alone: no file name, so nothing is ever written over it.
        _load_error = true;
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_parsing_failed").arg(error, file_name);
        return;
    }

    resetTo(root);
    _file_name = file_name;
}

ZSettings::~ZSettings()
{
    flush();
}

QString ZSettings::tag() const
{
    return QStringLiteral("ZSettings");
}

void ZSettings::setFileName(const QString& file_name)
{
    Z_ASSERT(!file_name.isEmpty());
    _file_name = file_name;
}

void ZSettings::clearFileName()
{
    _file_name.clear();
}

bool ZSettings::flush()
{
    if (_file_name.isEmpty())
        return true;

    qDebug().noquote() << tag() << ">> flushing settings at path:" << _file_name;
    endAllGroups();

    std::string text;
    try {
        YAML::Emitter emitter;
        emitNode(emitter, _stack.front());
        if (!emitter.good())
            throw YAML::Exception(YAML::Mark::null_mark(), emitter.GetLastError());
        text = emitter.c_str();
        text += '\n';
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to emit settings:" << exceptionText(e);
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_failed_flush").arg(_file_name);
        return false;
    }

    // What is written must read back as the very tree it was written from (and be accepted when
    // loaded): otherwise the old file stays.
    {
        YAML::Node again;
        if (!parseRoot(text, again).isEmpty() || !sameTree(_stack.front(), again)) {
            qWarning().noquote() << tag() << ">> the settings would not read back as they are, the file is kept:"
                                 << _file_name;
            return false;
        }
    }

    // Written beside the file and renamed over it only once complete.
    QString error;
    if (!ProfileFiles::writeFile(_file_name, QByteArray::fromStdString(text), &error)) {
        qWarning().noquote() << tag() << ">> write failed:" << error;
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_failed_flush").arg(_file_name);
        return false;
    }
    return true;
}

bool ZSettings::loadFromString(const std::string& yaml_text)
{
    YAML::Node root;
    const QString error = parseRoot(yaml_text, root);
    if (!error.isEmpty()) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_parsing_raw_failed").arg(error);
        return false;
    }
    resetTo(root);
    _file_name.clear();
    return true;
}

void ZSettings::resetTo(const YAML::Node& root)
{
    // The handles are rebuilt, never assigned: assigning a YAML node writes through to its value.
    _stack.clear();
    _stack.push_back(root);
    _last_group.clear();
    _arrays.clear();
}

YAML::Node ZSettings::findChild(const QString& key) const
{
    try {
        const YAML::Node& current = _stack.back();
        if (current.IsMap()) {
            // The const subscript never inserts.
            const YAML::Node child = current[key.toStdString()];
            if (child.IsDefined())
                return child;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to look up key" << key << ":" << exceptionText(e);
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

bool ZSettings::contains(const QString& key) const
{
    return findChild(key).IsDefined();
}

bool ZSettings::remove(const QString& key)
{
    if (!contains(key))
        return false;
    try {
        YAML::Node current = _stack.back();
        return current.remove(key.toStdString());
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to remove key" << key << ":" << exceptionText(e);
        return false;
    }
}

bool ZSettings::rename(const QString& from, const QString& to)
{
    const YAML::Node source = findChild(from);
    if (!source.IsDefined())
        return false;
    if (contains(to))
        return true;
    try {
        YAML::Node current = _stack.back();
        current.force_insert(to.toStdString(), YAML::Clone(source));
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to rename key" << from << ":" << exceptionText(e);
        return false;
    }
    return remove(from);
}

YAML::Node ZSettings::value(const QString& key) const
{
    const YAML::Node child = findChild(key);
    if (!child.IsDefined())
        return YAML::Node(YAML::NodeType::Undefined);
    try {
        return YAML::Clone(child);
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to copy key" << key << ":" << exceptionText(e);
        return YAML::Node(YAML::NodeType::Undefined);
    }
}

void ZSettings::setScalar(const QString& key, const std::string& scalar)
{
    try {
        YAML::Node current = _stack.back();
        if (!current.IsMap()) {
            qWarning().noquote() << tag() << ">> cannot write key" << key << "outside a mapping";
            return;
        }
        current[key.toStdString()] = scalar;
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to write key" << key << ":" << exceptionText(e);
    }
}

std::string ZSettings::toScalar(double value)
{
    if (!std::isfinite(value))
        return nonFiniteScalar(value);
    // Locale-independent, as printf's %.17g.
    return QString::number(value, 'g', 17).toStdString();
}

std::string ZSettings::toScalar(float value)
{
    if (!std::isfinite(value))
        return nonFiniteScalar(double(value));
    return QString::number(double(value), 'g', 9).toStdString();
}

bool ZSettings::pushChild(const QString& key, bool create) const
{
    if (create) {
        const YAML::Node existing = findChild(key);
        if (!existing.IsDefined() || !existing.IsMap()) {
            if (existing.IsDefined())
                qWarning().noquote() << tag() << ">> entry" << key << "is not a group, it is replaced by an empty one";
            try {
                YAML::Node current = _stack.back();
                if (current.IsMap())
                    makeEmptyMap(current[key.toStdString()]);
            } catch (const std::exception& e) {
                qWarning().noquote() << tag() << ">> failed to create group" << key << ":" << exceptionText(e);
            }
        }
    }

    // Handles are only ever copy-constructed here: assigning one YAML node to another would write
    // through to the node it refers to.
    const YAML::Node child = findChild(key);
    _last_group = key;
    if (!child.IsDefined() || !child.IsMap()) {
        // Nothing to enter without changing the document: a detached empty group reads as empty.
        _stack.push_back(emptyMap());
        return false;
    }
    _stack.push_back(child);
    return true;
}

void ZSettings::beginGroup(const QString& key)
{
    pushChild(key, true);
}

void ZSettings::beginGroup(const QString& key) const
{
    pushChild(key, false);
}

void ZSettings::popGroup() const
{
    if (_stack.size() > 1)
        _stack.pop_back();
}

void ZSettings::endGroup() const
{
    popGroup();
}

void ZSettings::endAllGroups() const
{
    while (_stack.size() > 1)
        _stack.pop_back();
    _arrays.clear();
}

bool ZSettings::isEmpty() const
{
    const YAML::Node& current = _stack.back();
    try {
        return current.size() == 0;
    } catch (const std::exception&) {
        return true;
    }
}

int ZSettings::beginReadArray(const QString& key)
{
    beginGroup(key);
    _arrays.push_back(false);
    return int(_stack.back().size());
}

int ZSettings::beginReadArray(const QString& key) const
{
    enterArray(key);
    return int(_stack.back().size());
}

void ZSettings::beginWriteArray(const QString& key)
{
    beginGroup(key);
    _arrays.push_back(false);
}

void ZSettings::enterArray(const QString& key) const
{
    beginGroup(key);
    _arrays.push_back(false);
}

void ZSettings::setArrayIndex(int i)
{
    if (!_arrays.empty() && _arrays.back())
        popGroup();
    if (_arrays.empty())
        _arrays.push_back(false);
    _arrays.back() = true;
    beginGroup(QString::number(i));
}

void ZSettings::setArrayIndex(int i) const
{
    enterArrayElement(i);
}

void ZSettings::enterArrayElement(int i) const
{
    if (!_arrays.empty() && _arrays.back())
        popGroup();
    if (_arrays.empty())
        _arrays.push_back(false);
    _arrays.back() = true;
    beginGroup(QString::number(i));
}

QVector<int> ZSettings::arrayIndexes() const
{
    QVector<int> indexes;
    const YAML::Node& current = _stack.back();
    if (!current.IsMap())
        return indexes;
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (!it->first.IsScalar())
            continue;
        // Only the text setArrayIndex writes: decimal digits, no sign, no leading zero.
        const QString text = QString::fromStdString(it->first.Scalar());
        bool ok = false;
        const int i = text.toInt(&ok);
        if (ok && i >= 0 && text == QString::number(i))
            indexes.append(i);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void ZSettings::endArray() const
{
    if (!_arrays.empty()) {
        if (_arrays.back())
            popGroup();
        _arrays.pop_back();
    }
    popGroup();
}

void ZSettings::copyTo(ZSettings& target) const
{
    YAML::Node copy;
    try {
        copy.reset(YAML::Clone(_stack.back()));
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to copy settings:" << exceptionText(e);
        return;
    }
    if (target._stack.size() == 1) {
        target.resetTo(copy);
        return;
    }
    try {
        // Replaces the content of the entered group inside target's tree, entry by entry.
        YAML::Node current = target._stack.back();
        makeEmptyMap(current);
        for (auto it = copy.begin(); it != copy.end(); ++it)
            current.force_insert(it->first, it->second);
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to copy settings:" << exceptionText(e);
    }
}

QString ZSettings::toString() const
{
    try {
        YAML::Emitter emitter;
        emitNode(emitter, _stack.back());
        return QString::fromUtf8(emitter.c_str());
    } catch (const std::exception& e) {
        qWarning().noquote() << tag() << ">> failed to emit settings:" << exceptionText(e);
        return QString();
    }
}

} // namespace ZCore
