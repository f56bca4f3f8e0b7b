/*
 * Declares the single SSA settings transform, starting at 2.9.82. Its transform adds a log line
 * and hands all the work to AStTransform.
 */
#include "core/services/ssa/su/ssasttransforms.h"

#include <QDebug>

namespace ZCore {
namespace SSA {
namespace SU {

SSAStTransform_2_9_82::SSAStTransform_2_9_82()
{
    init(ZCommon::TVersion(QStringLiteral("2.9.82")), unsetVersion());
}

quint16 SSAStTransform_2_9_82::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    // The base class does the rewriting. This override only adds the log line.
    return AStTransform::transform(settings);
}

} // namespace SU
} // namespace SSA
} // namespace ZCore
