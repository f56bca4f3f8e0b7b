// The calibration page's files and kits: saving and loading calibration files, the kit list, the
// kit label, creating a kit file and opening the kit directory.

#include "ui/controllers/PR/pcprcalib.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/tprcalibkit.h"
#include "core/services/PR/sprcalibration.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QUrl>

namespace Controller {
namespace PR {

// Returns dir only when it is an existing directory; otherwise logs the warning followed by the
// path and returns an empty string.
QString PCPRCalib::existingDirOrEmpty(const QString& dir, const QString& warning) const
{
    if (Utility::Path::isExistingDir(dir))
        return dir;
    qWarning().noquote() << tag() << warning + dir;
    return QString();
}

// ---- calibration files -----------------------------------------------------------------------------

void PCPRCalib::slotCalibSaveFile()
{
    if (!_save_dialog)
        return;
    // A missing calibration service or store gives an empty directory to check.
    ZData::PR::CAL::PRCalibStore* store = _pr_calib ? _pr_calib->getCalibStore() : nullptr;
    const QString dir = existingDirOrEmpty(store ? store->getCalibDeviceDir() : QString(),
                                           QStringLiteral(">> calib device dir wasn't found: "));
    _save_dialog->setDirectory(dir);
    // open() shows the dialog and returns at once, unlike exec(), which would block.
    _save_dialog->open();
}

void PCPRCalib::slotProcessCalibSaveFile(int dialog_result)
{
    // A rejected dialog, or one that no longer exists, is only logged.
    if (dialog_result != QDialog::Accepted || !_save_dialog) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    const QStringList files = _save_dialog->selectedFiles();
    // Only the first selected file is saved; an empty selection writes nothing.
    if (_pr_calib && !files.isEmpty())
        _pr_calib->saveCalibrationFile(files.first());
}

void PCPRCalib::slotCalibLoadFile()
{
    if (!_load_dialog)
        return;
    ZData::PR::CAL::PRCalibStore* store = _pr_calib ? _pr_calib->getCalibStore() : nullptr;
    const QString dir = existingDirOrEmpty(store ? store->getCalibDeviceDir() : QString(),
                                           QStringLiteral(">> calib device dir wasn't found: "));
    _load_dialog->setDirectory(dir);
    _load_dialog->open();
}

void PCPRCalib::slotProcessCalibLoadFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_load_dialog) {
        qDebug().noquote() << tag() << ">> load dialog wasn't accepted";
        return;
    }
    const QStringList files = _load_dialog->selectedFiles();
    if (_pr_calib && !files.isEmpty())
        _pr_calib->readCalibrationFile(files.first());
}

// ---- kit list --------------------------------------------------------------------------------------

void PCPRCalib::clearStandardsList()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_calib_standards;
    // Index 0 is a fixed first entry that is never removed; with one item or none there is nothing
    // to clear.
    if (box->count() < 2)
        return;
    // Signals are blocked, so the removals and the reset to index 0 emit no index changes.
    const bool blocked = box->blockSignals(true);
    while (box->count() > 1)
        box->removeItem(box->count() - 1);
    box->setCurrentIndex(0);
    box->blockSignals(blocked);
}

void PCPRCalib::updateStandardsList()
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    if (!_pr_calib_adjust || !_ui)
        return;
    const QString dir = _pr_calib_adjust->getStandardsDir();
    // The list is cleared even when the directory is empty, leaving only the first entry.
    clearStandardsList();
    if (dir.isEmpty())
        return;
    // Lists readable files only, without descending into subdirectories, in the order the file
    // system returns them.
    QDirIterator it(dir, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    while (it.hasNext())
        addStandardsFile(it.next());
}

void PCPRCalib::addStandardsFile(const QString& path)
{
    if (path.isEmpty() || !_ui)
        return;
    // The item text is the file's base name and its user data is the full path, which the other
    // methods compare and load.
    _ui->comb_pr_calib_standards->addItem(Utility::Path::baseName(path), path);
}

void PCPRCalib::addStandardsFileIfMissing(const QString& path)
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_calib_standards;
    // Starts at 1 to skip the first entry; paths compare case-insensitively, so a path that
    // differs only in case counts as present.
    for (int i = 1; i < box->count(); ++i)
        if (box->itemData(i, Qt::UserRole).toString().compare(path, Qt::CaseInsensitive) == 0)
            return;
    addStandardsFile(path);
}

void PCPRCalib::slotUIChangedCombStandards(int new_index)
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    // A negative index, which Qt reports for an emptied combo, loads nothing; any other index
    // hands that item's stored path to the adjust service.
    if (!_pr_calib_adjust || !_ui || new_index < 0)
        return;
    _pr_calib_adjust->loadCalibKitFile(_ui->comb_pr_calib_standards->itemData(new_index, Qt::UserRole).toString());
}

void PCPRCalib::slotLoadedNewStandards()
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_calib_standards;
    // Signals stay blocked while the selection follows the loaded kit, so moving it emits no index
    // change.
    const bool blocked = box->blockSignals(true);
    const ZData::PR::CAL::TPRCalibKit* kit = _pr_calib_adjust ? _pr_calib_adjust->getCalibKit() : nullptr;
    if (kit && !kit->getFilePath().isEmpty()) {
        // The match is on the base-name text, not the full path, so two kits with the same file
        // name in different folders select the first one listed.
        const int index = box->findText(Utility::Path::baseName(kit->getFilePath()), Qt::MatchExactly);
        if (index >= 0)
            box->setCurrentIndex(index);
    } else {
        // With no kit, or a kit without a path, the first entry is selected.
        box->setCurrentIndex(0);
    }
    // Runs after the selection is set, because the label's colour compares against the current
    // combo entry.
    updateKitFileName();
    box->blockSignals(blocked);
}

void PCPRCalib::updateKitFileName()
{
    if (!_ui)
        return;
    const ZData::PR::CAL::PRCalibData* data = _pr_calib ? _pr_calib->getCalibData() : nullptr;
    const QString name = data ? data->getCalibKitName() : QString();
    QLabel* label = _ui->l_pr_calib_kit_file_name;
    // Black when the kit name in the calibration data equals the selected entry's text, or when
    // there is no name and the first entry is selected; red otherwise. For example, loaded kit_a
    // with kit_b selected shows red.
    bool matches = false;
    if (!name.isEmpty()) {
        label->setText(name);
        matches = name == _ui->comb_pr_calib_standards->currentText();
    } else {
        label->setText(qtTrId("nb_calib_kit_no_file"));
        matches = _ui->comb_pr_calib_standards->currentIndex() == 0;
    }
    Utility::UI::setTextColorStyle(label, matches ? QColor(Qt::black) : QColor(Qt::red));
}

// ---- kit files -------------------------------------------------------------------------------------

void PCPRCalib::slotCalibCreateStandardsFile()
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    if (!_create_standards_dialog)
        return;
    // Kit files are created in the standards directory when it exists.
    const QString dir = existingDirOrEmpty(_pr_calib_adjust ? _pr_calib_adjust->getStandardsDir() : QString(),
                                           QStringLiteral(">> calib standards dir wasn't found: "));
    _create_standards_dialog->setDirectory(dir);
    _create_standards_dialog->open();
}

void PCPRCalib::slotProcessCalibCreateStandardsFile(int dialog_result)
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    if (dialog_result != QDialog::Accepted || !_create_standards_dialog) {
        qDebug().noquote() << tag() << ">> create standards dialog wasn't accepted";
        return;
    }
    const QStringList files = _create_standards_dialog->selectedFiles();
    if (!_pr_calib_adjust || files.isEmpty())
        return;
    const QString path = files.first();
    // A failed creation stops here, so nothing is opened or listed.
    if (!_pr_calib_adjust->createCalibKitFile(path))
        return;
    // Asks the system to open the new file; a refused request only logs a warning, and the file is
    // still listed.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_cant_request_os_open_calib_standards_file") + path);
    // Adds the path unless a case-insensitive match is already in the combo, so recreating an
    // existing kit adds no duplicate.
    addStandardsFileIfMissing(path);
}

void PCPRCalib::slotCalibOpenStandardsFolder()
{
    Z_ASSERT((_pr_calib_adjust) != nullptr);
    if (!_pr_calib_adjust)
        return;
    const QString dir = _pr_calib_adjust->getStandardsDir();
    // Unlike the dialogs, the directory is not checked first; a refused request only logs a
    // warning that names it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_cant_request_os_open_calib_standards_folder") + dir);
}

} // namespace PR
} // namespace Controller
