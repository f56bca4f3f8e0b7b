#pragma once

// ZCore::ZSettings — one YAML document in memory with a group cursor: enter a group, read and write
// keys there, leave it again. It is the only way the application reads and writes YAML (settings
// profiles, calibration kits and tables, update manifests).
//
// Layout written by the document:
//   - the root is a mapping of top-level groups ("General", "Device", "Scan", …), nested at will;
//   - arrays are mappings keyed by the decimal element index "0", "1", …, never YAML sequences;
//   - doubles are written with 17 significant digits (0.1 -> 0.10000000000000001, 100.0 -> 100),
//     floats with 9, integers in decimal, bools as true/false, QByteArray as hex, texts as UTF-8.
//
// Writing (on a writable document):
//   s.beginGroup("General"); s.setValue("key", 42); s.endGroup();
//   s.remove("list"); s.beginWriteArray("list"); s.setArrayIndex(0); s.setValue(…); s.endArray();
// Reading (a const document can be read group by group and creates nothing):
//   s.beginGroup("General"); int v = s.value("key").as<int>(7); s.endGroup();
//   int n = s.beginReadArray("list"); for (i < n) { s.setArrayIndex(i); … } s.endArray();
//
// A document with a file name writes itself back to that file on flush() and on destruction; the
// write is atomic (the old file stays intact when it fails). A document without one is never written.
// A file that cannot be parsed, or whose keys or values are not valid UTF-8, or whose keys hold
// control characters, or that names a key twice in one mapping (at any depth), leaves the document
// empty and without file name, so a broken file is never overwritten. Before a file is replaced, the
// text written is parsed again and compared with the document: when it would not read back the same
// (or would be refused), the old file stays and flush() fails with a warning naming the file. No YAML
// exception leaves this class; an entry entered as a group that holds a
// scalar or a sequence is replaced by an empty mapping (with a warning) on a writable document.

#include "core/common/itaggable.h"
#include "core/common/yamlqstring.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <yaml-cpp/yaml.h>

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

namespace ZCore {

class ZSettings : public ZCore::ITaggable
{
public:
    ZSettings();
    explicit ZSettings(const QString& file_name);
    ~ZSettings() override;
    ZSettings(const ZSettings&) = delete;
    ZSettings& operator=(const ZSettings&) = delete;

    QString tag() const override;

    // The file flush() writes; an empty name (assertion) means never written.
    void setFileName(const QString& file_name);
    void clearFileName();
    const QString& fileName() const { return _file_name; }
    // True when the constructor from a file failed to read or parse it.
    bool hasLoadError() const { return _load_error; }

    // Writes the whole document to its file (nothing without a file name) and returns to the root.
    // False when the file could not be written; the file then keeps its previous content.
    bool flush();
    // Replaces the document by the parsed text (file name cleared). On a parse error the document
    // is left as it was and false is returned.
    bool loadFromString(const std::string& yaml_text);

    // Entries of the current group.
    bool contains(const QString& key) const;
    bool remove(const QString& key);
    bool rename(const QString& from, const QString& to);
    // A deep copy of the entry, or an undefined node when there is none; creates nothing.
    YAML::Node value(const QString& key) const;

    template <typename T>
    void setValue(const QString& key, const T& value)
    {
        setScalar(key, toScalar(value));
    }
    template <typename T>
    void setValueIfMissing(const QString& key, const T& value)
    {
        if (!contains(key))
            setValue(key, value);
    }

    // Group cursor. On a writable document a missing group is created (an empty mapping); on a
    // const document nothing is created and a missing group reads as empty.
    void beginGroup(const QString& key);
    void beginGroup(const QString& key) const;
    void endGroup() const;
    void endAllGroups() const;
    // True when the current group has no entries.
    bool isEmpty() const;

    int beginReadArray(const QString& key);
    int beginReadArray(const QString& key) const;
    void beginWriteArray(const QString& key);
    void setArrayIndex(int i);
    void setArrayIndex(int i) const;
    // The element indexes the array entered last holds, ascending (call it before the first
    // setArrayIndex). An array read from a file may have gaps ("0", "5"): its count is then not the
    // range of its indexes.
    QVector<int> arrayIndexes() const;
    void endArray() const;

    // target's current group becomes a deep copy of this document's current group.
    void copyTo(ZSettings& target) const;
    // The current group as YAML text.
    QString toString() const;

    const YAML::Node& currentNode() const { return _stack.back(); }
    const QString& lastGroupName() const { return _last_group; }

private:
    void resetTo(const YAML::Node& root);
    void setScalar(const QString& key, const std::string& scalar);
    YAML::Node findChild(const QString& key) const;
    bool pushChild(const QString& key, bool create) const;
    void popGroup() const;
    void enterArray(const QString& key) const;
    void enterArrayElement(int i) const;

    static std::string toScalar(const QString& value) { return value.toStdString(); }
    static std::string toScalar(const std::string& value) { return value; }
    static std::string toScalar(const char* value) { return value ? std::string(value) : std::string(); }
    template <std::size_t N>
    static std::string toScalar(const char (&value)[N])
    {
        return std::string(value);
    }
    static std::string toScalar(const QByteArray& value) { return value.toHex().toStdString(); }
    static std::string toScalar(bool value) { return value ? "true" : "false"; }
    static std::string toScalar(double value);
    static std::string toScalar(float value);
    template <typename T, typename = std::enable_if_t<std::is_integral<T>::value>>
    static std::string toScalar(T value)
    {
        // Character types are numbers here too (widened so they print as digits).
        if (std::is_signed<T>::value)
            return std::to_string(static_cast<long long>(value));
        return std::to_string(static_cast<unsigned long long>(value));
    }

    // Bottom: the root mapping; top: the group entered last. The cursor is not content, so a const
    // document may still move it.
    mutable std::deque<YAML::Node> _stack;
    mutable QString _last_group;
    // One entry per array entered, innermost last: true once an element of it has been entered (and
    // so must be left before the next element or the array's end). Arrays nest inside elements.
    mutable std::vector<bool> _arrays;
    QString _file_name;
    bool _load_error = false;
};

} // namespace ZCore
