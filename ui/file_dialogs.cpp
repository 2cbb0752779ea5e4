#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tarsevo::ui {
namespace {

const QString kKestranFilter = QStringLiteral("KESTRAN File (*.crd)");
const QString kTarsevoFilter = QStringLiteral("Tarsevo File (*.olg)");
const QString kSequenceExtension = QStringLiteral("olg");
const QString kLibFolder = QStringLiteral("Lib");
// Where a file type's name ends and its patterns begin: "Name (*.ext)".
const QString kPatternsStart = QStringLiteral(" (");

// The name of a file type: "Tarsevo File (*.olg)" -> "Tarsevo File".
QString FilterName(const QString& filter) {
  const qsizetype start = filter.indexOf(kPatternsStart);
  return start < 0 ? filter : filter.left(start);
}

// The folder itself when it exists, else the nearest folder above it that
// does: "/home/ann/Lib" (missing) -> "/home/ann"; "" -> "".
QString NearestExistingFolder(const QString& folder) {
  if (folder.isEmpty()) {
    return folder;
  }
  QFileInfo info(QDir::fromNativeSeparators(folder));
  while (!info.isDir() && !info.isRoot()) {
    info.setFile(info.absolutePath());
  }
  return info.absoluteFilePath();
}

}  // namespace

FileDialog OpenDialogDesign() {
  FileDialog dialog;
  dialog.Kind = FileDialogKind::kOpen;
  dialog.Filter = {kKestranFilter, kTarsevoFilter};
  dialog.FilterIndex = kTarsevoFileType;
  dialog.DefaultExt = kSequenceExtension;
  return dialog;
}

FileDialog SaveDialogDesign() {
  FileDialog dialog;
  dialog.Kind = FileDialogKind::kSave;
  dialog.Filter = {kTarsevoFilter};
  dialog.FilterIndex = 1;
  return dialog;
}

QString CurrentLibFolder() { return QDir::toNativeSeparators(QDir(QDir::currentPath()).filePath(kLibFolder)); }

int FilterIndexOf(const QStringList& filters, const QString& selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    if (filters.at(i) == selected || FilterName(filters.at(i)) == selected) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

bool QtFileDialogs::Execute(QWidget* parent, FileDialog& dialog) {
  // A fresh dialog each time: it shows exactly what `dialog` holds, and
  // whatever the user did in a cancelled showing is gone with it.
  QFileDialog shown(parent);
  const bool save = dialog.Kind == FileDialogKind::kSave;
  // Qt's save dialog asks before replacing a file unless told not to.
  shown.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  shown.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  shown.setOption(QFileDialog::HideNameFilterDetails);
  shown.setNameFilters(dialog.Filter);
  shown.setDefaultSuffix(dialog.DefaultExt);
  // Qt's own dialog shows the file system's root for a folder that does
  // not exist; the nearest existing folder is closer to what was meant.
  shown.setDirectory(NearestExistingFolder(dialog.InitialDir));
  if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= dialog.Filter.size()) {
    shown.selectNameFilter(dialog.Filter.at(dialog.FilterIndex - 1));
  }
  if (!dialog.FileName.isEmpty()) {
    // The file last accepted: the dialog opens in its folder with it
    // selected, or proposes its name in the initial folder when that folder
    // has gone.
    const QFileInfo last(dialog.FileName);
    shown.selectFile(last.dir().exists() ? last.absoluteFilePath() : last.fileName());
  }
  if (shown.exec() != QDialog::Accepted) {
    return false;
  }
  const QStringList files = shown.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) {
    return false;
  }
  dialog.FileName = files.first();
  if (const int index = FilterIndexOf(dialog.Filter, shown.selectedNameFilter()); index > 0) {
    dialog.FilterIndex = index;
  }
  return true;
}

bool QtFileDialogs::ConfirmReplace(QWidget* parent, const QString& title, const QString& fileName) {
  const QString question =
      QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(fileName));
  QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tarsevo::ui
