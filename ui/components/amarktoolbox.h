#pragma once

// Ui::Components::AMarkToolbox — the panel of one mark on a vector class's markers page.
//
//   header row:  [configure] [M1] [type ▾] [position] MHz
//   settings:    [Remove]  Series: [main ▾]  [ ] Reference  [ ] Delta  [ ] Coupled  Colors [■] [Reset color]
//
// The base owns the widgets, their layout and texts, the folding of the settings, the series list's
// bookkeeping and the connection lists. TMarkToolbox<Traits> (tmarktoolbox.h) binds it to one class's
// view, mark, marks store, readout table, data scan and traces service and implements the slots
// that read or change them; PRMarkToolbox and VRMarkToolbox are its leaves.
//
// Pooled: the markers page keeps ten in an ObjectPool and binds one per mark of the chosen view:
//   box = pool.acquire(); layout->addWidget(box); box->setChartView(view); box->setMark(mark); box->show();
// and gives it back (pool.release → resetItem) when the store announces the mark's removal or the
// view changes. Every show starts with the settings folded. The series list follows the traces store
// that existed when the toolbox was built (the page builds its pool after the class's services have
// loaded); item 0 is the live scan, item n the stored trace n − 1.

#include "core/common/objectpool.h"

#include <QColor>
#include <QMetaObject>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
namespace Components {

class ClampedLineEdit;
class ZDoubleValidator;

class AMarkToolbox : public QWidget, public ZCore::IObjectPoolItem
{
    Q_OBJECT

public:
    // Bounds of the position field while it holds an offset from the reference mark.
    static constexpr double DELTA_BOUND = 9999.0;

    ~AMarkToolbox() override;

    // Always closes the settings; showing also rewrites the texts and the colours.
    void setVisible(bool visible) override;

    // 0: the field holds the mark's position; 1: its offset from the reference mark.
    quint16 getPositionMode() const { return _position_mode; }
    bool isSettingsOpen() const { return _settings_open; }
    bool isSelectedLook() const { return _selected_look; }

    // The panel's parts, for the page and the tests.
    QPushButton* getConfigureButton() const { return _configure_button; }
    QPushButton* getMarkButton() const { return _mark_button; }
    QComboBox* getTypeChoice() const { return _comb_mark_type; }
    ClampedLineEdit* getPositionField() const { return _position_field; }
    ZDoubleValidator* getPositionValidator() const { return _position_validator; }
    QLabel* getUnitLabel() const { return _unit_label; }
    QGroupBox* getSettingsGroup() const { return _settings_group; }
    QPushButton* getRemoveButton() const { return _remove_button; }
    QComboBox* getSeriesChoice() const { return _comb_select_series; }
    QCheckBox* getReferenceBox() const { return _cb_reference; }
    QCheckBox* getDeltaBox() const { return _cb_delta; }
    QCheckBox* getCoupledBox() const { return _cb_chained; }
    QPushButton* getDefaultColorButton() const { return _default_color_button; }
    QPushButton* getSelectedColorButton() const { return _selected_color_button; }
    QPushButton* getResetColorsButton() const { return _reset_colors_button; }

public Q_SLOTS:
    void slotRetranslate();
    virtual void slotLoadedTrace(int new_trace_data_index) = 0;
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotRangeUpdated();
    virtual void slotChangedChartType() = 0;
    void slotChartConfigChangesApplied();
    virtual void slotRemovingMark(int removing_mark_index) = 0;
    void slotMarkChangedPos();
    virtual void slotEnteredNewMarkPos() = 0;
    virtual void slotMarkTypeChanged(int new_comb_index) = 0;
    virtual void slotMarkRemovePressed() = 0;
    virtual void slotUiChangedSelectMarkSeries(int new_index) = 0;
    void slotConfigurePressed();
    virtual void slotSelectMarkPressed() = 0;
    virtual void slotUiChangedModRef() = 0;
    virtual void slotRemovedRefMark() = 0;
    virtual void slotUiChangedModDelta() = 0;
    virtual void slotUiChangedModChained() = 0;
    void slotMarksUpdatedPos();
    void slotPickDefaultColor();
    void slotPickSelectedColor();
    void slotResetCustomColors();

protected:
    // Builds the whole panel, parentless and hidden.
    explicit AMarkToolbox(quint32 pool_index);

    // ---- what the class's binding gives ----
    // The common update from the mark (nothing but the unit without one).
    virtual void refresh() = 0;
    virtual void updateUnit() = 0;
    virtual void updatePositionText() = 0;
    virtual void updatePositionEnabled() = 0;
    // The view's visible X range; false without a view.
    virtual bool viewXRange(double& min, double& max) const = 0;
    // The printed mark type of the class's enumeration value.
    virtual QString markTypeText(int type) const = 0;
    virtual void updateMarkButtonColor(bool selected) = 0;
    virtual void updateColorButtons() = 0;
    // Opens the colour dialog for the default (true) or the selected colour.
    virtual void pickColor(bool pick_default) = 0;
    virtual void resetCustomColors() = 0;

    void updatePositionBounds();
    void disconnectView();
    void disconnectMark();
    QString tag() const;

    QPushButton* _mark_button = nullptr;
    QComboBox* _comb_mark_type = nullptr;
    QComboBox* _comb_select_series = nullptr;
    ClampedLineEdit* _position_field = nullptr;
    ZDoubleValidator* _position_validator = nullptr;
    QLabel* _unit_label = nullptr;
    QCheckBox* _cb_reference = nullptr;
    QCheckBox* _cb_delta = nullptr;
    QCheckBox* _cb_chained = nullptr;
    QPushButton* _default_color_button = nullptr;
    QPushButton* _selected_color_button = nullptr;
    QColor _button_color;
    quint16 _position_mode = 0;
    bool _selected_look = false;

    // Connections made by setChartView and setMark, cut before the next binding.
    QList<QMetaObject::Connection> _view_connections;
    QList<QMetaObject::Connection> _mark_connections;

private:
    void buildUI();
    void connectWidgets();

    QVBoxLayout* _main_layout = nullptr;
    QVBoxLayout* _settings_layout = nullptr;
    QHBoxLayout* _header_layout = nullptr;
    QHBoxLayout* _series_layout = nullptr;
    QLabel* _series_title_label = nullptr;
    QPushButton* _remove_button = nullptr;
    QPushButton* _configure_button = nullptr;
    QGroupBox* _settings_group = nullptr;
    QVBoxLayout* _colors_layout = nullptr;
    QLabel* _colors_title_label = nullptr;
    QLabel* _default_label = nullptr;
    QLabel* _selected_label = nullptr;
    QPushButton* _reset_colors_button = nullptr;
    bool _settings_open = false;
};

} // namespace Components
} // namespace Ui
