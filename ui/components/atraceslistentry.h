#pragma once

// Ui::Components::ATracesListEntry — one row of a list of stored traces: [action] <name> [save].
//
// The traces page's row: the action button (":/ui/remove") removes the row's trace from the class's
// traces store; the save button shows only while the trace lives in memory and opens the row's own
// save dialog (save mode, detail view, any file, overwrite asks, application modal), which offers
// the file types the class names for the trace (offeredFilters) and gives a name typed without
// suffix the suffix of the selected type. After a successful save the trace reports
// signalSavedMemoryFile and the row shows the file's name without its save button; the dialog opens
// in the folder of the last save, successful or not. The dialog starts in "trace_save_path" of the
// page's group (restoreSettings); the row writes no settings.
//
// A chart page's row (dropSaving in its init) has no save dialog and no save button and is not
// retranslated; its action button shows whether the trace's series is drawn (setActionLook: icon
// ":/ui/shown" or ":/ui/hidden", the series colour as the button colour).
//
// Pooled: a page keeps an ObjectPool of rows, calls create() on each once (dialog, services, widgets,
// connections), and binds one per stored trace:
//   row = pool.acquire(); layout->addWidget(row); row->setTraceData(trace); row->setIndex(position); row->show();
// and gives it back (pool.release → resetItem: index -1, no trace, empty name, hidden).
//
// What a class gives (the layer boundary): initDependencies (its traces service), tracesStore (the
// store of the loaded class, null while none), offeredFilters (the filters for the bound trace),
// saveTrace (its service's save of a memory trace) and defaultSuffix, plus a typed setTraceData
// that calls bindTraceData. The row never owns the trace, the store or the services; the trace is
// held weakly, so a removed trace leaves no stale pointer. A row whose service is missing does
// nothing when pressed.

#include "core/common/ifactorymethod.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/common/objectpool.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ZData {
namespace TrM {
class ATraceData;
class ATracesStore;
} // namespace TrM
} // namespace ZData

namespace Ui {
namespace Components {

class ATracesListEntry : public QWidget,
                         public ZCore::ITaggable,
                         public ZCore::IObjectPoolItem,
                         public ZCore::IFactoryMethod,
                         public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    ~ATracesListEntry() override;

    QString tag() const override { return _tag; }
    QString getTag() const { return tag(); }

    // Frees the row: index -1, no trace, empty label, hidden. The dialog keeps its folder.
    void resetItem() override;

    bool create() override;

    // The save dialog starts in the folder under "trace_save_path" of the given group (empty when
    // missing). The row never writes the key.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;
    void applySettings(const ZCore::ZSettings& settings) { restoreSettings(settings); }

    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }

    // For the pages and tests: the row's parts.
    QPushButton* getActionButton() const { return _action_button; }
    QPushButton* getSaveButton() const { return _save_button; }
    QLabel* getNameLabel() const { return _name_label; }
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    // The icon resource the action button of a chart row shows now (":/ui/shown" or ":/ui/hidden").
    const QString& getActionIconName() const { return _action_icon; }

public Q_SLOTS:
    virtual void slotUiActionButtonPressed();
    void slotUiSaveFilePressed();
    void slotProcessSaveFile(int dialog_result);
    virtual void slotSavedMemoryFile();
    virtual void slotRetranslate();

protected:
    ATracesListEntry(quint32 pool_index, const QString& tag);

    // Save dialog, then initDependencies, buildUI and loadConnections.
    virtual void init();
    virtual void initDependencies() = 0;
    virtual void buildUI();
    virtual void loadConnections();

    virtual ZData::TrM::ATracesStore* tracesStore() const = 0;
    virtual QStringList offeredFilters() const = 0;
    virtual void saveTrace(ZData::TrM::ATraceData* trace, const QString& path) = 0;
    virtual QString defaultSuffix() const = 0;

    void setTag(const QString& tag) { _tag = tag; }
    // Binds the trace (null only cuts the link to the previous one and keeps the row): follows its
    // save, offers its file types, shows its name and, with a save dialog, the save button for a
    // memory trace.
    void bindTraceData(ZData::TrM::ATraceData* trace_data);
    ZData::TrM::ATraceData* boundTraceData() const { return _trace_data.data(); }
    // Offers the class's file types; nothing without dialog.
    void updateFileFilters();

    // A chart row: no save dialog, no save button, no retranslation; the action button shows the
    // series as drawn.
    void dropSaving();
    void setActionLook(bool visible);
    void setActionLook(bool visible, const QColor& colour);

    int _index = -1;

private:
    void slotFilterSelected(const QString& filter);

    QString _tag;
    QHBoxLayout* _row_layout = nullptr;
    QPushButton* _action_button = nullptr;
    QPushButton* _save_button = nullptr;
    QLabel* _name_label = nullptr;
    QPointer<ZData::TrM::ATraceData> _trace_data;
    QFileDialog* _save_dialog = nullptr;
    QString _action_icon;
};

} // namespace Components
} // namespace Ui
