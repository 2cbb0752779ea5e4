// The file dialogs of the "Open" and "Save" commands. A FileDialog is one
// dialog's design settings plus what it remembers between showings; showing
// it goes through the FileDialogs interface, so that tests can choose a file
// and a file type without a person while the program shows Qt's dialogs.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tarsevo::ui {

// The 1-based file-type indices of the open dialog's list.
inline constexpr int kKestranFileType = 1;  // "KESTRAN File", *.crd: only line 1 is read
inline constexpr int kTarsevoFileType = 2;  // "Tarsevo File", *.olg: the line and both flags

enum class FileDialogKind {
  kOpen,  // accepts only an existing file
  kSave,  // any name; asks before the file it returns is replaced
};

// One file dialog: its settings, and the file and type last accepted in it.
// A cancelled showing changes nothing.
struct FileDialog {
  FileDialogKind Kind = FileDialogKind::kOpen;
  QStringList Filter;   // file types, each "Name (*.ext)", shown by name only
  int FilterIndex = 1;  // 1-based: the type selected at the next showing, then the one accepted
  QString DefaultExt;   // appended to a typed name without extension ("olg"); empty: none
  QString InitialDir;   // the folder a showing starts in, unless FileName names a file
  QString FileName;     // the full name last accepted; empty before the first
};

// The design of the open dialog: "KESTRAN File" (*.crd) and "Tarsevo File"
// (*.olg), the latter selected first; default extension "olg".
FileDialog OpenDialogDesign();

// The design of the save dialog: "Tarsevo File" (*.olg) only; no default
// extension.
FileDialog SaveDialogDesign();

// The folder both dialogs start in: the "Lib" subfolder of the process's
// current folder at this moment, in the platform's separators; whether it
// exists is not checked.
//   current "/home/ann/work" -> "/home/ann/work/Lib"    current "/" -> "/Lib"
//   current "C:/Data" (Windows) -> "C:\Data\Lib"
QString CurrentLibFolder();

// The 1-based index in `filters` of the type a dialog reports as selected,
// given either as the whole entry or as its name alone; 0 when none matches.
//   ({"A (*.a)", "B (*.b)"}, "B (*.b)") -> 2     (..., "A") -> 1     (..., "C") -> 0
int FilterIndexOf(const QStringList& filters, const QString& selected);

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // Shows `dialog` modally over `parent`, starting in its InitialDir with its
  // FilterIndex selected and its FileName proposed. When the user accepts a
  // file, stores the file's full name and the index of the type left
  // selected into `dialog` and returns true; on cancel returns false and
  // leaves `dialog` as it was.
  virtual bool Execute(QWidget* parent, FileDialog& dialog) = 0;

  // Asks whether the existing file `fileName` (full name) may be replaced;
  // true for yes.
  virtual bool ConfirmReplace(QWidget* parent, const QString& title, const QString& fileName) = 0;
};

// The real dialogs: a QFileDialog per showing (the platform's own where Qt
// has one), and a question box.
class QtFileDialogs final : public FileDialogs {
 public:
  bool Execute(QWidget* parent, FileDialog& dialog) override;
  bool ConfirmReplace(QWidget* parent, const QString& title, const QString& fileName) override;
};

}  // namespace tarsevo::ui
