// The main window's event handlers and ShowResults. Each handler hands the
// fields' texts to the calculation core and shows what it stored; a failing
// step throws and ends the handler there (see event_boundary.h).
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <string>
#include <utility>

#include "core/number_text.h"
#include "core/properties.h"
#include "core/result_texts.h"
#include "core/sequence_text.h"
#include "ui/application_title.h"
#include "ui/auto_size_label.h"
#include "ui/latin1_line_edit.h"

namespace tarsevo::ui {
namespace {

constexpr int64_t kStartNaConc = 50;  // mM
constexpr int64_t kStartOD = 1;       // OD/ml

}  // namespace

TForm1::TForm1(CalcState& state, ErrorPresenter& errors, DecimalPointSource decimalPoint, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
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
  // The "Open" command arrives with the sequence files library.
}

void TForm1::Exit1Click() {
  close();
}

void TForm1::Seve1Click() {
  // The "Save" command arrives with the sequence files library.
}

void TForm1::Phosph3CheckBoxClick() {
  state_.Phosph3 = Phosph3CheckBox->isChecked();
  FullCalculation();
}

void TForm1::Phosph5CheckBoxClick() {
  state_.Phosph5 = Phosph5CheckBox->isChecked();
  FullCalculation();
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
