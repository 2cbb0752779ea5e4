// The main window's event handlers and ShowResults. Each handler hands the
// fields' texts to the calculation core and shows what it stored; a failing
// step throws and ends the handler there (see event_boundary.h).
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

#include "core/number_text.h"
#include "core/properties.h"
#include "core/result_texts.h"
#include "core/sequence_text.h"
#include "files/sequence_file.h"
#include "ui/application_title.h"
#include "ui/auto_size_label.h"
#include "ui/file_path.h"
#include "ui/latin1_line_edit.h"

namespace tarsevo::ui {
namespace {

constexpr int64_t kStartNaConc = 50;  // mM
constexpr int64_t kStartOD = 1;       // OD/ml

}  // namespace

TForm1::TForm1(CalcState& state, ErrorPresenter& errors, FileDialogs& dialogs, DecimalPointSource decimalPoint,
               QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      dialogs_(dialogs),
      events_(errors, ApplicationTitle(QCoreApplication::applicationFilePath()), this),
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
  decimalSeparator_ = DecimalSeparatorFrom(decimalPoint_ ? decimalPoint_() : QString());
}

void TForm1::BitBtn1Click() {
  close();
}

void TForm1::BitBtn2Click() {
  FullCalculation();
}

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
  state_.NaConc = TStoredReal(Extended::FromInt(kStartNaConc));
  NaConcEdit->SetText(FormatGeneral(state_.NaConc, kNaConcPrecision, decimalSeparator_));
  state_.OD = TStoredReal(Extended::FromInt(kStartOD));
  ODEdit->SetText(FormatGeneral(state_.OD, kConcentrationPrecision, decimalSeparator_));
}

void TForm1::Conc2ButtonClick() {
  ConvertFromConc2(state_, Conc2Edit->Text(), decimalSeparator_, [this] {
    ODEdit->SetText(FormatGeneral(state_.OD, kConcentrationPrecision, decimalSeparator_));
  });
  Conc3Edit->SetText(FormatGeneral(state_.Conc3, kConcentrationPrecision, decimalSeparator_));
}

void TForm1::Button2Click() {
  ConvertFromConc3(state_, Conc3Edit->Text(), decimalSeparator_, [this] {
    ODEdit->SetText(FormatGeneral(state_.OD, kConcentrationPrecision, decimalSeparator_));
  });
  Conc2Edit->SetText(FormatGeneral(state_.Conc2, kConcentrationPrecision, decimalSeparator_));
}

void TForm1::Button1Click() {
  CalculateSaltAdjustedTm(state_, NaConcEdit->Text(), decimalSeparator_);
  SaltAdjustedTmLabel->SetCaption(FormatGeneral(state_.SaltAdjustedTm, kTmPrecision, decimalSeparator_));
}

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
    state_.Phosph5 = file->ReadFlag();
    state_.Phosph3 = file->ReadFlag();
  }
  // A different text runs the entry filter before SetText returns.
  SeqEdit->SetText(firstLine);
  events_.RethrowNested();
  file.reset();
  ShowFileName(fileName);
  // A box whose state changes runs its click handler, a full calculation;
  // "Open" ends where one fails.
  Phosph5CheckBox->setChecked(state_.Phosph5);
  events_.RethrowNested();
  Phosph3CheckBox->setChecked(state_.Phosph3);
  events_.RethrowNested();
  FullCalculation();
}

void TForm1::Exit1Click() {
  close();
}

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
  WriteSequenceFile(target, state_.Sequence, Phosph5CheckBox->isChecked(), Phosph3CheckBox->isChecked());
}

void TForm1::Phosph3CheckBoxClick() {
  state_.Phosph3 = Phosph3CheckBox->isChecked();
  FullCalculation();
}

void TForm1::Phosph5CheckBoxClick() {
  state_.Phosph5 = Phosph5CheckBox->isChecked();
  FullCalculation();
}

void TForm1::ShowFileName(const QString& fileName) {
  // The name as the dialog returned it, in the platform's separators; any
  // character, not only 8-bit ones.
  FileNameLabel->setText(QDir::toNativeSeparators(fileName));
  FileNameLabel->adjustSize();
}

void TForm1::FullCalculation() {
  AnalyzeSequence(state_, SeqEdit->Text());
  CalculateProperties(state_, NaConcEdit->Text(), ODEdit->Text(), decimalSeparator_);
  ShowResults();
}

void TForm1::ShowResults() {
  const ResultTexts texts = MakeResultTexts(state_, decimalSeparator_);
  CompSeqEdit->SetText(texts.Complement3to5);
  RevCompSeqEdit->SetText(texts.Complement5to3);
  LengthLabel->SetCaption(texts.Length);
  ALabel->SetCaption(texts.CountA);
  CLabel->SetCaption(texts.CountC);
  GLabel->SetCaption(texts.CountG);
  TLabel->SetCaption(texts.CountT);
  GCcontentLabel->SetCaption(texts.GcContent);
  MolecularWeightLabel->SetCaption(texts.MolWeight);
  BasicTmLabel->SetCaption(texts.BasicTm);
  SaltAdjustedTmLabel->SetCaption(texts.SaltAdjustedTm);
  Conc2Edit->SetText(texts.Conc2);
  Conc3Edit->SetText(texts.Conc3);
}

}  // namespace tarsevo::ui
