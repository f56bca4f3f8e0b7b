/*
 * Gives the vector classes a base for their calibration indicator in the status bar. The
 * constructor sets the font first, because the text field and the widget's fixed size are both
 * taken from it. It then hooks language loads to a repaint. Each repaint clears the field and
 * calls the class's writeIndicator, which appends coloured runs through insertPiece.
 * bindCalibration adds a second trigger, the calibration service's range-match updates.
 */
#include "ui/components/acalibindicator.h"

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/services/VNA/avnacalibration.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QTextEdit>

namespace Ui {
namespace Components {

ACalibIndicator::ACalibIndicator(::MainWindow* parent) : QWidget(nullptr), _parent(parent)
{
    Z_ASSERT((_parent) != nullptr);
    if (_parent)
        Z_ASSERT((_parent->ui()) != nullptr);
    initFont();
    initWidget();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ACalibIndicator::slotLangLoaded);
}

QColor ACalibIndicator::matchColor(quint8 range_match)
{
    switch (range_match) {
    case 0:
    // Match values 0 and 1 share the plain colour. For example 3 gives red, and 7, like any value
    // above 3, gives yellow.
    case 1:
        return plainColor();
    case 2:
        return QColor(0x89, 0xBA, 0xE8);
    case 3:
        return QColor(Qt::red);
    default:
        return QColor(Qt::yellow);
    }
}

void ACalibIndicator::slotLangLoaded() { updateIndicator(); }

void ACalibIndicator::initFont()
{
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(15);
    _font.setWeight(75);
    _font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
}

void ACalibIndicator::initWidget()
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Created without a parent; the grid layout reparents it to this widget.
    _text_field = new QTextEdit(nullptr);
    layout->addWidget(_text_field);
    _text_field->setReadOnly(true);
    _text_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text_field->setFrameStyle(QFrame::NoFrame);
    _text_field->setLineWrapMode(QTextEdit::NoWrap);
    // With a limit of one block, any extra paragraph pushes the oldest one out, so the field can
    // never grow to a second line.
    _text_field->document()->setMaximumBlockCount(1);
    _text_field->setContentsMargins(5, 0, 5, 0);
    _text_field->document()->setDocumentMargin(0);
    _text_field->setTextInteractionFlags(Qt::NoTextInteraction);
    _text_field->setTabChangesFocus(false);
    _text_field->setFocusPolicy(Qt::NoFocus);
    _text_field->viewport()->setCursor(Qt::ArrowCursor);
    _text_field->setFont(_font);

    // The line takes the status bar's background; without a window there is nothing to copy.
    if (_parent && _parent->ui() && _parent->ui()->sb_main)
        Utility::UI::copyPaletteBrush(_parent->ui()->sb_main, QPalette::Window, _text_field, QPalette::Base);

    const QFontMetrics metrics(_font);
    // The width is the advance of 18 'w' characters and the height is one line spacing, both in
    // this font. A change of point size therefore resizes the widget.
    setFixedWidth(metrics.horizontalAdvance(QString(18, QLatin1Char('w'))));
    setFixedHeight(metrics.lineSpacing());
}

void ACalibIndicator::bindCalibration(ZData::VNA::AVNACalibration* calib)
{
    // The repaint comes before the connection, so even a null service gives one repaint with the
    // current text.
    updateIndicator();
    if (calib)
        connect(calib, &ZData::VNA::AVNACalibration::signalUpdatedRangeMatches, this, &ACalibIndicator::updateIndicator);
}

void ACalibIndicator::insertPiece(const QString& text, const QColor& colour)
{
    // setTextColor sets the colour of text inserted at the cursor, so each piece keeps its own
    // colour while later pieces take theirs.
    _text_field->setTextColor(colour);
    _text_field->insertPlainText(text);
}

void ACalibIndicator::updateIndicator()
{
    // Without the clear, each repaint would append its pieces after the previous ones on the same
    // line.
    _text_field->clear();
    writeIndicator();
}

} // namespace Components
} // namespace Ui
