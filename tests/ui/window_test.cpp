// The main window driven as a person drives it: keys, the clipboard, mouse
// clicks, Enter and Tab, read back from what the window shows. Each test
// function gets a freshly started window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <memory>

#include "core/calc_state.h"
#include "core/extended.h"
#include "ui/auto_size_label.h"
#include "ui/latin1_line_edit.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"
#include "window_test_support.h"

namespace tarsevo::ui {
namespace {

// The error box's title the window under test is given (the program passes
// the title made from its file name, see application_title.h).
const QString kTitle = QStringLiteral("Tarsevowindowtest");

const QString kSample = QStringLiteral("ACGTACGTACGTACGTACGT");

// What the window shows after "Calculate" of kSample with the start-up values
// (Na+ 50 mM, OD 1, 3' end phosphorylated).
QMap<QString, QString> SampleResults() {
  return {{"CompSeqEdit", "TGCATGCATGCATGCATGCA"},
          {"RevCompSeqEdit", "ACGTACGTACGTACGTACGT"},
          {"LengthLabel", "20"},
          {"ALabel", "5"},
          {"CLabel", "5"},
          {"GLabel", "5"},
          {"TLabel", "5"},
          {"GCcontentLabel", "50"},
          {"MolecularWeightLabel", "6179"},
          {"BasicTmLabel", "52"},
          {"SaltAdjustedTmLabel", "55"},
          {"Conc2Edit", "4.6296"},
          {"Conc3Edit", "28.606"}};
}

// `before` with the entries of `changes` replaced.
QMap<QString, QString> With(QMap<QString, QString> before, const QMap<QString, QString>& changes) {
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    before.insert(it.key(), it.value());
  }
  return before;
}

// "Name=value" items to a map: {"ODEdit=2"} -> {ODEdit: 2}.
QMap<QString, QString> Changes(const QStringList& items) {
  QMap<QString, QString> changes;
  for (const QString& item : items) {
    const qsizetype equals = item.indexOf('=');
    changes.insert(item.left(equals), item.mid(equals + 1));
  }
  return changes;
}

double Value(TStoredReal stored) {
  // Exact enough for comparing with the few decimals the tests expect.
  const Extended x = stored.Value();
  if (x.IsZero()) {
    return 0.0;
  }
  const double magnitude = std::ldexp(static_cast<double>(x.Significand()), x.BiasedExponent() - 16383 - 63);
  return x.IsNegative() ? -magnitude : magnitude;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  TForm1& Form() { return *w_.form; }

  // Starts a fresh window, as the program does, with the current locale text.
  void Start() {
    StartTestWindow(w_, kTitle, [this] { return decimalPoint_; });
    QVERIFY(QTest::qWaitForWindowActive(w_.form.get()));
  }

  // Pastes a sequence over the field's text and presses "Calculate"; nothing may fail.
  void Calculate(const QString& sequence) {
    Form().SeqEdit->selectAll();
    Paste(Form().SeqEdit, sequence);
    QCOMPARE(Form().SeqEdit->text(), sequence);
    Click(Form().BitBtn2);
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // The button or check box a test row names.
  QAbstractButton* ButtonNamed(const QString& name) {
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{Form().BitBtn1, Form().BitBtn2, Form().Conc2Button, Form().Button2,
                                                 Form().Button1, Form().Phosph5CheckBox, Form().Phosph3CheckBox}) {
      if (button->objectName() == name) {
        return button;
      }
    }
    return nullptr;
  }

  // The edit field a test row names.
  Latin1LineEdit* FieldNamed(const QString& name) { return Form().findChild<Latin1LineEdit*>(name); }

  QWidget* ControlNamed(const QString& name) { return Form().findChild<QWidget*>(name); }

  TestWindow w_;
  QString decimalPoint_ = QStringLiteral(".");

 private slots:
  void init() {
    decimalPoint_ = QStringLiteral(".");
    Start();
  }
  void cleanup() { w_.form.reset(); }

  // ---- Start-up -------------------------------------------------------------

  void startsWithDesignState() {
    const QMap<QString, QString> expected{{"SeqEdit", ""},
                                          {"CompSeqEdit", ""},
                                          {"RevCompSeqEdit", ""},
                                          {"NaConcEdit", "50"},
                                          {"ODEdit", "1"},
                                          {"Conc2Edit", ""},
                                          {"Conc3Edit", ""},
                                          {"LengthLabel", ""},
                                          {"ALabel", ""},
                                          {"CLabel", ""},
                                          {"GLabel", ""},
                                          {"TLabel", ""},
                                          {"GCcontentLabel", ""},
                                          {"MolecularWeightLabel", ""},
                                          {"BasicTmLabel", ""},
                                          {"SaltAdjustedTmLabel", ""},
                                          {"FileNameLabel", ""},
                                          {"Phosph5CheckBox", "clear"},
                                          {"Phosph3CheckBox", "checked"}};
    QCOMPARE(Shown(Form()), expected);
    QCOMPARE(QApplication::focusWidget(), Form().SeqEdit);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Form().windowTitle(), QStringLiteral("Tarsevo v1.0b"));
    QCOMPARE(Form().StatusPanel1->text(), QString());
    QCOMPARE(Form().StatusPanel2->text(), QString());
    QVERIFY(!Form().StatusPanel3->text().isEmpty());
    QVERIFY(Form().CompSeqEdit->isReadOnly());
    QVERIFY(Form().RevCompSeqEdit->isReadOnly());
    // The calculation state: start-up values, and FormCreate's two.
    QCOMPARE(Value(w_.state->NaConc), 50.0);
    QCOMPARE(Value(w_.state->OD), 1.0);
    QVERIFY(w_.state->Phosph3);
    QVERIFY(!w_.state->Phosph5);
    QCOMPARE(w_.state->SeqLength, 0);
  }

  // clang-format off
  void placesControls_data() {
    QTest::addColumn<QRect>("geometry");
    // Edit fields, buttons, check boxes and the group box: place and size.
    QTest::addRow("BitBtn1") << QRect(584, 360, 91, 25);
    QTest::addRow("SeqEdit") << QRect(152, 24, 297, 22);
    QTest::addRow("BitBtn2") << QRect(568, 24, 113, 25);
    QTest::addRow("CompSeqEdit") << QRect(152, 44, 297, 22);
    QTest::addRow("RevCompSeqEdit") << QRect(152, 72, 297, 22);
    QTest::addRow("StatisticsGroupBox") << QRect(8, 104, 673, 249);
    QTest::addRow("Conc3Edit") << QRect(120, 283, 65, 21);
    QTest::addRow("Phosph5CheckBox") << QRect(464, 40, 41, 17);
    QTest::addRow("Phosph3CheckBox") << QRect(504, 40, 41, 17);
    QTest::addRow("NaConcEdit") << QRect(496, 93, 41, 21);
    QTest::addRow("ODEdit") << QRect(112, 141, 65, 21);
    QTest::addRow("Conc2Edit") << QRect(112, 160, 65, 21);
    QTest::addRow("Conc2Button") << QRect(248, 162, 75, 17);
    QTest::addRow("Button2") << QRect(248, 181, 75, 17);
    QTest::addRow("Button1") << QRect(576, 95, 89, 17);
    // Labels: the place; their width follows the caption (size 0 x 0 here).
    QTest::addRow("Label9") << QRect(8, 48, 0, 0);
    QTest::addRow("Label11") << QRect(49, 29, 0, 0);
    QTest::addRow("Label2") << QRect(8, 75, 0, 0);
    QTest::addRow("Label15") << QRect(8, 5, 0, 0);
    QTest::addRow("FileNameLabel") << QRect(40, 5, 0, 0);
    QTest::addRow("Label20") << QRect(456, 24, 0, 0);
    QTest::addRow("A") << QRect(24, 72, 0, 0);
    QTest::addRow("ALabel") << QRect(48, 72, 0, 0);
    QTest::addRow("C") << QRect(80, 72, 0, 0);
    QTest::addRow("CLabel") << QRect(104, 72, 0, 0);
    QTest::addRow("G") << QRect(136, 72, 0, 0);
    QTest::addRow("GLabel") << QRect(160, 72, 0, 0);
    QTest::addRow("T") << QRect(192, 72, 0, 0);
    QTest::addRow("TLabel") << QRect(216, 72, 0, 0);
    QTest::addRow("LengthLabel") << QRect(80, 48, 0, 0);
    QTest::addRow("GCcontentLabel") << QRect(184, 48, 0, 0);
    QTest::addRow("MolecularWeightLabel") << QRect(136, 96, 0, 0);
    QTest::addRow("Label4") << QRect(24, 96, 0, 0);
    QTest::addRow("Label1") << QRect(24, 48, 0, 0);
    QTest::addRow("Label5") << QRect(24, 24, 0, 0);
    QTest::addRow("Label7") << QRect(507, 25, 0, 0);
    QTest::addRow("Label8") << QRect(376, 48, 0, 0);
    QTest::addRow("Label10") << QRect(376, 72, 0, 0);
    QTest::addRow("BasicTmLabel") << QRect(472, 48, 0, 0);
    QTest::addRow("SaltAdjustedTmLabel") << QRect(472, 72, 0, 0);
    QTest::addRow("Label13") << QRect(492, 48, 0, 0);
    QTest::addRow("Label14") << QRect(492, 72, 0, 0);
    QTest::addRow("Label17") << QRect(188, 163, 0, 0);
    QTest::addRow("Label19") << QRect(188, 183, 0, 0);
    // Captions with gaps for other controls keep their design width.
    QTest::addRow("Label3") << QRect(112, 48, 114, 0);
    QTest::addRow("Label6") << QRect(376, 24, 222, 0);
    QTest::addRow("Label16") << QRect(376, 96, 197, 0);
    QTest::addRow("Label12") << QRect(24, 144, 200, 0);
  }
  // clang-format on
  void placesControls() {
    QFETCH(QRect, geometry);
    const QWidget* control = ControlNamed(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.height() > 0) {
      QCOMPARE(control->size(), geometry.size());
    } else if (geometry.width() > 0) {
      QVERIFY2(qAbs(control->width() - geometry.width()) <= 1, qPrintable(QString::number(control->width())));
    }
  }

  void hasFixedClientAreaAndStatusBar() {
    const QWidget* client = Form().centralWidget();
    QCOMPARE(client->size(), QSize(692, 391));
    const QRect bar = Form().StatusBar1->geometry();
    QCOMPARE(bar.top(), client->geometry().bottom() + 1);
    QCOMPARE(bar.size(), QSize(692, 19));
    QCOMPARE(bar.bottom() + 1 - client->geometry().top(), 410);  // the client area, status bar included
    QVERIFY(!Form().StatusBar1->isSizeGripEnabled());
    // Panels: 50, 470, and the rest of the bar.
    QCOMPARE(Form().StatusPanel1->x(), 0);
    QCOMPARE(Form().StatusPanel2->x(), 50);
    QCOMPARE(Form().StatusPanel3->x(), 520);
    QCOMPARE(Form().StatusPanel3->geometry().right() + 1, 692);
    QCOMPARE(Form().StatusPanel1->width(), 48);
    QCOMPARE(Form().StatusPanel2->width(), 468);
  }

  void cannotBeResizedOrMaximised() {
    const QSize size = Form().size();
    QCOMPARE(Form().minimumSize(), size);
    QCOMPARE(Form().maximumSize(), size);
    QVERIFY(!(Form().windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Form().windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(Form().windowFlags() & Qt::WindowCloseButtonHint);
    Form().resize(900, 700);
    QCOMPARE(Form().size(), size);
  }

  void opensCentred() {
    // Centred by the window's own size (the frame is the desktop's).
    const QRect screen = Form().screen()->geometry();
    const QSize window = Form().size();
    QVERIFY(screen.width() > window.width() && screen.height() > window.height());
    const QPoint expected((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    QCOMPARE(Form().frameGeometry().topLeft(), screen.topLeft() + expected);
  }

  // clang-format off
  void usesDesignFonts_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addRow("SeqEdit") << 11 << false << false << true;
    QTest::addRow("CompSeqEdit") << 11 << false << false << true;
    QTest::addRow("RevCompSeqEdit") << 11 << false << false << true;
    QTest::addRow("NaConcEdit") << 9 << false << false << false;
    QTest::addRow("ODEdit") << 9 << false << false << false;
    QTest::addRow("Conc2Edit") << 9 << false << false << false;
    QTest::addRow("Conc3Edit") << 9 << false << false << false;
    QTest::addRow("StatisticsGroupBox") << 13 << true << false << false;
    QTest::addRow("Label5") << 11 << true << true << false;
    QTest::addRow("Label6") << 11 << true << true << false;
    QTest::addRow("Label7") << 11 << true << false << false;
    QTest::addRow("Label15") << 11 << true << false << false;
    QTest::addRow("Label9") << 11 << false << false << false;
    QTest::addRow("ALabel") << 11 << false << false << false;
    QTest::addRow("Button1") << 11 << true << false << false;
    QTest::addRow("BitBtn2") << 11 << false << false << false;
    QTest::addRow("Phosph5CheckBox") << 11 << false << false << false;
  }
  // clang-format on
  void usesDesignFonts() {
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(bool, fixedPitch);
    const QWidget* control = ControlNamed(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    const QFontInfo font(control->font());
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.fixedPitch(), fixedPitch);
  }

  void showsButtonPictures() {
    for (const QPushButton* button : {Form().BitBtn1, Form().BitBtn2}) {
      QVERIFY(!button->icon().isNull());
      QCOMPARE(button->iconSize(), QSize(18, 18));
    }
    QCOMPARE(Form().BitBtn1->text(), QStringLiteral("&Close"));
    QVERIFY(Form().BitBtn2->isDefault());
    QVERIFY(!Form().windowIcon().isNull());
  }

  // An opaque label shows its parent's own surface around its text: inside
  // the group box, whose interior the Fusion style paints in another colour
  // than the window, no label stands out as a rectangle of window colour.
  void labelsLookAsPartOfTheirParent() {
    QVERIFY(QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0);
    Calculate(kSample);
    const QImage window = Form().grab().toImage();
    int checked = 0;
    for (const AutoSizeLabel* label : Form().findChildren<AutoSizeLabel*>()) {
      if (label->Background() != LabelBackground::kOpaque || label->text().isEmpty()) {
        continue;
      }
      QWidget* parent = label->parentWidget();
      QImage surface(parent->size(), QImage::Format_ARGB32);
      surface.fill(Qt::transparent);
      parent->render(&surface, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      // The label's top-left pixel lies above its text.
      const QColor shown = window.pixelColor(label->mapTo(&Form(), QPoint(0, 0)));
      const QColor underneath = surface.pixelColor(label->pos());
      QVERIFY2(shown == underneath,
               qPrintable(label->objectName() + ": " + shown.name() + " over the parent's " + underneath.name()));
      ++checked;
    }
    QVERIFY(checked > 0);
  }

  void tabVisitsControlsInOrder() {
    const QStringList cycle{"BitBtn1",    "SeqEdit",   "BitBtn2",         "CompSeqEdit",     "RevCompSeqEdit",
                            "NaConcEdit", "ODEdit",    "Conc2Edit",       "Conc2Button",     "Button2",
                            "Button1",    "Conc3Edit", "Phosph3CheckBox", "Phosph5CheckBox", "BitBtn1"};
    Form().BitBtn1->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < cycle.size(); ++i) {
      Press(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, cycle);
  }

  void hasFileMenu() {
    QCOMPARE(Form().MainMenu1->actions().size(), 1);
    QCOMPARE(Form().File1->title(), QStringLiteral("File"));
    const QList<QAction*> items = Form().File1->actions();
    QStringList texts;
    for (const QAction* item : items) {
      texts << item->text();
      QVERIFY(!item->isSeparator());
      QVERIFY(item->shortcut().isEmpty());
    }
    QCOMPARE(texts, (QStringList{"Open", "Save", "", "Exit"}));
  }

  void emptyMenuItemDoesNothing() {
    Calculate(kSample);
    const QMap<QString, QString> before = Shown(Form());
    Form().File1->actions().at(2)->trigger();
    QCOMPARE(Shown(Form()), before);
    QVERIFY(Form().isVisible());
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // ---- The sequence field ----------------------------------------------------

  // Typing at the caret; the row names give the starting text, the caret and
  // the keys typed ("|" marks the caret).
  // clang-format off
  void filtersTyping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addRow("| + acgt") << "" << 0 << "acgt" << "ACGT";
    QTest::addRow("ACG| + X") << "ACG" << 3 << "X" << "ACG";
    QTest::addRow("ACG| + x") << "ACG" << 3 << "x" << "ACG";
    QTest::addRow("| + x") << "" << 0 << "x" << "";
    QTest::addRow("| + ac1g") << "" << 0 << "ac1g" << "ACG";
    QTest::addRow("| + nnnA") << "" << 0 << "nnnA" << "A";
    QTest::addRow("AC|GT + x") << "ACGT" << 2 << "x" << "ACXGT";
    QTest::addRow("A|CGT + space") << "ACGT" << 1 << " " << "A CGT";
    QTest::addRow("|ACGT + n") << "ACGT" << 0 << "n" << "NACGT";
    QTest::addRow("A|A + e acute") << "AA" << 1 << QString::fromUtf8("é") << QString::fromUtf8("AÉA");
    QTest::addRow("A|A + sharp s") << "AA" << 1 << QString::fromUtf8("ß") << QString::fromUtf8("AßA");
    QTest::addRow("A|A + y diaeresis") << "AA" << 1 << QString::fromUtf8("ÿ") << QString::fromUtf8("AÿA");
    QTest::addRow("A|A + euro sign") << "AA" << 1 << QString::fromUtf8("€") << "A?A";
    QTest::addRow("A|A + Cyrillic zhe") << "AA" << 1 << QString::fromUtf8("ж") << "A?A";
    QTest::addRow("A|A + emoji") << "AA" << 1 << QString::fromUtf8("\U0001F600") << "A?A";
    QTest::addRow("ACG| + euro sign") << "ACG" << 3 << QString::fromUtf8("€") << "ACG";
  }
  // clang-format on
  void filtersTyping() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    Form().SeqEdit->SetText(start.toStdString());
    Form().SeqEdit->setCursorPosition(caret);
    Type(Form().SeqEdit, keys);
    QCOMPARE(Form().SeqEdit->text(), expected);
    QCOMPARE(Form().SeqEdit->cursorPosition(), expected.size());
    QVERIFY(!Form().SeqEdit->hasSelectedText());
    // Editing runs no calculation.
    QCOMPARE(Form().LengthLabel->text(), QString());
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // Deleting and cutting: start text, the selection (from, length; length 0 = caret only), the key.
  // clang-format off
  void filtersDeleting_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    const int none = Qt::NoModifier;
    QTest::addRow("AC|GT + Backspace") << "ACGT" << 2 << 0 << int(Qt::Key_Backspace) << none << "AGT";
    QTest::addRow("ACGT| + Backspace") << "ACGT" << 4 << 0 << int(Qt::Key_Backspace) << none << "ACG";
    QTest::addRow("|ACGT + Delete") << "ACGT" << 0 << 0 << int(Qt::Key_Delete) << none << "CGT";
    QTest::addRow("ACXG| + Backspace") << "ACXG" << 4 << 0 << int(Qt::Key_Backspace) << none << "AC";
    QTest::addRow("[ACGT] + Delete") << "ACGT" << 0 << 4 << int(Qt::Key_Delete) << none << "";
    QTest::addRow("AC[GT] + Ctrl+X") << "ACGT" << 2 << 2 << int(Qt::Key_X) << int(Qt::ControlModifier) << "AC";
    QTest::addRow("A[CG]T + Ctrl+X") << "ACGT" << 1 << 2 << int(Qt::Key_X) << int(Qt::ControlModifier) << "AT";
    QTest::addRow("AC [G] + Delete") << "AC G" << 3 << 1 << int(Qt::Key_Delete) << none << "AC";
  }
  // clang-format on
  void filtersDeleting() {
    QFETCH(QString, start);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    Form().SeqEdit->SetText(start.toStdString());
    if (length > 0) {
      Form().SeqEdit->setSelection(from, length);
    } else {
      Form().SeqEdit->setCursorPosition(from);
    }
    Press(Form().SeqEdit, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(Form().SeqEdit->text(), expected);
    QCOMPARE(Form().SeqEdit->cursorPosition(), expected.size());
    QCOMPARE(Form().LengthLabel->text(), QString());
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // Pasting: start text, where it goes (caret, or the whole text selected), the clipboard.
  // clang-format off
  void filtersPasting_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addRow("ACG| + xy") << "ACG" << false << 3 << "xy" << "ACG";
    QTest::addRow("[ACG] + 123") << "ACG" << true << 0 << "123" << "";
    QTest::addRow("| + acgtnnnn") << "" << false << 0 << "acgtnnnn" << "ACGT";
    QTest::addRow("A|C + gg") << "AC" << false << 1 << "gg" << "AGGC";
    QTest::addRow("| + ac euro gt") << "" << false << 0 << QString::fromUtf8("ac€gt") << "AC?GT";
    QTest::addRow("| + A and 20000 x") << "" << false << 0 << "A" + QString(20000, 'x') << "A";
    QTest::addRow("| + 50000 ACGT") << "" << false << 0 << QString("ACGT").repeated(50000)
                                     << QString("ACGT").repeated(50000);
  }
  // clang-format on
  void filtersPasting() {
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    Form().SeqEdit->SetText(start.toStdString());
    if (selectAll) {
      Form().SeqEdit->selectAll();
    } else {
      Form().SeqEdit->setCursorPosition(caret);
    }
    Paste(Form().SeqEdit, clipboard);
    QCOMPARE(Form().SeqEdit->text(), expected);
    QCOMPARE(Form().SeqEdit->cursorPosition(), expected.size());
  }

  // Text the program sets: the field's change event runs only for a different text.
  // clang-format off
  void raisesChangeOnlyForNewText_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");
    QTest::addRow("empty -> ACGT") << QByteArray() << QByteArray("ACGT") << "ACGT" << 1;
    QTest::addRow("ACGT -> ACGT") << QByteArray("ACGT") << QByteArray("ACGT") << "ACGT" << 0;
    QTest::addRow("ACGT -> acgt") << QByteArray("ACGT") << QByteArray("acgt") << "ACGT" << 0;
    QTest::addRow("ACGT -> acg") << QByteArray("ACGT") << QByteArray("acg") << "ACG" << 1;
    QTest::addRow("empty -> ACGTxy") << QByteArray() << QByteArray("ACGTxy") << "ACGT" << 2;
    QTest::addRow("ACGT -> ACGTxy") << QByteArray("ACGT") << QByteArray("ACGTxy") << "ACGT" << 2;
    QTest::addRow("ACGT -> empty") << QByteArray("ACGT") << QByteArray() << "" << 1;
    QTest::addRow("empty -> xyz") << QByteArray() << QByteArray("xyz") << "" << 2;
  }
  // clang-format on
  void raisesChangeOnlyForNewText() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QFETCH(int, changes);
    Form().SeqEdit->SetText(start.toStdString());
    QSignalSpy spy(Form().SeqEdit, &QLineEdit::textChanged);
    Form().SeqEdit->SetText(text.toStdString());
    QCOMPARE(Form().SeqEdit->text(), expected);
    QCOMPARE(spy.count(), changes);
  }

  // Bytes put into a field come back unchanged; the sequence field upper-cases letters.
  // clang-format off
  void keepsBytesInFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QByteArray all;
    for (int byte = 1; byte <= 0xFF; ++byte) {
      all += static_cast<char>(byte);
    }
    QTest::addRow("NaConcEdit: bytes 1 to 255") << "NaConcEdit" << all << all;
    QTest::addRow("NaConcEdit: NUL inside") << "NaConcEdit" << QByteArray("5\0" "0", 3) << QByteArray("5\0" "0", 3);
    QTest::addRow("SeqEdit: controls and high bytes")
        << "SeqEdit" << QByteArray("\x01\x0A\x0D\x7F\x80\xA0\xFF" "A")
        << QByteArray("\x01\x0A\x0D\x7F\x80\xA0\xFF" "A");
    QTest::addRow("SeqEdit: letters upper-cased")
        << "SeqEdit" << QByteArray("a\xE9\xDF\xFF\xB5\xF7\xFEt") << QByteArray("A\xC9\xDF\xFF\xB5\xF7\xDET");
  }
  // clang-format on
  void keepsBytesInFields() {
    QFETCH(QString, field);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    Latin1LineEdit* edit = FieldNamed(field);
    edit->SetText(bytes.toStdString());
    QCOMPARE(QByteArray::fromStdString(edit->Text()), expected);
  }

  void analysesFieldBytes() {
    Form().SeqEdit->SetText(std::string("AC\xE9\x01GT"));
    Click(Form().BitBtn2);
    QCOMPARE(w_.state->Sequence, std::string("AC\xC9\x01GT"));
    QCOMPARE(Form().LengthLabel->text(), QStringLiteral("6"));
  }

  // ---- The full calculation --------------------------------------------------

  // Every way of running "Calculate" from the keyboard or the mouse.
  // clang-format off
  void calculates_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int none = Qt::NoModifier;
    QTest::addRow("click on Calculate") << "BitBtn2" << 0 << none;
    QTest::addRow("Space on Calculate") << "BitBtn2" << int(Qt::Key_Space) << none;
    QTest::addRow("Return in SeqEdit") << "SeqEdit" << int(Qt::Key_Return) << none;
    QTest::addRow("keypad Enter in SeqEdit") << "SeqEdit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::addRow("Return in Conc2Edit") << "Conc2Edit" << int(Qt::Key_Return) << none;
    QTest::addRow("Return in Conc3Edit") << "Conc3Edit" << int(Qt::Key_Return) << none;
    QTest::addRow("Return in NaConcEdit") << "NaConcEdit" << int(Qt::Key_Return) << none;
    QTest::addRow("Return in ODEdit") << "ODEdit" << int(Qt::Key_Return) << none;
    QTest::addRow("Return in read-only CompSeqEdit") << "CompSeqEdit" << int(Qt::Key_Return) << none;
    QTest::addRow("Return on 5' check box") << "Phosph5CheckBox" << int(Qt::Key_Return) << none;
    QTest::addRow("Return on 3' check box") << "Phosph3CheckBox" << int(Qt::Key_Return) << none;
    QTest::addRow("Return on Calculate") << "BitBtn2" << int(Qt::Key_Return) << none;
  }
  // clang-format on
  void calculates() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Type(Form().SeqEdit, kSample.toLower());
    // A value typed into a row field and not applied is replaced.
    Retype(Form().Conc2Edit, "7");
    Retype(Form().Conc3Edit, "8");
    QWidget* target = ControlNamed(control);
    target->setFocus();
    const QMap<QString, QString> before = Shown(Form());
    if (key == 0) {
      Click(qobject_cast<QAbstractButton*>(target));
    } else {
      Press(target, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    }
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Shown(Form()), With(before, SampleResults()));
  }

  // Keys that do not run "Calculate".
  // clang-format off
  void ignoresOtherKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Shift+Return in SeqEdit") << "SeqEdit" << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::addRow("Ctrl+Return in SeqEdit") << "SeqEdit" << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::addRow("Alt+Return in ODEdit") << "ODEdit" << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::addRow("Escape in SeqEdit") << "SeqEdit" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::addRow("Escape on Calculate") << "BitBtn2" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::addRow("Escape on Close") << "BitBtn1" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::addRow("Escape on 3' check box") << "Phosph3CheckBox" << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }
  // clang-format on
  void ignoresOtherKeys() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Type(Form().SeqEdit, kSample);
    QWidget* target = ControlNamed(control);
    target->setFocus();
    const QMap<QString, QString> before = Shown(Form());
    Press(target, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(Shown(Form()), before);
    QVERIFY(Form().isVisible());
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // What a full calculation shows, for sequences and flags of note.
  // clang-format off
  void showsResults_data() {
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("results");
    QTest::addRow("ACGT") << "ACGT"
                          << QStringList{"CompSeqEdit=TGCA", "RevCompSeqEdit=ACGT", "LengthLabel=4",
                                         "GCcontentLabel=50", "MolecularWeightLabel=1235.8", "BasicTmLabel=12",
                                         "SaltAdjustedTmLabel=-45", "Conc2Edit=23.148", "Conc3Edit=28.606"};
    QTest::addRow("ACXGT") << "ACXGT"
                           << QStringList{"CompSeqEdit=TGCA", "LengthLabel=5", "ALabel=1", "CLabel=1", "GLabel=1",
                                          "TLabel=1", "GCcontentLabel=40", "MolecularWeightLabel=1235.8"};
    QTest::addRow("ACG") << "ACG" << QStringList{"GCcontentLabel=66.7", "MolecularWeightLabel=931.6"};
    QTest::addRow("AAAAAAC") << "AAAAAAC" << QStringList{"GCcontentLabel=14.3"};
    QTest::addRow("13 A") << QString(13, 'A') << QStringList{"BasicTmLabel=26"};
    QTest::addRow("14 A") << QString(14, 'A') << QStringList{"BasicTmLabel=17"};
    QTest::addRow("AAAAAAACC") << "AAAAAAACC"
                               << QStringList{"MolecularWeightLabel=2770.83", "Conc3Edit=22.638"};
    QTest::addRow("35 A") << QString(35, 'A') << QStringList{"MolecularWeightLabel=10962.3"};
    QTest::addRow("75 A") << QString(75, 'A') << QStringList{"MolecularWeightLabel=23490.8"};
  }
  // clang-format on
  void showsResults() {
    QFETCH(QString, sequence);
    QFETCH(QStringList, results);
    Calculate(sequence);
    const QMap<QString, QString> shown = Shown(Form());
    const QMap<QString, QString> expected = Changes(results);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      QCOMPARE(it.key() + "=" + shown.value(it.key()), it.key() + "=" + it.value());
    }
  }

  // ---- The check boxes -------------------------------------------------------

  // clang-format off
  void checkBoxesRecalculate_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<bool>("phosphate5");
    QTest::addColumn<bool>("phosphate3");
    QTest::addRow("click on 5'") << "Phosph5CheckBox" << "click" << "1315.8" << true << true;
    QTest::addRow("click on 3'") << "Phosph3CheckBox" << "click" << "1155.8" << false << false;
    QTest::addRow("Space on 5'") << "Phosph5CheckBox" << "space" << "1315.8" << true << true;
    QTest::addRow("Space on 3'") << "Phosph3CheckBox" << "space" << "1155.8" << false << false;
    QTest::addRow("program ticks 5'") << "Phosph5CheckBox" << "program" << "1315.8" << true << true;
    QTest::addRow("program clears 3'") << "Phosph3CheckBox" << "program" << "1155.8" << false << false;
  }
  // clang-format on
  void checkBoxesRecalculate() {
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, weight);
    QFETCH(bool, phosphate5);
    QFETCH(bool, phosphate3);
    // Typed but not calculated: the box's click analyses the field's text.
    Type(Form().SeqEdit, "ACGT");
    auto* checkBox = qobject_cast<QCheckBox*>(ButtonNamed(box));
    if (how == "click") {
      Click(checkBox);
    } else if (how == "space") {
      checkBox->setFocus();
      Press(checkBox, Qt::Key_Space);
    } else {
      checkBox->setChecked(!checkBox->isChecked());
    }
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Form().MolecularWeightLabel->text(), weight);
    QCOMPARE(Form().LengthLabel->text(), QStringLiteral("4"));
    QCOMPARE(w_.state->Phosph5, phosphate5);
    QCOMPARE(w_.state->Phosph3, phosphate3);
    QCOMPARE(Form().Phosph5CheckBox->isChecked(), phosphate5);
    QCOMPARE(Form().Phosph3CheckBox->isChecked(), phosphate3);
  }

  void checkBoxWithoutSequenceFailsAndStaysToggled() {
    Click(Form().Phosph3CheckBox);
    QCOMPARE(w_.errors->texts, QStringList{"Invalid floating point operation."});
    QVERIFY(!Form().Phosph3CheckBox->isChecked());
    QVERIFY(!w_.state->Phosph3);
    Click(Form().Phosph3CheckBox);
    QCOMPARE(w_.errors->texts, QStringList(2, "Invalid floating point operation."));
    QVERIFY(Form().Phosph3CheckBox->isChecked());
    QVERIFY(w_.state->Phosph3);
    QCOMPARE(Form().LengthLabel->text(), QString());
  }

  void settingSameCheckStateRunsNothing() {
    Form().Phosph3CheckBox->setChecked(true);
    Form().Phosph5CheckBox->setChecked(false);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Form().LengthLabel->text(), QString());
  }

  // ---- Calculate Tm and the concentration rows --------------------------------

  void calculateTmBeforeAnyCalculation() {
    Type(Form().SeqEdit, "ACGT");  // typed, not analysed
    Retype(Form().NaConcEdit, "60");
    const QMap<QString, QString> before = Shown(Form());
    Click(Form().Button1);
    QCOMPARE(w_.errors->texts, QStringList{"Invalid floating point operation."});
    QCOMPARE(Shown(Form()), before);
    QCOMPARE(Value(w_.state->NaConc), 60.0);
  }

  // clang-format off
  void calculateTmAfterCalculation_data() {
    QTest::addColumn<QString>("naText");
    QTest::addColumn<QString>("saltTm");
    QTest::addRow("1000") << "1000" << "77";
    QTest::addRow("50") << "50" << "55";
    QTest::addRow("0.5") << "0.5" << "22";
  }
  // clang-format on
  void calculateTmAfterCalculation() {
    QFETCH(QString, naText);
    QFETCH(QString, saltTm);
    Calculate(kSample);
    // The field is edited but not analysed: the last analysis counts.
    Retype(Form().SeqEdit, "A");
    Retype(Form().NaConcEdit, naText);
    const QMap<QString, QString> before = Shown(Form());
    Click(Form().Button1);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Shown(Form()), With(before, {{"SaltAdjustedTmLabel", saltTm}}));
  }

  // clang-format off
  void rowButtonsBeforeAnyCalculation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("error");
    QTest::addRow("Conc2Button") << "Conc2Button" << QStringList{"ODEdit=0", "Conc3Edit=0"} << "";
    QTest::addRow("Button2") << "Button2" << QStringList{} << "Invalid floating point operation.";
  }
  // clang-format on
  void rowButtonsBeforeAnyCalculation() {
    QFETCH(QString, button);
    QFETCH(QStringList, changes);
    QFETCH(QString, error);
    Retype(Form().Conc2Edit, "5");
    Retype(Form().Conc3Edit, "5");
    const QMap<QString, QString> before = Shown(Form());
    Click(ButtonNamed(button));
    QCOMPARE(w_.errors->texts, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Shown(Form()), With(before, Changes(changes)));
    if (button == "Button2") {
      QCOMPARE(Value(w_.state->Conc3), 5.0);
    }
  }

  // clang-format off
  void rowButtonsAfterCalculation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes");
    QTest::addRow("pmol/mkl 9.2593") << "Conc2Button" << "Conc2Edit" << "9.2593"
                                     << QStringList{"ODEdit=2", "Conc3Edit=57.213"};
    QTest::addRow("pmol/mkl 4.6296") << "Conc2Button" << "Conc2Edit" << "4.6296"
                                     << QStringList{"ODEdit=0.99999", "Conc3Edit=28.606"};
    QTest::addRow("pmol/mkl -1") << "Conc2Button" << "Conc2Edit" << "-1"
                                 << QStringList{"ODEdit=-0.216", "Conc3Edit=-6.179"};
    QTest::addRow("mkg/ml 57.213") << "Button2" << "Conc3Edit" << "57.213"
                                   << QStringList{"ODEdit=2", "Conc2Edit=9.2593"};
    QTest::addRow("mkg/ml 0") << "Button2" << "Conc3Edit" << "0" << QStringList{"ODEdit=0", "Conc2Edit=0"};
  }
  // clang-format on
  void rowButtonsAfterCalculation() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, changes);
    Calculate(kSample);
    Retype(FieldNamed(field), text);
    const QMap<QString, QString> before = Shown(Form());
    Click(ButtonNamed(button));
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Shown(Form()), With(before, Changes(changes)));
  }

  void fullCalculationContinuesFromRoundedOD() {
    Calculate(kSample);
    Retype(Form().Conc2Edit, "9.2593");
    Click(Form().Conc2Button);
    QCOMPARE(Form().ODEdit->text(), QStringLiteral("2"));
    QVERIFY(Value(w_.state->OD) > 2.000008);  // 9.2593 * 0.216, shown rounded
    Click(Form().BitBtn2);
    QCOMPARE(Value(w_.state->OD), 2.0);
    QCOMPARE(Form().Conc2Edit->text(), QStringLiteral("9.2593"));
    QCOMPARE(Form().Conc3Edit->text(), QStringLiteral("57.213"));
  }

  // Enter on a focused push button clicks that button, not "Calculate".
  // clang-format off
  void enterClicksFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("visible");
    QTest::addRow("Conc2Button") << "Conc2Button" << QStringList{"ODEdit=0", "Conc3Edit=0"} << "" << true;
    QTest::addRow("Button2") << "Button2" << QStringList{} << "Invalid floating point operation." << true;
    QTest::addRow("Button1") << "Button1" << QStringList{} << "Invalid floating point operation." << true;
    QTest::addRow("BitBtn2") << "BitBtn2"
                             << QStringList{"CompSeqEdit=TGCA", "RevCompSeqEdit=ACGT", "LengthLabel=4",
                                            "ALabel=1", "CLabel=1", "GLabel=1", "TLabel=1", "GCcontentLabel=50",
                                            "MolecularWeightLabel=1235.8", "BasicTmLabel=12",
                                            "SaltAdjustedTmLabel=-45", "Conc2Edit=23.148", "Conc3Edit=28.606"}
                             << "" << true;
    QTest::addRow("BitBtn1") << "BitBtn1" << QStringList{} << "" << false;
  }
  // clang-format on
  void enterClicksFocusedButton() {
    QFETCH(QString, button);
    QFETCH(QStringList, changes);
    QFETCH(QString, error);
    QFETCH(bool, visible);
    Type(Form().SeqEdit, "ACGT");  // typed, not analysed
    Retype(Form().Conc2Edit, "5");
    Retype(Form().Conc3Edit, "5");
    QAbstractButton* target = ButtonNamed(button);
    target->setFocus();
    const QMap<QString, QString> before = Shown(Form());
    Press(target, Qt::Key_Return);
    QCOMPARE(w_.errors->texts, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Shown(Form()), With(before, Changes(changes)));
    QCOMPARE(Form().isVisible(), visible);
  }

  // ---- Failures ---------------------------------------------------------------

  // After a successful calculation of `first`, the fields are set as the row
  // says and `action` runs: the error box shows `message`, titled with the
  // application's title, and the window shows what it showed before except
  // for `changes`.
  // clang-format off
  void showsFailures_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changes");
    const QString calc = QStringLiteral("BitBtn2");
    const QString tm = QStringLiteral("Button1");
    const QString row2 = QStringLiteral("Conc2Button");
    const QString row3 = QStringLiteral("Button2");
    const QString box5 = QStringLiteral("Phosph5CheckBox");
    const QString invalidOp = QStringLiteral("Invalid floating point operation.");
    QTest::addRow("Calculate with empty SeqEdit") << kSample << QStringList{"SeqEdit="} << calc << invalidOp
                                                  << QStringList{};
    QTest::addRow("Calculate with Na+ abc") << kSample << QStringList{"NaConcEdit=abc"} << calc
                                            << "'abc' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with empty Na+") << kSample << QStringList{"NaConcEdit="} << calc
                                              << "'' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with Na+ ' 5 5 '") << kSample << QStringList{"NaConcEdit= 5 5 "} << calc
                                                << "' 5 5 ' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with Na+ 1,5") << kSample << QStringList{"NaConcEdit=1,5"} << calc
                                            << "'1,5' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with Na+ 0") << kSample << QStringList{"NaConcEdit=0"} << calc
                                          << "Floating point division by zero." << QStringList{};
    QTest::addRow("Calculate with Na+ -5") << kSample << QStringList{"NaConcEdit=-5"} << calc << invalidOp
                                           << QStringList{};
    QTest::addRow("Calculate with Na+ 1e-40") << kSample << QStringList{"NaConcEdit=1e-40"} << calc
                                              << "Floating point division by zero." << QStringList{};
    QTest::addRow("Calculate with Na+ 1e39") << kSample << QStringList{"NaConcEdit=1e39"} << calc
                                             << "Floating point overflow." << QStringList{};
    QTest::addRow("Calculate with OD x") << kSample << QStringList{"ODEdit=x"} << calc
                                         << "'x' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with typed euro in OD") << kSample << QStringList{"ODEdit=1\u20ac"} << calc
                                                     << "'1?' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate with typed e acute in OD")
        << kSample << QStringList{QString::fromUtf8("ODEdit=1é")} << calc
        << QString::fromUtf8("'1é' is not a valid floating point value.") << QStringList{};
    QTest::addRow("Calculate with new sequence and OD x") << kSample << QStringList{"SeqEdit=ACG", "ODEdit=x"}
                                                          << calc << "'x' is not a valid floating point value."
                                                          << QStringList{};
    QTest::addRow("Calculate Tm with Na+ abc") << kSample << QStringList{"NaConcEdit=abc"} << tm
                                               << "'abc' is not a valid floating point value." << QStringList{};
    QTest::addRow("Calculate Tm with Na+ 0") << kSample << QStringList{"NaConcEdit=0"} << tm
                                             << "Floating point division by zero." << QStringList{};
    QTest::addRow("Calculate Tm with Na+ -1") << kSample << QStringList{"NaConcEdit=-1"} << tm << invalidOp
                                              << QStringList{};
    QTest::addRow("pmol/mkl row with abc") << kSample << QStringList{"Conc2Edit=abc"} << row2
                                           << "'abc' is not a valid floating point value." << QStringList{};
    QTest::addRow("pmol/mkl row with empty text") << kSample << QStringList{"Conc2Edit="} << row2
                                                  << "'' is not a valid floating point value." << QStringList{};
    QTest::addRow("pmol/mkl row with 5e37") << kSample << QStringList{"Conc2Edit=5e37"} << row2
                                            << "Floating point overflow." << QStringList{"ODEdit=1.08E37"};
    QTest::addRow("pmol/mkl row with 1e39") << kSample << QStringList{"Conc2Edit=1e39"} << row2
                                            << "Floating point overflow." << QStringList{};
    QTest::addRow("mkg/ml row with abc") << kSample << QStringList{"Conc3Edit=abc"} << row3
                                         << "'abc' is not a valid floating point value." << QStringList{};
    QTest::addRow("mkg/ml row with 1.6e38 after A") << "A" << QStringList{"Conc3Edit=1.6e38"} << row3
                                                    << "Floating point overflow." << QStringList{"ODEdit=7.8669E36"};
    QTest::addRow("5' box with Na+ abc") << kSample << QStringList{"NaConcEdit=abc"} << box5
                                         << "'abc' is not a valid floating point value."
                                         << QStringList{"Phosph5CheckBox=checked"};
    QTest::addRow("5' box with empty SeqEdit") << kSample << QStringList{"SeqEdit="} << box5 << invalidOp
                                               << QStringList{"Phosph5CheckBox=checked"};
  }
  // clang-format on
  void showsFailures() {
    QFETCH(QString, first);
    QFETCH(QStringList, fields);
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QStringList, changes);
    Calculate(first);
    const QMap<QString, QString> edits = Changes(fields);
    for (auto it = edits.begin(); it != edits.end(); ++it) {
      Retype(FieldNamed(it.key()), it.value());
    }
    const QMap<QString, QString> before = Shown(Form());
    Click(ButtonNamed(action));
    QCOMPARE(w_.errors->texts, QStringList{message});
    QCOMPARE(w_.errors->titles, QStringList{kTitle});
    QCOMPARE(Shown(Form()), With(before, Changes(changes)));
    // The window goes on taking input.
    QVERIFY(Form().isVisible());
    w_.errors->texts.clear();
    Retype(Form().NaConcEdit, "50");
    Retype(Form().ODEdit, "1");
    Calculate(first);
  }

  void failedCalculationKeepsStoredSteps() {
    Calculate(kSample);
    Retype(Form().SeqEdit, "ACG");
    Retype(Form().NaConcEdit, "1000");
    Retype(Form().ODEdit, "x");
    Click(Form().BitBtn2);
    QCOMPARE(w_.errors->texts, QStringList{"'x' is not a valid floating point value."});
    // The window still shows the previous results, the state holds the new steps.
    QCOMPARE(Form().LengthLabel->text(), QStringLiteral("20"));
    QCOMPARE(w_.state->SeqLength, 3);
    QCOMPARE(Value(w_.state->NaConc), 1000.0);
  }

  // ---- Closing ----------------------------------------------------------------

  // clang-format off
  void closes_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("Close button") << "button";
    QTest::addRow("Alt+C") << "alt-c";
    QTest::addRow("Exit menu item") << "exit";
    QTest::addRow("window's close box") << "close-box";
  }
  // clang-format on
  void closes() {
    QFETCH(QString, how);
    Calculate(kSample);
    // Closing the window ends the message loop: exec() returns.
    QTimer::singleShot(0, this, [this, how] {
      if (how == "button") {
        Click(Form().BitBtn1);
      } else if (how == "alt-c") {
        Press(Form().SeqEdit, Qt::Key_C, Qt::AltModifier);
      } else if (how == "exit") {
        Form().Exit1->trigger();
      } else {
        Form().windowHandle()->close();
      }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    giveUp.stop();
    QVERIFY(!Form().isVisible());
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // ---- The decimal separator ----------------------------------------------------

  // clang-format off
  void usesLocaleDecimalSeparator_data() {
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("conc2");
    QTest::addRow("comma locale, OD 1,5") << "," << "1,5" << "6,9444";
    QTest::addRow("full stop locale, OD 1.5") << "." << "1.5" << "6.9444";
    QTest::addRow("Arabic separator, OD 1.5") << QString::fromUtf8("\u066B") << "1.5" << "6.9444";
    QTest::addRow("unreadable, OD 1.5") << "" << "1.5" << "6.9444";
  }
  // clang-format on
  void usesLocaleDecimalSeparator() {
    QFETCH(QString, decimalPoint);
    QFETCH(QString, od);
    QFETCH(QString, conc2);
    decimalPoint_ = decimalPoint;
    Start();
    QCOMPARE(Form().NaConcEdit->text(), QStringLiteral("50"));
    QCOMPARE(Form().ODEdit->text(), QStringLiteral("1"));
    Retype(Form().ODEdit, od);
    Calculate(kSample);
    QCOMPARE(Form().Conc2Edit->text(), conc2);
  }

  void rereadsSeparatorWhenLocaleChanges() {
    Type(Form().SeqEdit, kSample);
    decimalPoint_ = QStringLiteral(",");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(Form().DecimalSeparator(), ',');
    Retype(Form().ODEdit, "1.5");
    Click(Form().BitBtn2);
    QCOMPARE(w_.errors->texts, QStringList{"'1.5' is not a valid floating point value."});
    Retype(Form().ODEdit, "1,5");
    Click(Form().BitBtn2);
    QCOMPARE(w_.errors->texts.size(), 1);
    QCOMPARE(Form().Conc2Edit->text(), QStringLiteral("6,9444"));
  }
};

}  // namespace tarsevo::ui

QTEST_MAIN(tarsevo::ui::WindowTest)
#include "window_test.moc"
