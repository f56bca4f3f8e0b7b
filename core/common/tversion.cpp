/*
 * Builds versions from numbers, dotted text or a three-element list. Any part count other than
 * three becomes the all-0xFFFFFFFF failed triple, and comparison goes field by field.
 */
#include "core/common/tversion.h"

#include <QStringList>
#include <tuple>

namespace ZCommon {

namespace {
constexpr quint32 FAILED_PART = 0xFFFFFFFFu;
}

TVersion::TVersion(quint32 major, quint32 minor, quint32 patch)
    : _major(major), _minor(minor), _patch(patch)
{
}

TVersion::TVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    // Plain signed base-10 conversion; a part that is no number (or overflows) gives 0.
    _major = static_cast<quint32>(parts.at(0).toInt(nullptr, 10));
    // A negative part wraps in the cast: "-1.-1.-1" gives 0xFFFFFFFF three times, so isFailed() is
    // true.
    _minor = static_cast<quint32>(parts.at(1).toInt(nullptr, 10));
    _patch = static_cast<quint32>(parts.at(2).toInt(nullptr, 10));
}

TVersion::TVersion(const QVector<quint32>& parts)
{
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    _major = parts.at(0);
    _minor = parts.at(1);
    _patch = parts.at(2);
}

const TVersion& TVersion::failed()
{
    static const TVersion shared_failed(FAILED_PART, FAILED_PART, FAILED_PART);
    return shared_failed;
}

const TVersion& TVersion::zero()
{
    static const TVersion shared_zero(0, 0, 0);
    return shared_zero;
}

void TVersion::setFailed()
{
    _major = _minor = _patch = FAILED_PART;
}

bool TVersion::isFailed() const
{
    // Compares values, not identity, so any triple of all-max fields counts as failed however it
    // was built.
    return *this == failed();
}

bool TVersion::isZero() const
{
    return _major == 0 && _minor == 0 && _patch == 0;
}

QString TVersion::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(_major).arg(_minor).arg(_patch);
}

bool TVersion::operator==(const TVersion& other) const
{
    return _major == other._major && _minor == other._minor && _patch == other._patch;
}

bool TVersion::operator<(const TVersion& other) const
{
    // std::tie compares lexicographically: 1.10.0 > 1.9.9 because the minor field decides before
    // the patch field is looked at.
    return std::tie(_major, _minor, _patch) < std::tie(other._major, other._minor, other._patch);
}

} // namespace ZCommon
