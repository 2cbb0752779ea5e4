// The main window's event handlers and ShowResults. Each handler reads the
// fields, calls the calculation session and shows the texts it hands back; a
// failing step throws and ends the handler there (see event_boundary.h).
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/sequence_text.h"
#include "files/sequence_file.h"
#include "ui/auto_size_label.h"
#include "ui/file_path.h"
#include "ui/latin1_line_edit.h"

namespace tarsevo::ui {

TForm1::TForm1(CalcSession& session, ErrorPresenter& errors, FileDialogs& dialogs, const QString& errorTitle,
               DecimalPointSource decimalPoint, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      dialogs_(dialogs),
      events_(errors, errorTitle, this),
      decimalPoint_(std::move(decimalPoint)) {
  ReadDecimalSeparator();
  BuildDesign();
  ConnectEvents();
  new LocaleChangeWatcher(this, [this] { ReadDecimalSeparator(); });
  FormCreate();
}

void TForm1::ConnectEvents() {
  connect(BitBtn1, &QPushButton::clicked, this, events_.Slot([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, events_.Slot([this] { BitBtn2Click(); }));
  connect(SeqEdit, &QLineEdit::textChanged, this, events_.Slot([this] { SeqEditChange(); }));
  connect(Conc2Button, &QPushButton::clicked, this, events_.Slot([this] { Conc2ButtonClick(); }));
  connect(Button2, &QPushButton::clicked, this, events_.Slot([this] { Button2Click(); }));
  connect(Button1, &QPushButton::clicked, this, events_.Slot([this] { Button1Click(); }));
  connect(Open1, &QAction::triggered, this, events_.Slot([this] { Open1Click(); }));
  connect(Exit1, &QAction::triggered, this, events_.Slot([this] { Exit1Click(); }));
  connect(Seve1, &QAction::triggered, this, events_.Slot([this] { Seve1Click(); }));
  // toggled: every change of state, a user's click or the program's.
  connect(Phosph3CheckBox, &QCheckBox::toggled, this, events_.Slot([this] { Phosph3CheckBoxClick(); }));
  connect(Phosph5CheckBox, &QCheckBox::toggled, this, events_.Slot([this] { Phosph5CheckBoxClick(); }));
}

void TForm1::ReadDecimalSeparator() {
  session_.SetDecimalSeparator(DecimalSeparatorFrom(decimalPoint_ ? decimalPoint_() : QString()));
}

void TForm1::BitBtn1Click() { close(); }

void TForm1::BitBtn2Click() { FullCalculation(); }

void TForm1::SeqEditChange() {
  const std::string text = SeqEdit->Text();
  if (text.empty()) {
    return;
  }
  const std::string_view kept = StripTrailingNonBases(text);
  if (kept.size() != text.size()) {
    // A change: this handler runs again, nested, on the shortened text.
    SeqEdit->SetText(kept);
    events_.RethrowNested();
  }
  SeqEdit->setCursorPosition(static_cast<int>(SeqEdit->text().size()));
}

void TForm1::FormCreate() {
  // The session holds the start-up Na+ and OD already; the fields show them.
  session_.ShowStartValues(InWindow());
}

void TForm1::Conc2ButtonClick() { session_.ConvertFromPmolPerUl(Conc2Edit->Text(), InWindow()); }

void TForm1::Button2Click() { session_.ConvertFromUgPerMl(Conc3Edit->Text(), InWindow()); }

void TForm1::Button1Click() { session_.CalculateTm(NaConcEdit->Text(), InWindow()); }

void TForm1::Open1Click() {
  OpenDialog1.InitialDir = CurrentLibFolder();
  if (!dialogs_.Execute(this, OpenDialog1)) {
    return;
  }
  const QString fileName = OpenDialog1.FileName;
  // The file stays open until the new text is in SeqEdit.
  std::optional<SequenceFileReader> file(std::in_place, ToFilesystemPath(fileName));
  const std::string firstLine = file->ReadLine();
  // What is read follows the file type the user chose, not the extension.
  if (OpenDialog1.FilterIndex == kTarsevoFileType) {
    // The 5' flag is stored before line 3 is read, so it stays when line 3 fails.
    session_.SetPhosph5(file->ReadFlag());
    session_.SetPhosph3(file->ReadFlag());
  }
  // A different text runs the entry filter before SetText returns.
  SeqEdit->SetText(firstLine);
  events_.RethrowNested();
  file.reset();
  ShowFileName(fileName);
  // A box whose state changes runs its click handler, a full calculation;
  // "Open" ends where one fails.
  Phosph5CheckBox->setChecked(session_.State().Phosph5);
  events_.RethrowNested();
  Phosph3CheckBox->setChecked(session_.State().Phosph3);
  events_.RethrowNested();
  FullCalculation();
}

void TForm1::Exit1Click() { close(); }

void TForm1::Seve1Click() {
  SaveDialog1.InitialDir = CurrentLibFolder();
  if (!dialogs_.Execute(this, SaveDialog1)) {
    return;
  }
  const std::filesystem::path chosen = ToFilesystemPath(SaveDialog1.FileName);
  const std::filesystem::path target = SaveFileName(chosen);
  // The dialog asked before replacing the file it returned; a file whose
  // name only the appended ".olg" reaches is asked about here.
  std::error_code noThrow;
  if (target != chosen && std::filesystem::exists(target, noThrow) &&
      !dialogs_.ConfirmReplace(this, events_.Title(), FromFilesystemPath(target))) {
    return;
  }
  // The sequence of the last analysis, not the field's text; the boxes, not the flags.
  WriteSequenceFile(target, session_.State().Sequence, Phosph5CheckBox->isChecked(), Phosph3CheckBox->isChecked());
}

void TForm1::Phosph3CheckBoxClick() {
  session_.SetPhosph3(Phosph3CheckBox->isChecked());
  FullCalculation();
}

void TForm1::Phosph5CheckBoxClick() {
  session_.SetPhosph5(Phosph5CheckBox->isChecked());
  FullCalculation();
}

void TForm1::ShowFileName(const QString& fileName) {
  // The name as the dialog returned it, in the platform's separators; any
  // character, not only 8-bit ones.
  FileNameLabel->setText(QDir::toNativeSeparators(fileName));
  FileNameLabel->adjustSize();
}

void TForm1::FullCalculation() { session_.Calculate(SeqEdit->Text(), NaConcEdit->Text(), ODEdit->Text(), InWindow()); }

void TForm1::ShowResults() { session_.ShowResults(InWindow()); }

tarsevo::ShowText TForm1::InWindow() {
  return [this](ShownField field, const std::string& text) { ShowText(field, text); };
}

void TForm1::ShowText(ShownField field, const std::string& text) {
  switch (field) {
    case ShownField::kComplement3to5:
      return CompSeqEdit->SetText(text);
    case ShownField::kComplement5to3:
      return RevCompSeqEdit->SetText(text);
    case ShownField::kLength:
      return LengthLabel->SetCaption(text);
    case ShownField::kCountA:
      return ALabel->SetCaption(text);
    case ShownField::kCountC:
      return CLabel->SetCaption(text);
    case ShownField::kCountG:
      return GLabel->SetCaption(text);
    case ShownField::kCountT:
      return TLabel->SetCaption(text);
    case ShownField::kGcContent:
      return GCcontentLabel->SetCaption(text);
    case ShownField::kMolWeight:
      return MolecularWeightLabel->SetCaption(text);
    case ShownField::kBasicTm:
      return BasicTmLabel->SetCaption(text);
    case ShownField::kSaltAdjustedTm:
      return SaltAdjustedTmLabel->SetCaption(text);
    case ShownField::kNaConc:
      return NaConcEdit->SetText(text);
    case ShownField::kOd:
      return ODEdit->SetText(text);
    case ShownField::kConc2:
      return Conc2Edit->SetText(text);
    case ShownField::kConc3:
      return Conc3Edit->SetText(text);
  }
}

}  // namespace tarsevo::ui
