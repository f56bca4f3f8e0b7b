/*
 * Implements the pooled row. create() runs init(), which makes the save dialog, lets the class
 * fetch its dependencies, then builds the widgets and wires them, so every widget exists before
 * any connection is made. bindTraceData() and resetItem() move a row between traces; each first
 * cuts the previous trace's save signal. Saving runs from the save button through the dialog's
 * finished signal into slotProcessSaveFile() and the class's saveTrace(). dropSaving() turns the
 * row into a chart row by deleting the dialog and its connections.
 */
#include "ui/components/atraceslistentry.h"

#include "core/common/modules/ui.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/atracedata.h"
#include "core/services/abstract/atracesstore.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace Ui {
namespace Components {

namespace {

// "S21 text file (*.s2p)" -> "s2p"; empty when the filter names no single suffix.
QString suffixOfFilter(const QString& filter)
{
    // Compiled once. Example: "Touchstone (*.s2p)" gives "s2p". "All (*.s1p *.s2p)" gives no
    // match, because a space follows the first suffix instead of ")".
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

// No parent widget; the row gets one when a page adds it to a layout.
ATracesListEntry::ATracesListEntry(quint32 pool_index, const QString& tag)
    : QWidget(nullptr), ZCore::IObjectPoolItem(pool_index), _tag(tag)
{
}

// The dialog has no parent, so only this delete frees it. After dropSaving() the pointer is null
// and deleting it does nothing.
ATracesListEntry::~ATracesListEntry()
{
    delete _action_button;
    delete _save_button;
    delete _name_label;
    delete _row_layout;
    delete _save_dialog;
}

bool ATracesListEntry::create()
{
    init();
    return true;
}

void ATracesListEntry::init()
{
    _save_dialog = new QFileDialog(nullptr, QString(), QString(), QString());
    _save_dialog->setAcceptMode(QFileDialog::AcceptSave);
    _save_dialog->setViewMode(QFileDialog::Detail);
    _save_dialog->setFileMode(QFileDialog::AnyFile);
    _save_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    // defaultSuffix() is virtual and is first called here, from create() after construction, so
    // the class's override is the one used.
    _save_dialog->setDefaultSuffix(defaultSuffix());
    _save_dialog->setWindowModality(Qt::ApplicationModal);

    initDependencies();
    buildUI();
    loadConnections();
}

void ATracesListEntry::buildUI()
{
    _row_layout = new QHBoxLayout;
    _row_layout->setContentsMargins(0, 0, 0, 0);
    _row_layout->setSpacing(6);
    // setLayout() makes the layout, and every widget added to it, children of the row.
    setLayout(_row_layout);

    _action_button = new QPushButton;
    _action_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _action_button->setIconSize(QSize(28, 28));
    _action_button->setIcon(QIcon(QStringLiteral(":/ui/remove")));
    _row_layout->addWidget(_action_button);

    _name_label = new QLabel;
    _name_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _name_label->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _row_layout->addWidget(_name_label);

    _save_button = new QPushButton;
    _save_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _save_button->setIconSize(QSize(28, 28));
    _save_button->setIcon(QIcon(QStringLiteral(":/ui/save")));
    _row_layout->addWidget(_save_button);
    // Stays hidden until bindTraceData() finds a dialog and a memory trace.
    _save_button->hide();
}

void ATracesListEntry::loadConnections()
{
    connect(_action_button, &QPushButton::released, this, &ATracesListEntry::slotUiActionButtonPressed);
    connect(_save_button, &QPushButton::released, this, &ATracesListEntry::slotUiSaveFilePressed);
    connect(_save_dialog, &QFileDialog::finished, this, &ATracesListEntry::slotProcessSaveFile);
    connect(_save_dialog, &QFileDialog::filterSelected, this, &ATracesListEntry::slotFilterSelected);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ATracesListEntry::slotRetranslate);
}

void ATracesListEntry::dropSaving()
{
    // Removes every connection from the signal to this row, including slotRetranslate(), so chart
    // rows are never retranslated.
    disconnect(_save_button, &QPushButton::released, this, nullptr);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this, nullptr);
    // Every later dialog use checks for null: open, save, retranslate, filters, binding and
    // restoreSettings. Qt drops the dialog's own connections when it is destroyed.
    delete _save_dialog;
    _save_dialog = nullptr;
    _save_button->hide();
    setActionLook(true);
}

void ATracesListEntry::setActionLook(bool visible)
{
    // The name is stored even when the button doesn't exist yet, so getActionIconName() still
    // reports it.
    _action_icon = visible ? QStringLiteral(":/ui/shown") : QStringLiteral(":/ui/hidden");
    if (_action_button)
        _action_button->setIcon(QIcon(_action_icon));
}

void ATracesListEntry::setActionLook(bool visible, const QColor& colour)
{
    setActionLook(visible);
    if (_action_button)
        Utility::UI::setButtonColor(_action_button, colour);
}

void ATracesListEntry::slotUiActionButtonPressed()
{
    // A row that was never indexed, or was reset, does nothing.
    if (_index == -1)
        return;
    // The store of the loaded class (a reload of the class replaces it).
    if (ZData::TrM::ATracesStore* store = tracesStore())
        store->removeTrace(_index);
}

void ATracesListEntry::slotUiSaveFilePressed()
{
    if (_save_dialog)
        _save_dialog->open();
}

void ATracesListEntry::slotProcessSaveFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    if (!_save_dialog)
        return;
    const QStringList files = _save_dialog->selectedFiles();
    if (files.isEmpty())
        return;
    const QString path = files.first();
    // The trace is held through a QPointer; if it was destroyed while the dialog was open, nothing
    // is written, but the folder below is still updated.
    if (_trace_data)
        saveTrace(_trace_data, path);
    // The dialog reopens where the user saved last, whether or not the write succeeded.
    _save_dialog->setDirectory(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath());
    _save_dialog->selectFile(path);
}

void ATracesListEntry::slotSavedMemoryFile()
{
    // Rebinding the same trace reconnects its signal and re-reads its name, filters and
    // loaded-from-file state, which decides the save button.
    bindTraceData(_trace_data);
}

void ATracesListEntry::slotRetranslate()
{
    if (_save_dialog)
        _save_dialog->setWindowTitle(qtTrId("nb_pgtrace_save_dialog_title"));
    updateFileFilters();
}

void ATracesListEntry::slotFilterSelected(const QString& filter)
{
    const QString suffix = suffixOfFilter(filter);
    // A filter without a single suffix keeps the previous default suffix.
    if (_save_dialog && !suffix.isEmpty())
        _save_dialog->setDefaultSuffix(suffix);
}

void ATracesListEntry::updateFileFilters()
{
    if (!_save_dialog)
        return;
    const QStringList offered = offeredFilters();
    // An empty list leaves the filters that were offered before.
    if (offered.isEmpty())
        return;
    // Example: {"A (*.s1p)", "B (*.s2p)"} becomes "A (*.s1p);;B (*.s2p)", with B selected and
    // default suffix "s2p".
    _save_dialog->setNameFilter(offered.join(QStringLiteral(";;")));
    _save_dialog->selectNameFilter(offered.last());
    // A name typed without suffix gets the suffix of the type offered (then of the type selected).
    slotFilterSelected(offered.last());
}

void ATracesListEntry::bindTraceData(ZData::TrM::ATraceData* trace_data)
{
    // This runs before the null check, so binding null cuts the signal but _trace_data still
    // points to the previous trace.
    if (_trace_data)
        disconnect(_trace_data, &ZData::TrM::ATraceData::signalSavedMemoryFile, this, nullptr);
    if (!trace_data)
        return;

    _trace_data = trace_data;
    connect(_trace_data, &ZData::TrM::ATraceData::signalSavedMemoryFile, this, &ATracesListEntry::slotSavedMemoryFile);
    // _trace_data is set first, since the class's offeredFilters() may read boundTraceData().
    updateFileFilters();
    if (_name_label)
        _name_label->setText(_trace_data->getName());
    // Only a row that can save offers it, and only for a trace that lives in memory.
    if (_save_button)
        _save_button->setVisible(_save_dialog && !_trace_data->isLoadedFromFile());
}

void ATracesListEntry::resetItem()
{
    // The pool's own reset runs first, then the row clears its index, name, visibility and trace
    // link.
    ZCore::IObjectPoolItem::resetItem();
    _index = -1;
    if (_name_label)
        _name_label->clear();
    setVisible(false);
    if (_trace_data)
        disconnect(_trace_data, &ZData::TrM::ATraceData::signalSavedMemoryFile, this, nullptr);
    _trace_data = nullptr;
}

void ATracesListEntry::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // Nothing is written: the row has no defaults of its own.
    Q_UNUSED(settings)
}

void ATracesListEntry::saveSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ATracesListEntry::restoreSettings(const ZCore::ZSettings& settings)
{
    if (!_save_dialog)
        return;
    // A missing key passes an empty string as the folder. Without a dialog (a chart row) the
    // setting is ignored.
    _save_dialog->setDirectory(settings.value(QStringLiteral("trace_save_path")).as<QString>(QString()));
}

} // namespace Components
} // namespace Ui
