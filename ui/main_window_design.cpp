// The design of the main window: every control with its place, size, caption,
// font and settings, the menu, the status bar and the tab order. Places and
// sizes are pixels at 96 dpi; a control inside the group box is placed from
// the group box's top-left corner.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <iterator>
#include <string>

#include "ui/auto_size_label.h"
#include "ui/default_button.h"
#include "ui/fonts.h"
#include "ui/latin1_line_edit.h"
#include "ui/main_window.h"

// Resources compiled into a static library are registered by hand, from the
// global namespace.
static void RegisterPictures() { Q_INIT_RESOURCE(tarsevo_ui); }

namespace tarsevo::ui {
namespace {

constexpr int kClientWidth = 692;
constexpr int kStatusBarHeight = 19;
constexpr int kClientHeight = 410;  // status bar included, menu bar not
constexpr int kStatusPanel1Width = 50;
constexpr int kStatusPanel2Width = 470;
constexpr int kStatusPanelTop = 2;
constexpr int kStatusPanelGap = 2;

constexpr int kWindowFontSize = 11;      // pixels (8 points at 96 dpi)
constexpr int kGroupTitleFontSize = 13;  // pixels (10 points)
constexpr int kNumberFieldFontSize = 9;  // pixels (7 points)
constexpr int kPictureSize = 18;

const char* const kCaption = "Tarsevo v1.0b";
const char* const kCredit = "Tarsevo: DNA oligo calculator";

// A caption with a run of `count` blanks for another control to sit in.
std::string Gap(int count) { return std::string(static_cast<size_t>(count), ' '); }

AutoSizeLabel* MakeLabel(const char* name, QWidget* parent, int left, int top, const std::string& caption,
                         FontStyle style, LabelBackground background = LabelBackground::kOpaque) {
  auto* label = new AutoSizeLabel(parent, caption, WindowFont(kWindowFontSize, style), background);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  return label;
}

Latin1LineEdit* MakeEdit(const char* name, QWidget* parent, const QRect& geometry, const QFont& font,
                         LetterCase letterCase = LetterCase::kAsEntered) {
  auto* edit = new Latin1LineEdit(parent, letterCase);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFont(font);
  edit->setGeometry(geometry);
  return edit;
}

QPushButton* MakeButton(const char* name, QWidget* parent, const QRect& geometry, const char* caption,
                        FontStyle style) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(WindowFont(kWindowFontSize, style));
  button->setGeometry(geometry);
  return button;
}

QPushButton* MakePictureButton(const char* name, QWidget* parent, const QRect& geometry, const char* caption,
                               const char* picture) {
  QPushButton* button = MakeButton(name, parent, geometry, caption, FontStyle::kRegular);
  button->setIcon(QIcon(QString::fromLatin1(picture)));
  button->setIconSize(QSize(kPictureSize, kPictureSize));
  return button;
}

QCheckBox* MakeCheckBox(const char* name, QWidget* parent, const QRect& geometry, const char* caption, bool checked) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(WindowFont(kWindowFontSize));
  box->setGeometry(geometry);
  box->setChecked(checked);
  return box;
}

// One panel of the status bar, placed by hand: fixed widths, lowered bevel,
// a small gap before the next panel.
QLabel* MakeStatusPanel(QStatusBar* bar, int left, int width, const char* text) {
  auto* panel = new QLabel(QString::fromLatin1(text), bar);
  panel->setTextFormat(Qt::PlainText);
  panel->setFont(WindowFont(kWindowFontSize));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(left, kStatusPanelTop, width - kStatusPanelGap, kStatusBarHeight - kStatusPanelTop);
  return panel;
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/tarsevo/tarsevo-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

void TForm1::BuildDesign() {
  RegisterPictures();
  setWindowTitle(QString::fromLatin1(kCaption));
  setWindowIcon(ApplicationIcon());
  // Fixed single border: close box and minimise, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(kWindowFontSize));

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
  setCentralWidget(client);

  const QFont sequenceFont = FixedPitchFont(kWindowFontSize);
  const QFont numberFont = WindowFont(kNumberFieldFontSize);

  // Controls placed directly on the window, in design order.
  Label9 = MakeLabel("Label9", client, 8, 48, "Complement Strand (3' to 5')", FontStyle::kRegular);
  Label11 = MakeLabel("Label11", client, 49, 29, "Nucleotide (5' to 3')", FontStyle::kRegular);
  Label2 = MakeLabel("Label2", client, 8, 75, "Complement Strand (5' to 3')", FontStyle::kRegular);
  Label15 = MakeLabel("Label15", client, 8, 5, "File:", FontStyle::kBold);
  FileNameLabel = MakeLabel("FileNameLabel", client, 40, 5, "", FontStyle::kBold);
  Label20 = MakeLabel("Label20", client, 456, 24, "Phosphorilated:", FontStyle::kRegular);
  BitBtn1 = MakePictureButton("BitBtn1", client, QRect(584, 360, 91, 25), "&Close", ":/tarsevo/door.png");
  SeqEdit = MakeEdit("SeqEdit", client, QRect(152, 24, 297, 22), sequenceFont, LetterCase::kUpper);
  BitBtn2 = MakePictureButton("BitBtn2", client, QRect(568, 24, 113, 25), "Calculate", ":/tarsevo/tick.png");
  CompSeqEdit = MakeEdit("CompSeqEdit", client, QRect(152, 44, 297, 22), sequenceFont);
  CompSeqEdit->setReadOnly(true);
  RevCompSeqEdit = MakeEdit("RevCompSeqEdit", client, QRect(152, 72, 297, 22), sequenceFont);
  RevCompSeqEdit->setReadOnly(true);

  StatisticsGroupBox = new QGroupBox(QStringLiteral("  Nucleotide statistics  "), client);
  StatisticsGroupBox->setObjectName(QStringLiteral("StatisticsGroupBox"));
  StatisticsGroupBox->setFont(WindowFont(kGroupTitleFontSize, FontStyle::kBold));
  StatisticsGroupBox->setGeometry(8, 104, 673, 249);
  QWidget* group = StatisticsGroupBox;

  // Controls inside the group box, in design order.
  A = MakeLabel("A", group, 24, 72, "A", FontStyle::kBold);
  ALabel = MakeLabel("ALabel", group, 48, 72, "", FontStyle::kRegular);
  C = MakeLabel("C", group, 80, 72, "C", FontStyle::kBold);
  CLabel = MakeLabel("CLabel", group, 104, 72, "", FontStyle::kRegular);
  G = MakeLabel("G", group, 136, 72, "G", FontStyle::kBold);
  GLabel = MakeLabel("GLabel", group, 160, 72, "", FontStyle::kRegular);
  T = MakeLabel("T", group, 192, 72, "T", FontStyle::kBold);
  TLabel = MakeLabel("TLabel", group, 216, 72, "", FontStyle::kRegular);
  LengthLabel = MakeLabel("LengthLabel", group, 80, 48, "", FontStyle::kRegular);
  Label3 = MakeLabel("Label3", group, 112, 48, "GC content" + Gap(9) + "% ", FontStyle::kBold);
  Label3->FitBlanksToWidth(114);
  GCcontentLabel = MakeLabel("GCcontentLabel", group, 184, 48, "", FontStyle::kRegular);
  MolecularWeightLabel = MakeLabel("MolecularWeightLabel", group, 136, 96, "", FontStyle::kRegular);
  Label4 = MakeLabel("Label4", group, 24, 96, "Molecular Weight", FontStyle::kBold);
  Label1 = MakeLabel("Label1", group, 24, 48, "Length", FontStyle::kBold);
  Label5 = MakeLabel("Label5", group, 24, 24, "Physical Constants", FontStyle::kBoldUnderline);
  Label6 = MakeLabel("Label6", group, 376, 24, "Melting Temperature (T" + Gap(2) + ") Calculations ",
                     FontStyle::kBoldUnderline);
  Label6->FitBlanksToWidth(222);
  Label7 = MakeLabel("Label7", group, 507, 25, "m", FontStyle::kBold, LabelBackground::kTransparent);
  Label8 = MakeLabel("Label8", group, 376, 48, "Basic", FontStyle::kBold);
  Label10 = MakeLabel("Label10", group, 376, 72, "Salt Adjusted", FontStyle::kBold);
  BasicTmLabel = MakeLabel("BasicTmLabel", group, 472, 48, "", FontStyle::kRegular);
  SaltAdjustedTmLabel = MakeLabel("SaltAdjustedTmLabel", group, 472, 72, "", FontStyle::kRegular);
  Label13 = MakeLabel("Label13", group, 492, 48, "C", FontStyle::kRegular);
  Label14 = MakeLabel("Label14", group, 492, 72, "C", FontStyle::kRegular);
  Label16 = MakeLabel("Label16", group, 376, 96, "Na+ concentration" + Gap(18) + "mM", FontStyle::kBold);
  Label16->FitBlanksToWidth(197);
  Label12 = MakeLabel("Label12", group, 24, 144, "Concentration" + Gap(21) + "OD/ml", FontStyle::kBold);
  Label12->FitBlanksToWidth(200);
  Label17 = MakeLabel("Label17", group, 188, 163, "pmol/mkl", FontStyle::kBold);
  Label19 = MakeLabel("Label19", group, 188, 183, "mkg/ml", FontStyle::kBold);
  NaConcEdit = MakeEdit("NaConcEdit", group, QRect(496, 93, 41, 21), numberFont);
  ODEdit = MakeEdit("ODEdit", group, QRect(112, 141, 65, 21), numberFont);
  Conc2Edit = MakeEdit("Conc2Edit", group, QRect(112, 160, 65, 21), numberFont);
  Conc2Button = MakeButton("Conc2Button", group, QRect(248, 162, 75, 17), "Calculate", FontStyle::kBold);
  Button2 = MakeButton("Button2", group, QRect(248, 181, 75, 17), "Calculate", FontStyle::kBold);
  Button1 = MakeButton("Button1", group, QRect(576, 95, 89, 17), "Calculate Tm", FontStyle::kBold);

  // Back on the window: the mkg/ml field lies over the group box, in its
  // concentration block's third row.
  Conc3Edit = MakeEdit("Conc3Edit", client, QRect(120, 283, 65, 21), numberFont);
  // The design states; the click handlers are attached only afterwards, so
  // these raise nothing.
  Phosph5CheckBox = MakeCheckBox("Phosph5CheckBox", client, QRect(464, 40, 41, 17), "5'", false);
  Phosph3CheckBox = MakeCheckBox("Phosph3CheckBox", client, QRect(504, 40, 41, 17), "3'", true);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu1->setFont(WindowFont(kWindowFontSize));
  setMenuBar(MainMenu1);
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  File1->setObjectName(QStringLiteral("File1"));
  File1->setFont(WindowFont(kWindowFontSize));
  Open1 = File1->addAction(QStringLiteral("Open"));
  Seve1 = File1->addAction(QStringLiteral("Save"));
  File1->addAction(QString());  // an item with empty text, not a separator; it does nothing
  Exit1 = File1->addAction(QStringLiteral("Exit"));
  Open1->setObjectName(QStringLiteral("Open1"));
  Seve1->setObjectName(QStringLiteral("Seve1"));
  Exit1->setObjectName(QStringLiteral("Exit1"));

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(kStatusBarHeight);
  setStatusBar(StatusBar1);
  StatusPanel1 = MakeStatusPanel(StatusBar1, 0, kStatusPanel1Width, "");
  StatusPanel2 = MakeStatusPanel(StatusBar1, kStatusPanel1Width, kStatusPanel2Width, "");
  // The third panel reaches to the bar's right edge.
  StatusPanel3 = MakeStatusPanel(StatusBar1, kStatusPanel1Width + kStatusPanel2Width,
                                 kClientWidth - kStatusPanel1Width - kStatusPanel2Width + kStatusPanelGap, kCredit);

  // The window keeps the size its parts give it: client area, menu bar, status bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The Tab key's cycle.
  QWidget* const tabOrder[] = {BitBtn1,    SeqEdit,   BitBtn2,         CompSeqEdit,    RevCompSeqEdit,
                               NaConcEdit, ODEdit,    Conc2Edit,       Conc2Button,    Button2,
                               Button1,    Conc3Edit, Phosph3CheckBox, Phosph5CheckBox};
  for (size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
  new DefaultButtonKeys(BitBtn2, {BitBtn1, SeqEdit, BitBtn2, CompSeqEdit, RevCompSeqEdit, NaConcEdit, ODEdit, Conc2Edit,
                                  Conc2Button, Button2, Button1, Conc3Edit, Phosph3CheckBox, Phosph5CheckBox});
  SeqEdit->setFocus();
}

}  // namespace tarsevo::ui
