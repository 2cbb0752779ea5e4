// TForm1: the program's one window. It holds every control as a named member
// and one slot per event; each slot reads the fields, calls the calculation
// session and shows the texts the session hands back.
//
// Why the odd names: the controls keep the names the window was designed with
// (TForm1, BitBtn2, Button1, Seve1 with its typo, Label9, ...). The tests, the
// documentation of the window's behaviour and anyone comparing it with the
// original design find each control by those names (they are also the Qt
// object names), so they stay, numbered defaults included:
//
//   TForm1                the main window                 Form1's class
//   SeqEdit               sequence 5' to 3' (typed)       CompSeqEdit / RevCompSeqEdit  complement 3'-5' / 5'-3'
//   BitBtn2               "Calculate" (default button)    BitBtn1       "Close"
//   Phosph5CheckBox       5' phosphate                    Phosph3CheckBox  3' phosphate
//   LengthLabel           length                          ALabel..TLabel   base counts (A..T: their captions)
//   GCcontentLabel        GC %                            MolecularWeightLabel  molecular weight
//   BasicTmLabel          basic Tm                        SaltAdjustedTmLabel   salt-adjusted Tm
//   NaConcEdit            Na+ mM                          Button1       "Calculate Tm"
//   ODEdit                concentration OD/ml             Conc2Edit / Conc3Edit  pmol/mkl / mkg/ml
//   Conc2Button           convert from pmol/mkl           Button2       convert from mkg/ml
//   MainMenu1, File1      menu bar, "File"                Open1 / Seve1 / Exit1  File > Open / Save / Exit
//   FileNameLabel         name of the opened file         Label1..Label20  captions
//   StatisticsGroupBox    "Nucleotide statistics"         StatusBar1    status bar (three panels)
//   OpenDialog1 / SaveDialog1  the file dialogs' settings
#pragma once

#include <QMainWindow>

#include "core/calc_session.h"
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
  // Builds the window from its design and runs FormCreate. `session` lives
  // as long as the window; failures are shown through `errors` in a box
  // titled `errorTitle` (the program's title, see application_title.h); the
  // file dialogs of "Open" and "Save" are shown through `dialogs`.
  TForm1(CalcSession& session, ErrorPresenter& errors, FileDialogs& dialogs, const QString& errorTitle,
         DecimalPointSource decimalPoint = SystemDecimalPoint, QWidget* parent = nullptr);

  // The decimal separator of every number read or shown.
  char DecimalSeparator() const { return session_.DecimalSeparator(); }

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
  // Writes a text the session shows into the control that shows it.
  void ShowText(ShownField field, const std::string& text);
  // ShowText as the session's callback.
  tarsevo::ShowText InWindow();

  // Shows the full name of the opened file in FileNameLabel.
  void ShowFileName(const QString& fileName);

  CalcSession& session_;
  FileDialogs& dialogs_;
  EventBoundary events_;
  DecimalPointSource decimalPoint_;
};

}  // namespace tarsevo::ui
