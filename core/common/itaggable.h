#pragma once

#include <QString>

namespace ZCore {

// Every manager, service and document carries a tag: the first word of each of its log lines
// ("<tag> >> text") and of the messages it shows.
class ITaggable
{
public:
    virtual ~ITaggable() = default;
    virtual QString tag() const = 0;
};

} // namespace ZCore
