#pragma once

// Ui::Components::PR::PRMarkToolbox — the panel of one PR mark on the markers page.
//
//   header row:  [configure] [M1] [type ▾] [position] MHz
//   settings:    [Remove]  Series: [main ▾]  [ ] Reference  [ ] Delta  [ ] Coupled  Colors [■] [Reset color]
//
// The toolbox reads everything from its mark and changes the mark only through the mark, the mark's
// move strategy and the view's marks store. It follows the mark, the store, the marks table, the
// view, the scan range and the PR traces store, so that changes made elsewhere (on the chart, by the
// keyboard, through coupling, by loading traces) show at once.
//
// Pooled: the markers page keeps ten in an ObjectPool and binds one per mark of the chosen view:
//   box = pool.acquire(); layout->addWidget(box); box->setChartView(view); box->setMark(mark); box->show();
// and gives it back (pool.release → resetItem) when the store announces the mark's removal. The
// toolbox never owns the mark, view, store, table or services; it holds them in QPointers so that a
// store destroyed with its view leaves nothing dangling, and resetItem() cuts every binding.
//
// The series list follows the traces store that existed when the toolbox was built (the page builds
// its pool after the PR services have loaded); item 0 is the live scan, item n the stored trace n − 1.

#include "core/common/objectpool.h"

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {
class ZPRChartView;
class ZPRMark;
class ZPRMarksStore;
class ZPRMarksTable;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace Components {

class ClampedLineEdit;
class ZDoubleValidator;

namespace PR {

class PRMarkToolbox : public QWidget, public ZCore::IObjectPoolItem
{
    Q_OBJECT

public:
    // Bounds of the position field while it holds an offset from the reference mark.
    static constexpr double DELTA_BOUND = 9999.0;

    // Builds the whole panel, parentless and hidden, with no view and no mark.
    explicit PRMarkToolbox(quint32 pool_index);
    ~PRMarkToolbox() override;

    // Binds the view with its marks store and marks table (null only unbinds) and sets the position
    // bounds. The connections of a previously bound view are cut first.
    void setChartView(ZChart::PR::ZPRChartView* chart_view);
    // Binds the mark (null only unbinds) and refreshes the panel from it.
    void setMark(ZChart::PR::ZPRMark* mark);
    ZChart::PR::ZPRMark* getMark() const;

    // Frees the toolbox: no mark (its connections cut), no view, store or table, hidden.
    void resetItem() override;

    // Always closes the settings; showing also rewrites the texts.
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
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotRangeUpdated();
    void slotChangedChartType();
    void slotChartConfigChangesApplied();
    void slotSelectedMark(ZChart::PR::ZPRMark* new_selected_mark);
    void slotRemovingMark(int removing_mark_index);
    void slotMarkUpdated(ZChart::PR::ZPRMark* target_mark);
    void slotMarkUpdatedSeriesIdx(ZChart::PR::ZPRMark* target_mark);
    void slotMarkChangedPos();
    void slotEnteredNewMarkPos();
    void slotMarkTypeChanged(int new_comb_index);
    void slotMarkRemovePressed();
    void slotUiChangedSelectMarkSeries(int new_index);
    void slotConfigurePressed();
    void slotSelectMarkPressed();
    void slotUiChangedModRef();
    void slotNewRefMark(ZChart::PR::ZPRMark* new_ref_mark);
    void slotRemovedRefMark();
    void slotUiChangedModDelta();
    void slotUiChangedModChained();
    void slotMarksUpdatedPos();
    void slotPickDefaultColor();
    void slotPickSelectedColor();
    void slotResetCustomColors();

private:
    void buildUI();
    void connectTracesStore();
    void connectWidgets();
    void disconnectView();
    void disconnectMark();

    // The common update from the mark, and its steps.
    void refresh();
    void updateUnit();
    void updatePositionMode();
    void updatePositionText();
    void updatePositionEnabled();
    void updatePositionBounds();
    void updateMarkButtonColor(bool selected);
    void updateColorButtons();
    void updateModifierBoxes();
    // Opens the colour dialog for the default (true) or the selected colour.
    void pickColor(bool pick_default);

    QString tag() const;

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_tr = nullptr;
    QPointer<ZChart::PR::ZPRMark> _mark;
    QPointer<ZChart::PR::ZPRChartView> _chart_view;
    QPointer<ZChart::PR::ZPRMarksStore> _marks_store;
    QPointer<ZChart::PR::ZPRMarksTable> _marks_table;

    QVBoxLayout* _main_layout = nullptr;
    QVBoxLayout* _settings_layout = nullptr;
    QHBoxLayout* _header_layout = nullptr;
    QHBoxLayout* _series_layout = nullptr;
    QLabel* _unit_label = nullptr;
    QLabel* _series_title_label = nullptr;
    ZDoubleValidator* _position_validator = nullptr;
    ClampedLineEdit* _position_field = nullptr;
    quint16 _position_mode = 0;
    QPushButton* _mark_button = nullptr;
    QPushButton* _remove_button = nullptr;
    QPushButton* _configure_button = nullptr;
    QGroupBox* _settings_group = nullptr;
    QComboBox* _comb_mark_type = nullptr;
    QComboBox* _comb_select_series = nullptr;
    QCheckBox* _cb_reference = nullptr;
    QCheckBox* _cb_delta = nullptr;
    QCheckBox* _cb_chained = nullptr;
    QVBoxLayout* _colors_layout = nullptr;
    QLabel* _colors_title_label = nullptr;
    QLabel* _default_label = nullptr;
    QLabel* _selected_label = nullptr;
    QPushButton* _default_color_button = nullptr;
    QPushButton* _selected_color_button = nullptr;
    QPushButton* _reset_colors_button = nullptr;
    QColor _button_color;
    bool _settings_open = false;
    bool _selected_look = false;

    // Connections made by setChartView and setMark, cut before the next binding.
    QList<QMetaObject::Connection> _view_connections;
    QList<QMetaObject::Connection> _mark_connections;
};

} // namespace PR
} // namespace Components
} // namespace Ui
