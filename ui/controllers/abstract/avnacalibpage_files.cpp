// The vector calibration page's files and kits: saving and loading calibration files, the kit
// list, the kit label, creating a kit file and opening the kit directory.

#include "ui/controllers/abstract/avnacalibpage.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/services/VNA/cal/calibadjust.h"
#include "core/services/VNA/cal/calibstore.h"
#include "core/services/VNA/cal/tcalibkit.h"
#include "ui/controllers/abstract/vnapageservices.h"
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
namespace Abstract {

// An empty dir, including one passed in when no service is loaded, fails the check and logs the
// warning text with nothing after it; the caller's dialog then receives an empty directory.
QString AVNACalibPage::existingDirOrEmpty(const QString& dir, const QString& warning) const
{
    if (Utility::Path::isExistingDir(dir))
        return dir;
    qWarning().noquote() << tag() << warning + dir;
    return QString();
}

// ---- calibration files -----------------------------------------------------------------------------

void AVNACalibPage::slotCalibSaveFile()
{
    // The dialogs exist only while the page is loaded, so a click that arrives after unload does
    // nothing.
    if (!_save_dialog)
        return;
    // Without services or a store the directory is empty, so the dialog still opens, with the
    // warning logged.
    ZData::VNA::CAL::CalibStore* store = _services ? _services->calibStore() : nullptr;
    const QString dir = existingDirOrEmpty(store ? store->getCalibDeviceDir() : QString(),
                                           QStringLiteral(">> calib device dir wasn't found: "));
    _save_dialog->setDirectory(dir);
    // open() returns at once; the dialog's result is handled later, in slotProcessCalibSaveFile.
    _save_dialog->open();
}

void AVNACalibPage::slotProcessCalibSaveFile(int dialog_result)
{
    // A rejected dialog, or one deleted by an unload in the meantime, ends here with only a debug
    // line.
    if (dialog_result != QDialog::Accepted || !_save_dialog) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    const QStringList files = _save_dialog->selectedFiles();
    // Only the first selected file is used; an empty selection or unloaded services writes
    // nothing.
    if (_services && !files.isEmpty())
        _services->saveCalibrationFile(files.first());
}

void AVNACalibPage::slotCalibLoadFile()
{
    if (!_load_dialog)
        return;
    ZData::VNA::CAL::CalibStore* store = _services ? _services->calibStore() : nullptr;
    const QString dir = existingDirOrEmpty(store ? store->getCalibDeviceDir() : QString(),
                                           QStringLiteral(">> calib device dir wasn't found: "));
    _load_dialog->setDirectory(dir);
    _load_dialog->open();
}

void AVNACalibPage::slotProcessCalibLoadFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_load_dialog) {
        qDebug().noquote() << tag() << ">> load dialog wasn't accepted";
        return;
    }
    const QStringList files = _load_dialog->selectedFiles();
    // Only the first selected file is read; the resulting calibration change reaches the page
    // through the service, not through a return value here.
    if (_services && !files.isEmpty())
        _services->readCalibrationFile(files.first());
}

// ---- kit list --------------------------------------------------------------------------------------

void AVNACalibPage::clearStandardsList()
{
    if (!_w.standards)
        return;
    QComboBox* box = _w.standards;
    // Entry 0 is the fixed "no kit" entry that selectServiceKit falls back to, so a list of fewer
    // than two items has nothing to remove.
    if (box->count() < 2)
        return;
    // Signals are blocked so that trimming the list and resetting it to entry 0 emit no index
    // changes; the previous blocking state is restored rather than simply unblocked.
    const bool blocked = box->blockSignals(true);
    while (box->count() > 1)
        box->removeItem(box->count() - 1);
    box->setCurrentIndex(0);
    box->blockSignals(blocked);
}

void AVNACalibPage::updateStandardsList()
{
    // The assert stops debug builds, while release builds still return quietly on a null adjust.
    Z_ASSERT((_calib_adjust) != nullptr);
    if (!_calib_adjust || !_w.standards)
        return;
    const QString dir = _calib_adjust->getStandardsDir();
    // The list is cleared before the empty-directory check, so an unset kit directory leaves entry
    // 0 alone.
    clearStandardsList();
    if (dir.isEmpty())
        return;
    // Only readable regular files at the top level are listed, with no descent into
    // subdirectories, in the iterator's order rather than sorted.
    QDirIterator it(dir, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    while (it.hasNext())
        addStandardsFile(it.next());
}

void AVNACalibPage::addStandardsFile(const QString& path)
{
    if (path.isEmpty() || !_w.standards)
        return;
    // The visible text is the base name and the full path goes into the UserRole data;
    // selectServiceKit matches on the text and slotUIChangedCombStandards loads from the data.
    _w.standards->addItem(Utility::Path::baseName(path), path);
}

void AVNACalibPage::addStandardsFileIfMissing(const QString& path)
{
    if (!_w.standards)
        return;
    QComboBox* box = _w.standards;
    // Starts at 1 to skip the "no kit" entry; paths compare case-insensitively, so "Kit.xml" and
    // "kit.xml" count as one file.
    for (int i = 1; i < box->count(); ++i)
        if (box->itemData(i, Qt::UserRole).toString().compare(path, Qt::CaseInsensitive) == 0)
            return;
    addStandardsFile(path);
}

void AVNACalibPage::slotUIChangedCombStandards(int new_index)
{
    Z_ASSERT((_calib_adjust) != nullptr);
    // A negative index, as emitted when the list becomes empty, is ignored.
    if (!_calib_adjust || !_w.standards || new_index < 0)
        return;
    _calib_adjust->loadCalibKitFile(_w.standards->itemData(new_index, Qt::UserRole).toString());
}

void AVNACalibPage::slotLoadedNewStandards()
{
    Z_ASSERT((_calib_adjust) != nullptr);
    // The selection must be updated first: updateKitFileName compares the label against the list's
    // current text.
    selectServiceKit();
    updateKitFileName();
}

void AVNACalibPage::selectServiceKit()
{
    if (!_w.standards)
        return;
    QComboBox* box = _w.standards;
    const bool blocked = box->blockSignals(true);
    const ZData::VNA::CAL::TCalibKit* kit = _calib_adjust ? _calib_adjust->calibKit() : nullptr;
    if (kit && !kit->getFilePath().isEmpty()) {
        // Matching is by exact base name; when nothing matches, the current selection is left as
        // it was.
        const int index = box->findText(Utility::Path::baseName(kit->getFilePath()), Qt::MatchExactly);
        if (index >= 0)
            box->setCurrentIndex(index);
    } else {
        // A service without a kit, or with a kit that has no file path, selects the "no kit"
        // entry.
        box->setCurrentIndex(0);
    }
    box->blockSignals(blocked);
}

void AVNACalibPage::updateKitFileName()
{
    if (!_w.standards)
        return;
    const QString name = _services ? _services->calibKitName() : QString();
    QLabel* label = _w.kit_file_name;
    bool matches = false;
    if (!name.isEmpty()) {
        label->setText(name);
        // Example: the service reports "kit50". If the list shows "kit50" the label is black; if
        // it shows "kit75" it is red. Without a kit name, the label is black only while entry 0 is
        // selected.
        matches = name == _w.standards->currentText();
    } else {
        label->setText(qtTrId("nb_calib_kit_no_file"));
        matches = _w.standards->currentIndex() == 0;
    }
    Utility::UI::setTextColorStyle(label, matches ? QColor(Qt::black) : QColor(Qt::red));
}

// ---- kit files -------------------------------------------------------------------------------------

void AVNACalibPage::slotCalibCreateStandardsFile()
{
    Z_ASSERT((_calib_adjust) != nullptr);
    if (!_create_standards_dialog)
        return;
    // The starting directory is the kit directory, or empty (with the warning) when that directory
    // does not exist.
    const QString dir = existingDirOrEmpty(_calib_adjust ? _calib_adjust->getStandardsDir() : QString(),
                                           QStringLiteral(">> calib standards dir wasn't found: "));
    _create_standards_dialog->setDirectory(dir);
    _create_standards_dialog->open();
}

void AVNACalibPage::slotProcessCalibCreateStandardsFile(int dialog_result)
{
    Z_ASSERT((_calib_adjust) != nullptr);
    if (dialog_result != QDialog::Accepted || !_create_standards_dialog) {
        qDebug().noquote() << tag() << ">> create standards dialog wasn't accepted";
        return;
    }
    const QStringList files = _create_standards_dialog->selectedFiles();
    if (!_calib_adjust || files.isEmpty())
        return;
    const QString path = files.first();
    // When the service cannot create the file, nothing is opened and the list is left unchanged.
    if (!_calib_adjust->createCalibKitFile(path))
        return;
    // The new file is handed to the operating system's default handler. If that fails, only a
    // warning is shown and the file is still added to the list.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_cant_request_os_open_calib_standards_file") + path);
    // Adding only when missing keeps a file that is created over an existing one from showing
    // twice.
    addStandardsFileIfMissing(path);
}

void AVNACalibPage::slotCalibOpenStandardsFolder()
{
    Z_ASSERT((_calib_adjust) != nullptr);
    if (!_calib_adjust)
        return;
    const QString dir = _calib_adjust->getStandardsDir();
    // The kit directory is opened in the system file manager; a failure only logs a warning naming
    // the directory.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_cant_request_os_open_calib_standards_folder") + dir);
}

} // namespace Abstract
} // namespace Controller
