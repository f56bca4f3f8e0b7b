#pragma once

// PRCalibIndicator — status-bar line of the PR class naming the calibration in use: the letters of
// the calibrated standards (S, O, L), "+T" for the through part, or a word when only the factory
// calibration is present. Each letter is coloured by how the scan range fits the calibrated range
// (white: same or not evaluated, #89BAE8: scan inside, red: outside, yellow: anything else).
//
// The PR calibration page builds it with its services and the main window and puts it in sb_main;
// the status bar owns it from then on. It rebuilds its line at construction, after each language
// load and on SPRCalibration::signalUpdatedRangeMatches. Null services or window: assertion
// warnings, an empty line, no crash.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class MainWindow;
class QTextEdit;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRCalibIndicator : public QWidget
{
    Q_OBJECT

public:
    PRCalibIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, ::MainWindow* parent);

    // The colour a calibrated range's match value gives its letters.
    static QColor matchColor(quint8 range_match);

    QTextEdit* textField() const { return _text_field; }
    void updateIndicator();

public slots:
    void slotLangLoaded();

private:
    void initFont();
    void initWidget();
    void loadConnections();
    void insertPiece(const QString& text, const QColor& colour);

    QPointer<ZData::PR::SPRCalibration> _pr_calib;
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    QPointer<::MainWindow> _parent;
    QFont _font;
    QTextEdit* _text_field = nullptr;
};

} // namespace PR
} // namespace Components
} // namespace Ui
