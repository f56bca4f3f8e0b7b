#include "ui/components/PR/prtraceslistentry.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using ZData::PR::EPRScanChannels;

namespace Ui {
namespace Components {
namespace PR {

namespace {

// "S21 text file (*.s2p)" -> "s2p"; empty when the filter names no single suffix.
QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

PRTracesListEntry::PRTracesListEntry(quint32 pool_index)
    : QWidget(nullptr), ZCore::IObjectPoolItem(pool_index), _tag(QStringLiteral("PRTracesListEntry"))
{
}

PRTracesListEntry::~PRTracesListEntry()
{
    delete _action_button;
    delete _save_button;
    delete _name_label;
    delete _row_layout;
    delete _save_dialog;
}

bool PRTracesListEntry::create()
{
    init();
    return true;
}

void PRTracesListEntry::init()
{
    _save_dialog = new QFileDialog(nullptr, QString(), QString(), QString());
    _save_dialog->setAcceptMode(QFileDialog::AcceptSave);
    _save_dialog->setViewMode(QFileDialog::Detail);
    _save_dialog->setFileMode(QFileDialog::AnyFile);
    _save_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    _save_dialog->setDefaultSuffix(QStringLiteral("s2p"));
    _save_dialog->setWindowModality(Qt::ApplicationModal);

    initDependencies();
    buildUI();
    loadConnections();
}

void PRTracesListEntry::initDependencies()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_traces = preset ? dynamic_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_traces) != nullptr);
    _traces_store = _pr_traces ? _pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
}

void PRTracesListEntry::buildUI()
{
    _row_layout = new QHBoxLayout;
    _row_layout->setContentsMargins(0, 0, 0, 0);
    _row_layout->setSpacing(6);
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
    _save_button->hide();
}

void PRTracesListEntry::loadConnections()
{
    connect(_action_button, &QPushButton::released, this, &PRTracesListEntry::slotUiActionButtonPressed);
    connect(_save_button, &QPushButton::released, this, &PRTracesListEntry::slotUiSaveFilePressed);
    connect(_save_dialog, &QFileDialog::finished, this, &PRTracesListEntry::slotProcessSaveFile);
    connect(_save_dialog, &QFileDialog::filterSelected, this, &PRTracesListEntry::slotFilterSelected);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &PRTracesListEntry::slotRetranslate);
}

void PRTracesListEntry::slotUiActionButtonPressed()
{
    if (_index == -1)
        return;
    // The store of the loaded class (a reload of the class replaces it).
    ZData::PR::TrM::PRTracesStore* store = _pr_traces ? _pr_traces->getTracesStore() : _traces_store.data();
    if (store)
        store->removeTrace(_index);
}

void PRTracesListEntry::slotUiSaveFilePressed()
{
    if (_save_dialog)
        _save_dialog->open();
}

void PRTracesListEntry::slotProcessSaveFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    const QStringList files = _save_dialog->selectedFiles();
    if (files.isEmpty())
        return;
    const QString path = files.first();
    if (_pr_traces && _trace_data)
        _pr_traces->saveMemoryTraceToFile(_trace_data, path);
    // The dialog reopens where the user saved last, whether or not the write succeeded.
    _save_dialog->setDirectory(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath());
    _save_dialog->selectFile(path);
}

void PRTracesListEntry::slotSavedMemoryFile()
{
    setTraceData(_trace_data);
}

void PRTracesListEntry::slotRetranslate()
{
    if (_save_dialog)
        _save_dialog->setWindowTitle(qtTrId("nb_pgtrace_save_dialog_title"));
    updateFileFilters();
}

void PRTracesListEntry::slotFilterSelected(const QString& filter)
{
    const QString suffix = suffixOfFilter(filter);
    if (_save_dialog && !suffix.isEmpty())
        _save_dialog->setDefaultSuffix(suffix);
}

void PRTracesListEntry::updateFileFilters()
{
    if (!_save_dialog || !_trace_data)
        return;
    const QStringList filters = Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_pr_file_filters"));
    if (filters.isEmpty())
        return;

    QStringList offered;
    switch (_trace_data->getScanChannels()) {
    case EPRScanChannels::S11:
        offered = filters.mid(1, 1);
        break;
    case EPRScanChannels::S21:
        offered = filters.mid(2, 1);
        break;
    case EPRScanChannels::S11_S21:
        offered = filters.mid(1);
        break;
    }
    if (offered.isEmpty())
        return;
    _save_dialog->setNameFilter(offered.join(QStringLiteral(";;")));
    _save_dialog->selectNameFilter(offered.last());
    // A name typed without suffix gets the suffix of the type offered (then of the type selected).
    slotFilterSelected(offered.last());
}

void PRTracesListEntry::setTraceData(ZData::PR::TrM::PRTraceData* trace_data)
{
    if (_trace_data)
        disconnect(_trace_data, &ZData::PR::TrM::PRTraceData::signalSavedMemoryFile, this, nullptr);
    if (!trace_data)
        return;

    _trace_data = trace_data;
    connect(_trace_data, &ZData::PR::TrM::PRTraceData::signalSavedMemoryFile, this,
            &PRTracesListEntry::slotSavedMemoryFile);
    updateFileFilters();
    if (_name_label)
        _name_label->setText(_trace_data->getName());
    if (_save_button)
        _save_button->setVisible(!_trace_data->isLoadedFromFile());
}

void PRTracesListEntry::resetItem()
{
    ZCore::IObjectPoolItem::resetItem();
    _index = -1;
    if (_name_label)
        _name_label->clear();
    setVisible(false);
    if (_trace_data)
        disconnect(_trace_data, &ZData::PR::TrM::PRTraceData::signalSavedMemoryFile, this, nullptr);
    _trace_data = nullptr;
}

void PRTracesListEntry::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRTracesListEntry::saveSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRTracesListEntry::restoreSettings(const ZCore::ZSettings& settings)
{
    if (!_save_dialog)
        return;
    _save_dialog->setDirectory(settings.value(QStringLiteral("trace_save_path")).as<QString>(QString()));
}

} // namespace PR
} // namespace Components
} // namespace Ui
