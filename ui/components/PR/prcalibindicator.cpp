#include "ui/components/PR/prcalibindicator.h"

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mlocalization.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/sprcalibration.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QTextEdit>

namespace Ui {
namespace Components {
namespace PR {

namespace {
const QColor COLOR_INSIDE(0x89, 0xBA, 0xE8);
const QColor COLOR_OUTSIDE(Qt::red);
const QColor COLOR_PLAIN(Qt::white);
constexpr quint16 DEVICE_TYPE_LINNET = 23;
} // namespace

using ZData::PR::CAL::EPRCalibrationType;

PRCalibIndicator::PRCalibIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, ::MainWindow* parent)
    : QWidget(nullptr)
    , _pr_calib(pr_calib)
    , _pr_ds(pr_ds)
    , _parent(parent)
{
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_parent) != nullptr);
    if (_parent)
        Z_ASSERT((_parent->ui()) != nullptr);
    initFont();
    initWidget();
    loadConnections();
}

QColor PRCalibIndicator::matchColor(quint8 range_match)
{
    switch (range_match) {
    case 0:
    case 1:
        return COLOR_PLAIN;
    case 2:
        return COLOR_INSIDE;
    case 3:
        return COLOR_OUTSIDE;
    default:
        return QColor(Qt::yellow);
    }
}

void PRCalibIndicator::slotLangLoaded() { updateIndicator(); }

void PRCalibIndicator::initFont()
{
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(15);
    _font.setWeight(75);
    _font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
}

void PRCalibIndicator::initWidget()
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    _text_field = new QTextEdit(nullptr);
    layout->addWidget(_text_field);
    _text_field->setReadOnly(true);
    _text_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _text_field->setFrameStyle(QFrame::NoFrame);
    _text_field->setLineWrapMode(QTextEdit::NoWrap);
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
    setFixedWidth(metrics.horizontalAdvance(QString(18, QLatin1Char('w'))));
    setFixedHeight(metrics.lineSpacing());
    updateIndicator();
}

void PRCalibIndicator::loadConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &PRCalibIndicator::slotLangLoaded);
    if (_pr_calib)
        connect(_pr_calib, &ZData::PR::SPRCalibration::signalUpdatedRangeMatches, this, &PRCalibIndicator::updateIndicator);
}

void PRCalibIndicator::insertPiece(const QString& text, const QColor& colour)
{
    _text_field->setTextColor(colour);
    _text_field->insertPlainText(text);
}

void PRCalibIndicator::updateIndicator()
{
    _text_field->clear();
    if (!_pr_calib)
        return;
    const ZData::PR::CAL::PRCalibData* data = _pr_calib->getCalibData();
    if (!data)
        return;
    const quint8 mask = data->getCalibrationType();
    const QColor basic_colour = matchColor(data->getRangeByType(EPRCalibrationType::BASIC).getRangeMatch());
    const quint16 device_type = ZData::MDevice::instance().deviceInfo().type();

    if (mask == quint8(EPRCalibrationType::FACTORY)) {
        insertPiece(device_type == DEVICE_TYPE_LINNET ? qtTrId("nb_calib_no_data") : qtTrId("nb_calib_factory"),
                    COLOR_PLAIN);
        return;
    }
    const bool through_only = mask == quint8(EPRCalibrationType::THROUGH);
    if (!through_only) {
        if (data->hasCalibrationType(EPRCalibrationType::SHORT))
            insertPiece(QStringLiteral("S"), basic_colour);
        if (data->hasCalibrationType(EPRCalibrationType::OPEN))
            insertPiece(QStringLiteral("O"), basic_colour);
        if (data->hasCalibrationType(EPRCalibrationType::LOAD))
            insertPiece(QStringLiteral("L"), basic_colour);
    }
    const QColor through_colour = matchColor(data->getRangeByType(EPRCalibrationType::THROUGH).getRangeMatch());
    if (data->hasCalibrationType(EPRCalibrationType::THROUGH)) {
        if (!through_only)
            insertPiece(QStringLiteral("+"), COLOR_PLAIN);
        insertPiece(QStringLiteral("T"), through_colour);
    }
}

} // namespace PR
} // namespace Components
} // namespace Ui
