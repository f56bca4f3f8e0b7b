#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace ZCommon {

// A version triple major.minor.patch. All three fields 0xFFFFFFFF mark the failed version
// (unset or unparsable), which compares above every real version.
class TVersion
{
public:
    TVersion() = default;
    TVersion(quint32 major, quint32 minor, quint32 patch);
    explicit TVersion(const QString& text);
    explicit TVersion(const QVector<quint32>& parts);

    static const TVersion& failed();
    static const TVersion& zero();

    void setFailed();
    bool isFailed() const;
    bool isZero() const;
    QString toString() const;

    quint32 major() const { return _major; }
    quint32 minor() const { return _minor; }
    quint32 patch() const { return _patch; }

    bool operator==(const TVersion& other) const;
    bool operator!=(const TVersion& other) const { return !(*this == other); }
    bool operator<(const TVersion& other) const;
    bool operator>(const TVersion& other) const { return other < *this; }
    bool operator<=(const TVersion& other) const { return !(other < *this); }
    bool operator>=(const TVersion& other) const { return !(*this < other); }

private:
    quint32 _major = 0;
    quint32 _minor = 0;
    quint32 _patch = 0;
};

} // namespace ZCommon
