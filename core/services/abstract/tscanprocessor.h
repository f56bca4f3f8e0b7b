#pragma once

#include "core/common/tscanpoint.h"
#include "core/common/zassert.h"

#include <QByteArray>
#include <QVector>

#include <cstring>
#include <type_traits>

namespace ZData {
namespace DS {

// The processed points of one scan buffer: owns the current pipeline (a class derived from
// APipeline<P>, P the class's point type) and runs it over the accumulated points.
//
// setPipeline() replaces the pipeline and carries the old one's bypass flag over, so a rebuild after
// a change of the post-processing flags never switches the bypass on or off. process() runs the
// whole pipeline, or, when the pipeline is the one of the previous run with the same state key and
// the source has the same size, only the runs of points that changed since that run (every step
// works point by point, so the result equals a whole run). An empty source keeps the previous
// result. A device class derives its processor and adds what its pipelines need (the PR scan
// channel, the builder call from its flags). Changed points are found by comparing their bytes, so
// a point type has no padding.
template <typename TPipeline>
class TScanProcessor
{
public:
    using Point = typename TPipeline::PointType;

    TScanProcessor() = default;
    TScanProcessor(const TScanProcessor&) = delete;
    TScanProcessor& operator=(const TScanProcessor&) = delete;
    ~TScanProcessor() { delete _scan_pipeline; }

    // Takes ownership of pipeline (a new one) and deletes the previous one; the bypass flag carries
    // over. Returns pipeline.
    TPipeline* setPipeline(TPipeline* pipeline)
    {
        const bool bypass = _scan_pipeline ? _scan_pipeline->isBypass() : false;
        if (pipeline != _scan_pipeline)
            delete _scan_pipeline;
        _scan_pipeline = pipeline;
        if (_scan_pipeline)
            _scan_pipeline->setBypass(bypass);
        return _scan_pipeline;
    }

    void process(const QVector<Point>& src)
    {
        Z_ASSERT((_scan_pipeline) != nullptr);
        if (!_scan_pipeline)
            return;
        if (src.isEmpty()) {
            _scan_pipeline->execute(src, _processed_points);
            return;
        }
        const bool ranged = _scan_pipeline->supportsRanges();
        QByteArray state;
        if (ranged) {
            state = _scan_pipeline->stateKey();
            state.append(_scan_pipeline->isBypass() ? 'B' : 'b');
        }
        const bool same_run = ranged && _last_pipeline == _scan_pipeline && state == _last_state
            && src.size() == _last_src.size() && _processed_points.size() == src.size();
        if (!same_run) {
            _scan_pipeline->execute(src, _processed_points);
        } else if (src.constData() != _last_src.constData()) {
            const Point* now = src.constData();
            const Point* before = _last_src.constData();
            const int n = src.size();
            auto same = [&](int i) { return std::memcmp(&now[i], &before[i], sizeof(Point)) == 0; };
            int i = 0;
            while (i < n) {
                if (same(i)) {
                    ++i;
                    continue;
                }
                int j = i + 1;
                while (j < n && !same(j))
                    ++j;
                _scan_pipeline->executeRange(src, _processed_points, i, j - i);
                i = j;
            }
        }
        _last_src = src;
        _last_state = state;
        _last_pipeline = ranged ? _scan_pipeline : nullptr;
    }

    TPipeline* getPipeline() const { return _scan_pipeline; }
    QVector<Point>& getProcessedPoints() { return _processed_points; }
    const QVector<Point>& getProcessedPoints() const { return _processed_points; }

private:
    static_assert(std::is_trivially_copyable<Point>::value, "points are compared and copied as bytes");
    static_assert(sizeof(ZData::TScanPoint) == sizeof(quint64) + 2 * sizeof(float), "TScanPoint has padding");

    TPipeline* _scan_pipeline = nullptr;
    QVector<Point> _processed_points;
    QVector<Point> _last_src; // the source of the processed points
    QByteArray _last_state;               // the pipeline's state key of that run
    const TPipeline* _last_pipeline = nullptr;
};

} // namespace DS
} // namespace ZData
