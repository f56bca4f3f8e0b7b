#pragma once

// One row of the list of stored PR traces: [remove] <name> [save]. The save button shows only while
// the trace lives in memory; it opens the entry's own save dialog, which offers just the file types
// that fit the trace's channels (".s1p" S11, ".s21p" S21 alone, ".s2p" both) and gives a name typed
// without suffix the suffix of the selected type.
//
// Pooled: the traces page keeps an ObjectPool of entries and binds one per stored trace:
//   entry = pool.acquire(); layout->addWidget(entry); entry->setTraceData(trace);
//   entry->setIndex(position); entry->show();
// and gives it back (pool.release → resetItem) when the store is about to remove the trace. Build
// in two steps: the constructor sets fields only, create() builds the dialog, finds the services,
// builds the row and connects, each step a virtual the chart variant (PRChartTracesListEntry) extends.
//
// The entry never owns the trace (the traces store does) nor the services.

#include "core/common/ifactorymethod.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/common/objectpool.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ZData {
namespace PR {
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRTracesListEntry : public QWidget,
                          public ZCore::ITaggable,
                          public ZCore::IObjectPoolItem,
                          public ZCore::IFactoryMethod,
                          public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    explicit PRTracesListEntry(quint32 pool_index);
    ~PRTracesListEntry() override;

    QString tag() const override { return _tag; }
    QString getTag() const { return tag(); }

    // Frees the entry: index -1, no trace, empty label, hidden. The dialog keeps its folder.
    void resetItem() override;

    bool create() override;

    // The save dialog starts in the folder under "trace_save_path" of the page's group (empty when
    // missing). The entry never writes the key.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;
    void applySettings(const ZCore::ZSettings& settings) { restoreSettings(settings); }

    // Binds the trace (null only cuts the link to the previous one and keeps the row).
    virtual void setTraceData(ZData::PR::TrM::PRTraceData* trace_data);
    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }

    // For the pages and tests: the row's parts.
    QPushButton* getActionButton() const { return _action_button; }
    QPushButton* getSaveButton() const { return _save_button; }
    QLabel* getNameLabel() const { return _name_label; }
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    ZData::PR::TrM::PRTraceData* getTraceData() const { return _trace_data; }

public Q_SLOTS:
    virtual void slotUiActionButtonPressed();
    void slotUiSaveFilePressed();
    void slotProcessSaveFile(int dialog_result);
    virtual void slotSavedMemoryFile();
    virtual void slotRetranslate();

protected:
    virtual void init();
    virtual void initDependencies();
    virtual void buildUI();
    virtual void loadConnections();

    void setTag(const QString& tag) { _tag = tag; }
    // Offers the file types that fit the bound trace; nothing without dialog or trace.
    void updateFileFilters();

    QString _tag;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
    QPointer<ZData::PR::TrM::PRTracesStore> _traces_store;
    QHBoxLayout* _row_layout = nullptr;
    QPushButton* _action_button = nullptr;
    QPushButton* _save_button = nullptr;
    QLabel* _name_label = nullptr;
    int _index = -1;
    QPointer<ZData::PR::TrM::PRTraceData> _trace_data;
    QFileDialog* _save_dialog = nullptr;

private:
    void slotFilterSelected(const QString& filter);
};

} // namespace PR
} // namespace Components
} // namespace Ui
