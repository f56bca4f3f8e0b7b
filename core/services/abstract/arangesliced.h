#pragma once

// A sweep window cut into slices, one slice per scan request.
//
// Slice walk: getNextSlice() for each request hands out the frequencies of the next slice (at most
// the slice size, never empty); the reply is matched against getLastPointIndex() and
// getSliceFrequencies(). The slice that reaches the last point sets reached-end, emits
// signalReachedEnd and restarts the walk at point 0; reached-end stays set through the following
// passes until a notifying change, rewind(true) or revertToLastPointIndex().
//
// The slice size is what the subclass sets through setSliceSize, capped at the class's largest
// slice (the construction value 0xFFFF means "not known yet" and slices at the cap). A notifying
// change of the window rewinds the walk and clears has-data and reached-end. GUI thread only.

#include "core/services/abstract/arangewindow.h"

namespace ZData {
namespace DS {

class ARangeSliced : public ARangeWindow
{
    Q_OBJECT

public:
    // The slice size before the subclass has set one.
    static constexpr quint16 UNKNOWN_SLICE_SIZE = 0xFFFF;

    ~ARangeSliced() override = default;

    QVector<quint64> getNextSlice();
    const QVector<quint64>& getSliceFrequencies() const { return _slice_frequencies; }
    int getLastPointIndex() const { return _last_point_index; }
    int getPointIndex() const { return _point_index; }
    // The size set last (UNKNOWN_SLICE_SIZE before any); slices never exceed getMaxSliceSize().
    quint16 getSliceSize() const { return _slice_size; }
    quint16 getMaxSliceSize() const { return _max_slice_size; }
    quint16 getSlicesCount() const { return _slices_count; }
    bool isReachedEnd() const { return _reached_end; }
    void clearReachedEnd() { _reached_end = false; }

    // Emits signalUpdated and restarts the walk at point 0; full also clears has-data and
    // reached-end and the last point index.
    void rewind(bool full);
    // The next getNextSlice hands out the slice handed out last again (logs a warning).
    void revertToLastPointIndex();

    void setHasData(bool has_data) { _has_data = has_data; }
    bool hasData() const { return _has_data; }

signals:
    void signalReachedEnd();

protected:
    // max_slice_size: the largest slice a request of the class carries (at least 1).
    ARangeSliced(const QString& log_tag, const ZCommon::TFrequency& min, const ZCommon::TFrequency& max,
                 int max_points, quint16 max_slice_size, QObject* parent = nullptr);

    // Stores the slice size and recounts the slices of a pass.
    void setSliceSize(quint16 size);

    void resetOnRangeChange() override;
    void onPointsChanged() override;

private:
    int effectiveSliceSize() const;
    void updateSlicesCount();

    quint16 _max_slice_size;
    quint16 _slice_size = UNKNOWN_SLICE_SIZE;
    int _point_index = 0;
    int _last_point_index = 0;
    quint16 _slices_count = 0;
    QVector<quint64> _slice_frequencies;
    bool _has_data = false;
    bool _reached_end = false;
};

} // namespace DS
} // namespace ZData
