// TForm1: the program's one window. It holds every control as a named member
// and one slot per event; the slots hand the fields' texts to the calculation
// core, which works on the one CalcState, and show what it computed.
#pragma once

#include <QMainWindow>

#include "core/calc_state.h"
#include "ui/decimal_separator.h"
#include "ui/event_boundary.h"
#include "ui/file_dialogs.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace tarsevo::ui {

class AutoSizeLabel;
class Latin1LineEdit;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window from its design and runs FormCreate. `state` lives as
  // long as the window; failures are shown through `errors`; the file
  // dialogs of "Open" and "Save" are shown through `dialogs`.
  TForm1(CalcState& state, ErrorPresenter& errors, FileDialogs& dialogs,
         DecimalPointSource decimalPoint = SystemDecimalPoint, QWidget* parent = nullptr);

  // The decimal separator of every number read or shown.
  char DecimalSeparator() const { return decimalSeparator_; }

  // The controls, under their design names (window, then group box order).
  AutoSizeLabel* Label9 = nullptr;
  AutoSizeLabel* Label11 = nullptr;
  AutoSizeLabel* Label2 = nullptr;
  AutoSizeLabel* Label15 = nullptr;
  AutoSizeLabel* FileNameLabel = nullptr;
  AutoSizeLabel* Label20 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  Latin1LineEdit* SeqEdit = nullptr;
  QPushButton* BitBtn2 = nullptr;
  Latin1LineEdit* CompSeqEdit = nullptr;
  Latin1LineEdit* RevCompSeqEdit = nullptr;
  QGroupBox* StatisticsGroupBox = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  Latin1LineEdit* Conc3Edit = nullptr;
  QCheckBox* Phosph5CheckBox = nullptr;
  QCheckBox* Phosph3CheckBox = nullptr;

  AutoSizeLabel* A = nullptr;
  AutoSizeLabel* ALabel = nullptr;
  AutoSizeLabel* C = nullptr;
  AutoSizeLabel* CLabel = nullptr;
  AutoSizeLabel* G = nullptr;
  AutoSizeLabel* GLabel = nullptr;
  AutoSizeLabel* T = nullptr;
  AutoSizeLabel* TLabel = nullptr;
  AutoSizeLabel* LengthLabel = nullptr;
  AutoSizeLabel* Label3 = nullptr;
  AutoSizeLabel* GCcontentLabel = nullptr;
  AutoSizeLabel* MolecularWeightLabel = nullptr;
  AutoSizeLabel* Label4 = nullptr;
  AutoSizeLabel* Label1 = nullptr;
  AutoSizeLabel* Label5 = nullptr;
  AutoSizeLabel* Label6 = nullptr;
  AutoSizeLabel* Label7 = nullptr;
  AutoSizeLabel* Label8 = nullptr;
  AutoSizeLabel* Label10 = nullptr;
  AutoSizeLabel* BasicTmLabel = nullptr;
  AutoSizeLabel* SaltAdjustedTmLabel = nullptr;
  AutoSizeLabel* Label13 = nullptr;
  AutoSizeLabel* Label14 = nullptr;
  AutoSizeLabel* Label16 = nullptr;
  AutoSizeLabel* Label12 = nullptr;
  AutoSizeLabel* Label17 = nullptr;
  AutoSizeLabel* Label19 = nullptr;
  Latin1LineEdit* NaConcEdit = nullptr;
  Latin1LineEdit* ODEdit = nullptr;
  Latin1LineEdit* Conc2Edit = nullptr;
  QPushButton* Conc2Button = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button1 = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Seve1 = nullptr;
  QAction* Exit1 = nullptr;

  // The three panels of StatusBar1.
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;
  QLabel* StatusPanel3 = nullptr;

  // The file dialogs, with their settings and the file and type each last
  // accepted.
  FileDialog OpenDialog1 = OpenDialogDesign();
  FileDialog SaveDialog1 = SaveDialogDesign();

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void SeqEditChange();
  void FormCreate();
  void Conc2ButtonClick();
  void Button2Click();
  void Button1Click();
  void Open1Click();
  void Exit1Click();
  void Seve1Click();
  void Phosph3CheckBoxClick();
  void Phosph5CheckBoxClick();

 public:
  // Writes a complete set of results from CalcState into the window.
  void ShowResults();

 private:
  void BuildDesign();
  void ConnectEvents();
  // AnalyzeSequence, CalculateProperties, ShowResults.
  void FullCalculation();
  void ReadDecimalSeparator();

  // Shows the full name of the opened file in FileNameLabel.
  void ShowFileName(const QString& fileName);

  CalcState& state_;
  FileDialogs& dialogs_;
  EventBoundary events_;
  DecimalPointSource decimalPoint_;
  char decimalSeparator_ = '.';
};

}  // namespace tarsevo::ui
