/*
 * Builds and wires a mark's panel. The constructor builds every widget first and connects them
 * afterwards, so setup steps never reach the slots. Most slots are pure virtual and left to the
 * class binding. The shared state is small: _settings_open mirrors the settings group's
 * visibility, and _position_mode picks the validator's bounds. The two connection lists hold what
 * the binding made and are cut by disconnectView and disconnectMark. In the series combo, row 0 is
 * always the live scan and row n is stored trace n − 1. Rows are removed under a signal blocker,
 * so no removal changes the mark's series through slotUiChangedSelectMarkSeries.
 */
#include "ui/components/amarktoolbox.h"

#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {
namespace Components {

namespace {

// A fixed 32 × 22 swatch, used for both the default and the selected colour.
QPushButton* colorButton()
{
    auto* button = new QPushButton();
    button->setFixedSize(32, 22);
    return button;
}

} // namespace

AMarkToolbox::AMarkToolbox(quint32 pool_index) : QWidget(nullptr), ZCore::IObjectPoolItem(pool_index)
{
    // Taken from the palette before any custom colour is painted on a button.
    _button_color = palette().color(QPalette::Button);
    buildUI();
    connectWidgets();
    // The settings start folded, matching what every later show or hide sets.
    _settings_open = false;
    _settings_group->hide();
}

AMarkToolbox::~AMarkToolbox()
{
    // View and mark connections are cut first, so no bound object can call into the toolbox while
    // it is being destroyed.
    disconnectMark();
    disconnectView();
    // The children go after this body; none of them may reach a half-destroyed toolbox.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (_position_field)
        _position_field->setValidator(nullptr);
}

QString AMarkToolbox::tag() const
{
    // For a class named Ui::Components::VRMarkToolbox at pool index 3, the last "::" section is
    // taken and the tag is "VRMarkToolbox [ 3 ]".
    const QString name = QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
    return QStringLiteral("%1 [ %2 ]").arg(name).arg(getPoolIndex());
}

void AMarkToolbox::buildUI()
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
    // Eight characters fit the widest offset, for example "-9999.00", which is DELTA_BOUND with
    // the validator's two decimals.
    _position_field->setMaxLength(8);
    _position_field->setMaximumWidth(87);
    _position_field->init();
    // Both bounds are 0 until updatePositionBounds sets them from the view or the delta range. The
    // validator is a child of the field and goes with it.
    _position_validator = new ZDoubleValidator(0.0, 0.0, 2, _position_field);
    _position_field->setValidator(_position_validator);

    // The header starts with MHz from the translate registry; updateUnit rewrites it later from
    // the binding.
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
        // Row 0, the live scan, must always exist: slotRetranslate asserts it, and neither
        // slotRemovingTrace nor slotClearedTraces ever removes it.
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
    // The three boxes share one style and take this order in the settings column: reference,
    // delta, coupled.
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

void AMarkToolbox::connectWidgets()
{
    // QLineEdit emits returnPressed only when the validator accepts the input. A value outside the
    // bounds therefore never reaches slotEnteredNewMarkPos, and neither does an edit left without
    // Enter.
    connect(_position_field, &QLineEdit::returnPressed, this, &AMarkToolbox::slotEnteredNewMarkPos);
    connect(_comb_mark_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AMarkToolbox::slotMarkTypeChanged);
    connect(_remove_button, &QPushButton::released, this, &AMarkToolbox::slotMarkRemovePressed);
    connect(_comb_select_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AMarkToolbox::slotUiChangedSelectMarkSeries);
    connect(_configure_button, &QPushButton::released, this, &AMarkToolbox::slotConfigurePressed);
    connect(_mark_button, &QPushButton::released, this, &AMarkToolbox::slotSelectMarkPressed);
    // stateChanged fires for setChecked calls as well as clicks. Code that sets these boxes from
    // the mark reaches the slots unless it blocks their signals.
    connect(_cb_reference, &QCheckBox::stateChanged, this, &AMarkToolbox::slotUiChangedModRef);
    connect(_cb_delta, &QCheckBox::stateChanged, this, &AMarkToolbox::slotUiChangedModDelta);
    connect(_cb_chained, &QCheckBox::stateChanged, this, &AMarkToolbox::slotUiChangedModChained);
    connect(_default_color_button, &QPushButton::released, this, &AMarkToolbox::slotPickDefaultColor);
    connect(_selected_color_button, &QPushButton::released, this, &AMarkToolbox::slotPickSelectedColor);
    connect(_reset_colors_button, &QPushButton::released, this, &AMarkToolbox::slotResetCustomColors);
}

void AMarkToolbox::disconnectView()
{
    // qAsConst keeps the loop from detaching the list. The clear afterwards makes a second call
    // disconnect nothing.
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
}

void AMarkToolbox::disconnectMark()
{
    for (const QMetaObject::Connection& connection : qAsConst(_mark_connections))
        QObject::disconnect(connection);
    _mark_connections.clear();
}

// Showing polishes the widgets, and the group's style sheet then gives its buttons the style's own
// palette: the colours are painted again once shown. A show of a toolbox that is shown already
// changes nothing: the layout that adopted the toolbox sends one later, which must not close the
// settings the user has just opened.
void AMarkToolbox::setVisible(bool visible)
{
    // Only a repeated show stops here. A hide always runs through, so a hidden toolbox also gets
    // its settings closed.
    if (visible && isVisible())
        return;
    QWidget::setVisible(visible);
    // Every real show or hide folds the settings, whatever state they were in.
    _settings_open = false;
    if (_settings_group)
        _settings_group->hide();
    if (!visible)
        return;
    // The texts are written first, then the mark button's colour for the current look, then the
    // colour swatches.
    slotRetranslate();
    updateMarkButtonColor(_selected_look);
    updateColorButtons();
}

void AMarkToolbox::slotRetranslate()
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
        _comb_mark_type->setItemText(i, markTypeText(_comb_mark_type->itemData(i).toInt()));
    //% "Colors"
    _colors_title_label->setText(qtTrId("nb_marktoolbox_colors_title"));
    //% "Default"
    _default_label->setText(qtTrId("nb_marktoolbox_color_label_default"));
    //% "Selected"
    _selected_label->setText(qtTrId("nb_marktoolbox_color_label_selected"));
    _reset_colors_button->setText(qtTrId("nb_marktoolbox_colors_reset"));
    _reset_colors_button->setToolTip(qtTrId("nb_marktoolbox_colors_reset"));
}

void AMarkToolbox::updatePositionBounds()
{
    // In offset mode the bounds are ±9999 whatever the view shows.
    if (_position_mode == 1) {
        _position_validator->setBounds(-DELTA_BOUND, DELTA_BOUND);
        return;
    }
    double min = 0.0;
    double max = 0.0;
    // Without a view, viewXRange fails and the old bounds stay. With a view spanning 100 to 500,
    // the field accepts 100 to 500.
    if (viewXRange(min, max))
        _position_validator->setBounds(min, max);
}

void AMarkToolbox::slotRangeUpdated()
{
    updatePositionBounds();
}

void AMarkToolbox::slotChartConfigChangesApplied()
{
    // The bounds come first, then the text, enabled state and unit, so all four reflect the
    // applied chart configuration.
    updatePositionBounds();
    updatePositionText();
    updatePositionEnabled();
    updateUnit();
}

void AMarkToolbox::slotMarkChangedPos()
{
    updatePositionText();
}

void AMarkToolbox::slotMarksUpdatedPos()
{
    refresh();
}

void AMarkToolbox::slotRemovingTrace(int removing_trace_data_index)
{
    // Stored trace 0 is row 1. An index of −1 gives row 0, and any index past the last row gives a
    // row that does not exist; both are ignored.
    const int row = removing_trace_data_index + 1;
    if (row < 1 || row >= _comb_select_series->count())
        return;
    // Removing the current row would move the selection and emit currentIndexChanged; the blocker
    // keeps that from reaching slotUiChangedSelectMarkSeries.
    const QSignalBlocker blocker(_comb_select_series);
    _comb_select_series->removeItem(row);
}

void AMarkToolbox::slotClearedTraces()
{
    // When only the live-scan row is left there is nothing to clear, and the current index is left
    // as it is.
    if (_comb_select_series->count() < 2)
        return;
    const QSignalBlocker blocker(_comb_select_series);
    while (_comb_select_series->count() > 1)
        _comb_select_series->removeItem(1);
    // Selects the live scan silently; the mark is not sent through the series slot.
    _comb_select_series->setCurrentIndex(0);
}

void AMarkToolbox::slotConfigurePressed()
{
    // The toggle opens the settings only on a visible toolbox. Visible and closed opens them,
    // visible and open closes them, and a hidden toolbox always ends closed.
    _settings_open = isVisible() && !_settings_open;
    _settings_group->setVisible(_settings_open);
    // Showing the group polishes its buttons with the style's palette, so the custom colours are
    // painted again each time it opens.
    if (_settings_open)
        updateColorButtons();
}

void AMarkToolbox::slotPickDefaultColor()
{
    // true picks the default colour; false, in the next slot, picks the selected colour.
    pickColor(true);
}

void AMarkToolbox::slotPickSelectedColor()
{
    pickColor(false);
}

void AMarkToolbox::slotResetCustomColors()
{
    resetCustomColors();
}

} // namespace Components
} // namespace Ui
