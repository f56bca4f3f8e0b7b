#pragma once

// Ui::Components::ACalibIndicator — the status-bar field of a vector class (PR, VR) naming the
// calibration in use: the letters of the calibrated standards, or a word for the factory
// calibration, each piece in its colour (matchColor: white when the scan range equals the
// calibrated range or was not compared, #89BAE8 when it lies inside it, red when it reaches
// outside, yellow for any other match value).
//
// The base owns the look: a one-line, read-only text field in a fixed-pitch 15 pt bold font with
// letter spacing 1.0, exactly 18 "w" wide, no scroll bars, on the status bar's background. It
// repaints (clears the field and lets the class write) at each language load and, once a class has
// bound its calibration service (bindCalibration), at the service's signalUpdatedRangeMatches.
// A class writes its letters in writeIndicator() through insertPiece().
//
// The calibration page builds it with its services and the main window and puts it in sb_main; the
// status bar owns it from then on. A null window only leaves the background as it is.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class MainWindow;
class QTextEdit;

namespace ZData {
namespace VNA {
class AVNACalibration;
}
} // namespace ZData

namespace Ui {
namespace Components {

class ACalibIndicator : public QWidget
{
    Q_OBJECT

public:
    // The colour a calibrated range's match value gives its letters.
    static QColor matchColor(quint8 range_match);

    QTextEdit* textField() const { return _text_field; }
    void updateIndicator();

public slots:
    void slotLangLoaded();

protected:
    explicit ACalibIndicator(::MainWindow* parent);

    // Repaints now and on every signalUpdatedRangeMatches of the service (null: nothing to follow).
    void bindCalibration(ZData::VNA::AVNACalibration* calib);
    // Writes the class's text into the cleared field.
    virtual void writeIndicator() = 0;
    void insertPiece(const QString& text, const QColor& colour);
    static QColor plainColor() { return QColor(Qt::white); }

private:
    void initFont();
    void initWidget();

    QPointer<::MainWindow> _parent;
    QFont _font;
    QTextEdit* _text_field = nullptr;
};

} // namespace Components
} // namespace Ui
