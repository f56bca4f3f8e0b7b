#pragma once

// Point mapping of the chart layer, shared by the chart views of every device class.

#include "core/common/zassert.h"

#include <QVector>

#include <functional>

namespace ZChart {

// out[i] = fn(in[i]) for every index of `in`, in index order. `out` must already hold at least
// in.size() entries; it is not resized, and entries beyond in.size() keep their values. A shorter
// `out` fails the assertion and only its own entries are written.
template <typename In, typename Out>
void mapPoints(const QVector<In>& in, QVector<Out>& out, std::function<Out(const In&)> fn)
{
    Z_ASSERT(out.size() >= in.size());
    const int count = qMin(in.size(), out.size());
    Out* target = out.data(); // detaches once
    const In* source = in.constData();
    for (int i = 0; i < count; ++i)
        target[i] = fn(source[i]);
}

} // namespace ZChart
