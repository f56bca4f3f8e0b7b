#include "core/common/modules/generics.h"

namespace Utility {
namespace Generics {

QString tag()
{
    return QStringLiteral("Utility::Generics");
}

} // namespace Generics
} // namespace Utility
