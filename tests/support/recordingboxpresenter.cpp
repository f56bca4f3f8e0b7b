/*
 * Implements the logger's box presenter by recording each request as a RecordedBox and answering
 * it at once. exec takes its answer from the queue filled by answerNext or derives it from the
 * request's buttons, while show records the box with NoButton. Both go through record, which
 * appends the box and then calls the test's hook. One mutex guards the boxes, the answers and the
 * hook.
 */
#include "tests/support/recordingboxpresenter.h"

#include "core/common/logger.h"

namespace TolvexTest {

RecordingBoxPresenter::RecordingBoxPresenter()
    : _previous(ZCore::Logger::setBoxPresenter(this))
{
}

RecordingBoxPresenter::~RecordingBoxPresenter()
{
    ZCore::Logger::setBoxPresenter(_previous);
}

void RecordingBoxPresenter::answerNext(QMessageBox::StandardButton button)
{
    QMutexLocker lock(&_mutex);
    _answers.append(button);
}

void RecordingBoxPresenter::setOnPresent(std::function<void(const RecordedBox&)> hook)
{
    QMutexLocker lock(&_mutex);
    _on_present = std::move(hook);
}

int RecordingBoxPresenter::count() const
{
    QMutexLocker lock(&_mutex);
    return _boxes.size();
}

QList<RecordedBox> RecordingBoxPresenter::boxes() const
{
    QMutexLocker lock(&_mutex);
    return _boxes;
}

RecordedBox RecordingBoxPresenter::last() const
{
    QMutexLocker lock(&_mutex);
    return _boxes.isEmpty() ? RecordedBox() : _boxes.constLast();
}

void RecordingBoxPresenter::clear()
{
    QMutexLocker lock(&_mutex);
    _boxes.clear();
    // Queued answers are dropped along with the boxes, so answers meant for earlier boxes cannot
    // reach later ones.
    _answers.clear();
}

RecordedBox RecordingBoxPresenter::record(const ZCore::TMessageBoxRequest& request,
                                          QMessageBox::StandardButton answer)
{
    RecordedBox box;
    box.kind = request.kind;
    box.blocking = request.blocking;
    box.title = request.title;
    box.text = request.text;
    box.buttons = request.buttons;
    box.parent = request.parent;
    box.thread = QThread::currentThread();
    box.answer = answer;

    std::function<void(const RecordedBox&)> hook;
    {
        QMutexLocker lock(&_mutex);
        _boxes.append(box);
        // The hook is copied under the lock, so a concurrent setOnPresent does not replace it
        // while it runs.
        hook = _on_present;
    }
    // Outside the lock: the hook may log, and a logged critical line presents another box.
    if (hook)
        hook(box);
    return box;
}

QMessageBox::StandardButton RecordingBoxPresenter::exec(const ZCore::TMessageBoxRequest& request)
{
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    {
        QMutexLocker lock(&_mutex);
        // A queued answer wins even if the box does not offer that button. With no queue, Yes|No
        // gives No and Ok|Cancel gives Ok.
        if (!_answers.isEmpty())
            answer = _answers.takeFirst();
        else if (request.buttons.testFlag(QMessageBox::No))
            answer = QMessageBox::No;
    }
    return record(request, answer).answer;
}

void RecordingBoxPresenter::show(const ZCore::TMessageBoxRequest& request)
{
    record(request, QMessageBox::NoButton);
}

} // namespace TolvexTest
