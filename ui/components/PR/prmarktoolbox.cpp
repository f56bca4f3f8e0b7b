#include "ui/components/PR/prmarktoolbox.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

using ZChart::PR::EPRMarkModType;
using ZChart::PR::EPRMarkType;
using ZChart::PR::ZPRChartView;
using ZChart::PR::ZPRMark;
using ZChart::PR::ZPRMarksStore;
using ZChart::PR::ZPRMarksTable;
using ZChart::PR::ZPRMarkState;

namespace Ui {
namespace Components {
namespace PR {

namespace {

QPushButton* colorButton()
{
    auto* button = new QPushButton();
    button->setFixedSize(32, 22);
    return button;
}

} // namespace

PRMarkToolbox::PRMarkToolbox(quint32 pool_index) : QWidget(nullptr), ZCore::IObjectPoolItem(pool_index)
{
    _button_color = palette().color(QPalette::Button);

    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_tr = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_tr) != nullptr);

    buildUI();
    connectTracesStore();
    connectWidgets();

    _settings_open = false;
    _settings_group->hide();
}

PRMarkToolbox::~PRMarkToolbox()
{
    disconnectMark();
    disconnectView();
    // The children go after this body; none of them may reach a half-destroyed toolbox.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (_position_field)
        _position_field->setValidator(nullptr);
}

QString PRMarkToolbox::tag() const
{
    return QStringLiteral("PRMarkToolbox [ %1 ]").arg(getPoolIndex());
}

void PRMarkToolbox::buildUI()
{
    _main_layout = new QVBoxLayout(this);
    _main_layout->setContentsMargins(0, 0, 0, 0);
    _main_layout->setSpacing(3);

    // Header row.
    _header_layout = new QHBoxLayout();
    _header_layout->setContentsMargins(0, 0, 0, 0);
    _header_layout->setSpacing(6);

    _configure_button = new QPushButton();
    _configure_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _configure_button->setIconSize(QSize(28, 28));
    _configure_button->setIcon(QIcon(QStringLiteral(":/ui/configure")));

    _mark_button = new QPushButton(QStringLiteral("MX"));
    _mark_button->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _mark_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    _mark_button->setMaximumWidth(40);

    _comb_mark_type = new QComboBox();
    _comb_mark_type->setStyleSheet(QStringLiteral("font-size: 10pt"));
    _comb_mark_type->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    _comb_mark_type->setMinimumSize(1, 0);
    _comb_mark_type->setMaxVisibleItems(12);

    _position_field = new ClampedLineEdit();
    _position_field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _position_field->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _position_field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    _position_field->setMaxLength(8);
    _position_field->setMaximumWidth(87);
    _position_field->init();
    _position_validator = new ZDoubleValidator(0.0, 0.0, 2, _position_field);
    _position_field->setValidator(_position_validator);

    _unit_label = new QLabel(ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz);
    _unit_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _unit_label->setStyleSheet(QStringLiteral("font-size: 14pt"));

    _header_layout->addWidget(_configure_button);
    _header_layout->addWidget(_mark_button);
    _header_layout->addWidget(_comb_mark_type);
    _header_layout->addWidget(_position_field);
    _header_layout->addWidget(_unit_label);
    _main_layout->addLayout(_header_layout);

    // Settings group.
    _settings_group = new QGroupBox();
    _settings_group->setTitle(QString());
    _settings_group->setStyleSheet(
        QStringLiteral("QGroupBox { border: 2px solid rgba(0, 0, 0, 100); border-top: none; padding: 5px; }"));
    _settings_layout = new QVBoxLayout(_settings_group);
    _settings_layout->setContentsMargins(0, 0, 0, 0);
    _settings_layout->setSpacing(3);

    _remove_button = new QPushButton();
    _remove_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _remove_button->setIconSize(QSize(28, 28));
    _remove_button->setStyleSheet(QStringLiteral("font-size: 10pt"));
    _remove_button->setIcon(QIcon(QStringLiteral(":/ui/remove")));
    _settings_layout->addWidget(_remove_button);

    _series_layout = new QHBoxLayout();
    _series_layout->setContentsMargins(0, 0, 0, 0);
    _series_layout->setSpacing(6);
    _series_title_label = new QLabel();
    _series_title_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _series_title_label->setStyleSheet(QStringLiteral("font-size: 12pt"));
    _comb_select_series = new QComboBox();
    _comb_select_series->setStyleSheet(QStringLiteral("font-size: 12pt"));
    _comb_select_series->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    _comb_select_series->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _comb_select_series->setMaxVisibleItems(12);
    {
        const QSignalBlocker blocker(_comb_select_series);
        _comb_select_series->addItem(QString());
        _comb_select_series->setCurrentIndex(0);
    }
    _series_layout->addWidget(_series_title_label);
    _series_layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _series_layout->addWidget(_comb_select_series);
    _settings_layout->addLayout(_series_layout);

    _cb_reference = new QCheckBox();
    _cb_delta = new QCheckBox();
    _cb_chained = new QCheckBox();
    for (QCheckBox* box : {_cb_reference, _cb_delta, _cb_chained}) {
        box->setStyleSheet(QStringLiteral("font-size: 10pt"));
        box->setLayoutDirection(Qt::LeftToRight);
        _settings_layout->addWidget(box);
    }

    _colors_layout = new QVBoxLayout();
    _colors_layout->setContentsMargins(0, 0, 0, 0);
    _colors_layout->setSpacing(6);

    auto* row_default = new QHBoxLayout();
    row_default->setContentsMargins(0, 0, 0, 0);
    _colors_title_label = new QLabel();
    _colors_title_label->setStyleSheet(QStringLiteral("font-size:11pt"));
    _default_color_button = colorButton();
    row_default->addWidget(_colors_title_label);
    row_default->addWidget(_default_color_button);
    row_default->addStretch();

    // Only the default colour is offered; the selected row stays hidden.
    auto* row_selected = new QHBoxLayout();
    row_selected->setContentsMargins(0, 0, 0, 0);
    _selected_label = new QLabel();
    _selected_label->setStyleSheet(QStringLiteral("font-size:10pt"));
    _selected_color_button = colorButton();
    row_selected->addWidget(_selected_label);
    row_selected->addWidget(_selected_color_button);
    row_selected->addStretch();
    _selected_label->hide();
    _selected_color_button->hide();

    auto* row_reset = new QHBoxLayout();
    row_reset->setContentsMargins(0, 0, 0, 0);
    _reset_colors_button = new QPushButton();
    _reset_colors_button->setFixedHeight(22);
    row_reset->addWidget(_reset_colors_button);
    row_reset->addStretch();

    _colors_layout->addLayout(row_default);
    _colors_layout->addLayout(row_selected);
    _colors_layout->addLayout(row_reset);
    _settings_layout->addLayout(_colors_layout);

    // Kept for its text only; it sits in no row.
    _default_label = new QLabel(this);
    _default_label->setStyleSheet(QStringLiteral("font-size:10pt"));
    _default_label->hide();

    _main_layout->addWidget(_settings_group);

    //% "Reset color"
    _reset_colors_button->setText(qtTrId("nb_marktoolbox_colors_reset"));
    _reset_colors_button->setToolTip(qtTrId("nb_marktoolbox_colors_reset"));
}

void PRMarkToolbox::connectTracesStore()
{
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_tr ? _pr_tr->getTracesStore() : nullptr;
    if (!traces_store)
        return;
    // Traces stored before the toolbox was built are listed too.
    {
        const QSignalBlocker blocker(_comb_select_series);
        for (int i = 0; i < traces_store->getTracesCount(); ++i)
            _comb_select_series->addItem(traces_store->getTrace(i)->getName());
    }
    using Store = ZData::PR::TrM::PRTracesStore;
    connect(traces_store, &Store::signalLoadedTrace, this, &PRMarkToolbox::slotLoadedTrace);
    connect(traces_store, &Store::signalRemovingTrace, this, &PRMarkToolbox::slotRemovingTrace);
    connect(traces_store, &Store::signalClearedTraces, this, &PRMarkToolbox::slotClearedTraces);
}

void PRMarkToolbox::connectWidgets()
{
    connect(_position_field, &QLineEdit::returnPressed, this, &PRMarkToolbox::slotEnteredNewMarkPos);
    connect(_comb_mark_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PRMarkToolbox::slotMarkTypeChanged);
    connect(_remove_button, &QPushButton::released, this, &PRMarkToolbox::slotMarkRemovePressed);
    connect(_comb_select_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PRMarkToolbox::slotUiChangedSelectMarkSeries);
    connect(_configure_button, &QPushButton::released, this, &PRMarkToolbox::slotConfigurePressed);
    connect(_mark_button, &QPushButton::released, this, &PRMarkToolbox::slotSelectMarkPressed);
    connect(_cb_reference, &QCheckBox::stateChanged, this, &PRMarkToolbox::slotUiChangedModRef);
    connect(_cb_delta, &QCheckBox::stateChanged, this, &PRMarkToolbox::slotUiChangedModDelta);
    connect(_cb_chained, &QCheckBox::stateChanged, this, &PRMarkToolbox::slotUiChangedModChained);
    connect(_default_color_button, &QPushButton::released, this, &PRMarkToolbox::slotPickDefaultColor);
    connect(_selected_color_button, &QPushButton::released, this, &PRMarkToolbox::slotPickSelectedColor);
    connect(_reset_colors_button, &QPushButton::released, this, &PRMarkToolbox::slotResetCustomColors);
}

void PRMarkToolbox::disconnectView()
{
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
}

void PRMarkToolbox::disconnectMark()
{
    for (const QMetaObject::Connection& connection : qAsConst(_mark_connections))
        QObject::disconnect(connection);
    _mark_connections.clear();
}

// ---- binding ----------------------------------------------------------------------------------------

void PRMarkToolbox::setChartView(ZPRChartView* chart_view)
{
    disconnectView();
    _chart_view = chart_view;
    if (!chart_view)
        return;

    _marks_store = chart_view->getMarksStore();
    _marks_table = chart_view->getMarksTable();
    if (!_marks_store || !_marks_table)
        return;

    _view_connections << connect(chart_view, &ZPRChartView::signalChangedChartType, this,
                                 &PRMarkToolbox::slotChangedChartType)
                      << connect(chart_view, &ZPRChartView::signalAxesRangeChanged, this,
                                 &PRMarkToolbox::slotRangeUpdated)
                      << connect(chart_view, &ZPRChartView::signalConfigChangesApplied, this,
                                 &PRMarkToolbox::slotChartConfigChangesApplied);
    if (ZData::PR::DS::PRRangeSliced* range = _pr_ds ? _pr_ds->getScanRange() : nullptr)
        _view_connections << connect(range, &ZData::PR::DS::PRRangeSliced::signalUpdated, this,
                                     &PRMarkToolbox::slotRangeUpdated);
    _view_connections << connect(_marks_store, &ZPRMarksStore::signalSelectedMark, this,
                                 &PRMarkToolbox::slotSelectedMark)
                      << connect(_marks_store, &ZPRMarksStore::signalRemoving, this,
                                 &PRMarkToolbox::slotRemovingMark)
                      << connect(_marks_store, &ZPRMarksStore::signalNewRefMark, this,
                                 &PRMarkToolbox::slotNewRefMark)
                      << connect(_marks_store, &ZPRMarksStore::signalRemovedRefMark, this,
                                 &PRMarkToolbox::slotRemovedRefMark)
                      << connect(_marks_table, &ZPRMarksTable::signalMarksUpdatedPos, this,
                                 &PRMarkToolbox::slotMarksUpdatedPos)
                      << connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                                 &PRMarkToolbox::slotRetranslate);
    slotChangedChartType();
    updatePositionBounds();
}

void PRMarkToolbox::setMark(ZPRMark* mark)
{
    disconnectMark();
    _mark = mark;
    if (mark) {
        _mark_connections << connect(mark, &ZPRMark::signalUpdated, this, &PRMarkToolbox::slotMarkUpdated)
                          << connect(mark, &ZPRMark::signalUpdatedSeriesIdx, this,
                                     &PRMarkToolbox::slotMarkUpdatedSeriesIdx)
                          << connect(mark, &ZPRMark::signalChangedPos, this, &PRMarkToolbox::slotMarkChangedPos);
    }
    refresh();
}

ZPRMark* PRMarkToolbox::getMark() const
{
    return _mark.data();
}

// A reused toolbox must not keep listening to the mark it had: its connections go with the binding.
void PRMarkToolbox::resetItem()
{
    ZCore::IObjectPoolItem::resetItem();
    disconnectMark();
    _mark = nullptr;
    setChartView(nullptr);
    _marks_store = nullptr;
    _marks_table = nullptr;
    setVisible(false);
}

// Showing polishes the widgets, and the group's style sheet then gives its buttons the style's own
// palette: the colours are painted again once shown. A show of a toolbox that is shown already
// changes nothing: the layout that adopted the toolbox sends one later, which must not close the
// settings the user has just opened.
void PRMarkToolbox::setVisible(bool visible)
{
    if (visible && isVisible())
        return;
    QWidget::setVisible(visible);
    _settings_open = false;
    if (_settings_group)
        _settings_group->hide();
    if (!visible)
        return;
    slotRetranslate();
    updateMarkButtonColor(_selected_look);
    updateColorButtons();
}

// ---- texts --------------------------------------------------------------------------------------------

void PRMarkToolbox::slotRetranslate()
{
    //% "Remove"
    _remove_button->setText(qtTrId("nb_marktoolbox_btn_remove_title"));
    //% "Reference"
    _cb_reference->setText(qtTrId("nb_marktoolbox_is_mark_ref"));
    //% "Delta"
    _cb_delta->setText(qtTrId("nb_marktoolbox_is_mark_delta"));
    //% "Coupled"
    _cb_chained->setText(qtTrId("nb_marktoolbox_is_mark_chained"));
    _series_title_label->setText(qtTrId("nb_pmark_add_mark_series_title"));
    Z_ASSERT(_comb_select_series->count() > 0);
    if (_comb_select_series->count() > 0)
        _comb_select_series->setItemText(0, qtTrId("nb_pmark_comb_add_mark_series_main"));
    updateUnit();
    for (int i = 0; i < _comb_mark_type->count(); ++i)
        _comb_mark_type->setItemText(i, EnumPrinter::toString(EPRMarkType(_comb_mark_type->itemData(i).toInt())));
    //% "Colors"
    _colors_title_label->setText(qtTrId("nb_marktoolbox_colors_title"));
    //% "Default"
    _default_label->setText(qtTrId("nb_marktoolbox_color_label_default"));
    //% "Selected"
    _selected_label->setText(qtTrId("nb_marktoolbox_color_label_selected"));
    _reset_colors_button->setText(qtTrId("nb_marktoolbox_colors_reset"));
    _reset_colors_button->setToolTip(qtTrId("nb_marktoolbox_colors_reset"));
}

// ---- refresh from the mark ------------------------------------------------------------------------------

void PRMarkToolbox::refresh()
{
    updateUnit();
    if (!_mark)
        return;
    ZPRMarkState* state = _mark->getState();

    {
        const QSignalBlocker blocker(_comb_mark_type);
        const int row = _comb_mark_type->findData(int(state->getType()));
        if (row >= 0)
            _comb_mark_type->setCurrentIndex(row);
    }
    {
        const QSignalBlocker blocker(_comb_select_series);
        _comb_select_series->setCurrentIndex(int(_mark->getSeriesIdx()));
    }
    updateMarkButtonColor(state->isSelected());
    _mark_button->setText(_mark->getLabel());
    updatePositionMode();
    updatePositionText();
    updatePositionEnabled();
    updateColorButtons();
    {
        const QSignalBlocker blocker(_cb_chained);
        _cb_chained->setChecked(state->isChained());
    }
    updateModifierBoxes();
}

void PRMarkToolbox::updateUnit()
{
    if (_chart_view)
        _unit_label->setText(EnumPrinter::toString(_chart_view->getTargetUnits()));
}

void PRMarkToolbox::updatePositionMode()
{
    if (!_mark)
        return;
    _position_mode = _mark->getModType() == EPRMarkModType::DELTA ? 1 : 0;
    _position_field->setShowSign(_position_mode == 1);
    updatePositionBounds();
}

void PRMarkToolbox::updatePositionText()
{
    if (!_mark || !_mark->getMoveStrategy())
        return;
    auto* move = _mark->getMoveStrategy();
    _position_field->setValue(_position_mode == 1 ? move->getDelta() : move->getValue(), 2);
}

void PRMarkToolbox::updatePositionEnabled()
{
    if (!_mark)
        return;
    _position_field->setEnabled(!ZPRMarkState::getAutoPosTypes().contains(_mark->getType()));
}

void PRMarkToolbox::updatePositionBounds()
{
    if (_position_mode == 1) {
        _position_validator->setBounds(-DELTA_BOUND, DELTA_BOUND);
        return;
    }
    if (!_chart_view)
        return;
    double min = 0.0;
    double max = 0.0;
    _chart_view->getXRange(&min, &max);
    _position_validator->setBounds(min, max);
}

void PRMarkToolbox::updateMarkButtonColor(bool selected)
{
    _selected_look = selected;
    if (!_mark) {
        Utility::UI::setButtonColor(_mark_button, _button_color);
        return;
    }
    const ZPRMarkState* state = _mark->getState();
    QColor colour;
    if (selected) {
        const QColor custom = state->getCustomSelectedOutlineColor();
        colour = state->getUseCustomOutlineColors() && custom.isValid() ? custom : state->_selected_outline_color;
    } else {
        const QColor custom = state->getCustomDefaultOutlineColor();
        colour = state->getUseCustomOutlineColors() && custom.isValid() ? custom : state->_default_outline_color;
    }
    Utility::UI::setButtonColor(_mark_button, colour);
}

void PRMarkToolbox::updateColorButtons()
{
    if (!_mark)
        return;
    const ZPRMarkState* state = _mark->getState();
    const bool custom = state->getUseCustomOutlineColors();
    Utility::UI::setButtonColor(_default_color_button, custom ? state->getCustomDefaultOutlineColor()
                                                              : state->_default_outline_color);
    Utility::UI::setButtonColor(_selected_color_button, custom ? state->getCustomSelectedOutlineColor()
                                                               : state->_selected_outline_color);
}

void PRMarkToolbox::updateModifierBoxes()
{
    if (!_mark)
        return;
    const QSignalBlocker block_ref(_cb_reference);
    const QSignalBlocker block_delta(_cb_delta);
    switch (_mark->getModType()) {
    case EPRMarkModType::REFERENCE:
        _cb_reference->setEnabled(true);
        _cb_delta->setEnabled(false);
        _cb_reference->setChecked(true);
        _cb_delta->setChecked(false);
        break;
    case EPRMarkModType::DELTA:
        _cb_reference->setEnabled(false);
        _cb_delta->setEnabled(true);
        _cb_reference->setChecked(false);
        _cb_delta->setChecked(true);
        break;
    case EPRMarkModType::NONE:
    default:
        _cb_reference->setEnabled(_mark->getState()->getRefMark() == nullptr);
        _cb_delta->setEnabled(true);
        _cb_reference->setChecked(false);
        _cb_delta->setChecked(false);
        break;
    }
}

} // namespace PR
} // namespace Components
} // namespace Ui
