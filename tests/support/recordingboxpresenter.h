#pragma once

// A message-box presenter for tests: it records every box the logger would show and answers blocking
// ones at once, so no test waits on a modal box. Constructing it installs it; destroying it gives
// the logger back the presenter that was installed before.
//
//   TolvexTest::RecordingBoxPresenter boxes;
//   boxes.answerNext(QMessageBox::Yes);                // queued answers, used in order
//   QCOMPARE(ZCore::Logger::execQuestion(…), QMessageBox::Yes);
//   QCOMPARE(boxes.last().title, QStringLiteral("Question"));
//
// Without a queued answer a box is answered with No when it offers No (Qt's escape button of a
// question), otherwise with Ok. Boxes may be recorded from the GUI thread while a test thread reads.

#include "core/common/messageboxpresenter.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <functional>

namespace TolvexTest {

struct RecordedBox
{
    ZCore::EMessageBoxKind kind = ZCore::EMessageBoxKind::INFORMATION;
    bool blocking = true;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    QThread* thread = nullptr;                               // the thread that presented the box
    QMessageBox::StandardButton answer = QMessageBox::NoButton; // what exec() returned (blocking)
};

class RecordingBoxPresenter : public ZCore::IMessageBoxPresenter
{
public:
    RecordingBoxPresenter();
    ~RecordingBoxPresenter() override;
    RecordingBoxPresenter(const RecordingBoxPresenter&) = delete;
    RecordingBoxPresenter& operator=(const RecordingBoxPresenter&) = delete;

    void answerNext(QMessageBox::StandardButton button);
    // Called with each box as it is presented (before the answer is returned).
    void setOnPresent(std::function<void(const RecordedBox&)> hook);

    int count() const;
    QList<RecordedBox> boxes() const;
    RecordedBox last() const;
    void clear();

    QMessageBox::StandardButton exec(const ZCore::TMessageBoxRequest& request) override;
    void show(const ZCore::TMessageBoxRequest& request) override;

private:
    RecordedBox record(const ZCore::TMessageBoxRequest& request, QMessageBox::StandardButton answer);

    mutable QMutex _mutex;
    QList<RecordedBox> _boxes;
    QList<QMessageBox::StandardButton> _answers;
    std::function<void(const RecordedBox&)> _on_present;
    ZCore::IMessageBoxPresenter* _previous = nullptr;
};

} // namespace TolvexTest
