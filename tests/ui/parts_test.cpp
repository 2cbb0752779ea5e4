// The window's small parts on their own: the 8-bit text rule, the decimal
// separator, the application title, the placement, the handler boundary and
// the self-sizing label.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/calc_error.h"
#include "ui/application_title.h"
#include "ui/auto_size_label.h"
#include "ui/decimal_separator.h"
#include "ui/event_boundary.h"
#include "ui/fonts.h"
#include "ui/latin1_text.h"
#include "ui/window_placement.h"

namespace tarsevo::ui {
namespace {

class RecordingPresenter final : public ErrorPresenter {
 public:
  void ShowError(QWidget* /*parent*/, const QString& title, const QString& text) override {
    shown.append(title + QStringLiteral(" | ") + text);
  }
  QStringList shown;
};

}  // namespace

class PartsTest : public QObject {
  Q_OBJECT

 private slots:
  // clang-format off
  void entersLatin1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("letterCase");
    QTest::addColumn<QString>("expected");
    const int asEntered = static_cast<int>(LetterCase::kAsEntered);
    const int upper = static_cast<int>(LetterCase::kUpper);
    QTest::addRow("acgt as entered") << QStringLiteral("acgt") << asEntered << QStringLiteral("acgt");
    QTest::addRow("acgt upper") << QStringLiteral("acgt") << upper << QStringLiteral("ACGT");
    QTest::addRow("a-z upper") << QStringLiteral("abcdefghijklmnopqrstuvwxyz") << upper
                               << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::addRow("digits and signs upper") << QStringLiteral("0-9 +.,;[]{}~") << upper
                                            << QStringLiteral("0-9 +.,;[]{}~");
    QTest::addRow("Latin-1 letters upper") << QString::fromUtf8("àéîõüýþ") << upper
                                           << QString::fromUtf8("ÀÉÎÕÜÝÞ");
    QTest::addRow("sharp s, y diaeresis, micro, division stay")
        << QString::fromUtf8("ßÿµ÷") << upper << QString::fromUtf8("ßÿµ÷");
    QTest::addRow("Latin-1 as entered") << QString::fromUtf8("é") << asEntered << QString::fromUtf8("é");
    QTest::addRow("euro becomes ?") << QString::fromUtf8("1€") << asEntered << QStringLiteral("1?");
    QTest::addRow("Cyrillic becomes ?") << QString::fromUtf8("aЖb") << upper << QStringLiteral("A?B");
    QTest::addRow("emoji becomes one ?") << QString::fromUtf8("a\U0001F600c") << upper << QStringLiteral("A?C");
    QTest::addRow("controls stay") << QStringLiteral("\x01\n\x7f") << upper << QStringLiteral("\x01\n\x7f");
  }
  // clang-format on
  void entersLatin1() {
    QFETCH(QString, text);
    QFETCH(int, letterCase);
    QFETCH(QString, expected);
    QCOMPARE(EnterLatin1(text, static_cast<LetterCase>(letterCase)), expected);
  }

  // clang-format off
  void mapsCaretAcrossSurrogatePairs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addRow("plain text") << QStringLiteral("abc") << 2 << 2;
    QTest::addRow("after a pair") << QString::fromUtf8("a\U0001F600b") << 3 << 2;
    QTest::addRow("end after a pair") << QString::fromUtf8("a\U0001F600b") << 4 << 3;
    QTest::addRow("before a pair") << QString::fromUtf8("a\U0001F600b") << 1 << 1;
  }
  // clang-format on
  void mapsCaretAcrossSurrogatePairs() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(EnteredIndex(text, index), expected);
  }

  void keepsEveryByte() {
    std::string all;
    for (int byte = 0; byte <= 0xFF; ++byte) {
      all += static_cast<char>(byte);
    }
    QCOMPARE(FromLatin1(all).size(), 256);
    QCOMPARE(ToLatin1(FromLatin1(all)), all);
  }

  // clang-format off
  void readsDecimalSeparator_data() {
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<char>("expected");
    QTest::addRow("full stop") << QStringLiteral(".") << '.';
    QTest::addRow("comma") << QStringLiteral(",") << ',';
    QTest::addRow("comma and more") << QStringLiteral(",x") << ',';
    QTest::addRow("middle dot") << QString::fromUtf8("·") << '\xB7';
    QTest::addRow("empty") << QString() << '.';
    QTest::addRow("Arabic decimal separator") << QString::fromUtf8("\u066B") << '.';
    QTest::addRow("NUL") << QString(QChar(0)) << '.';
  }
  // clang-format on
  void readsDecimalSeparator() {
    QFETCH(QString, decimalPoint);
    QFETCH(char, expected);
    QCOMPARE(DecimalSeparatorFrom(decimalPoint), expected);
  }

  // clang-format off
  void derivesApplicationTitle_data() {
    QTest::addColumn<QString>("expected");
    QTest::addRow("/usr/bin/tarsevo") << QStringLiteral("tarsevo");
    QTest::addRow("/opt/TARSEVO.EXE") << QStringLiteral("Tarsevo");
    QTest::addRow("/x/Tarsevo.v1.bin") << QStringLiteral("Tarsevo");
    QTest::addRow("/x/MyOligoTool") << QStringLiteral("Myoligotool");
    QTest::addRow("/x/ÉTUDE") << QString::fromUtf8("Étude");
    QTest::addRow("/x/.hidden") << QString();
    QTest::addRow("tarsevo") << QStringLiteral("tarsevo");
  }
  // clang-format on
  void derivesApplicationTitle() {
    QFETCH(QString, expected);
    QCOMPARE(ApplicationTitle(QString::fromUtf8(QTest::currentDataTag())), expected);
  }

  // clang-format off
  void centresWindow_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    QTest::addRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(700, 460) << QPoint(610, 310);
    QTest::addRow("odd differences halve toward zero") << QRect(0, 0, 1921, 1081) << QSize(700, 460)
                                                       << QPoint(610, 310);
    QTest::addRow("narrower screen") << QRect(0, 0, 640, 480) << QSize(700, 460) << QPoint(0, 10);
    QTest::addRow("smaller screen") << QRect(0, 0, 600, 400) << QSize(700, 460) << QPoint(0, 0);
    QTest::addRow("second screen") << QRect(1920, 0, 1280, 1024) << QSize(700, 460) << QPoint(2210, 282);
  }
  // clang-format on
  void centresWindow() {
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredTopLeft(screen, window), expected);
  }

  // What the boundary shows, for handlers that fail in different places.
  // clang-format off
  void showsFailuresOnce_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("steps");
    const QString title = QStringLiteral("Title | ");
    QTest::addRow("nothing fails") << "none" << QStringList{} << QStringList{"outer", "nested", "after"};
    QTest::addRow("outer fails") << "outer" << QStringList{title + "Floating point overflow."}
                                 << QStringList{"outer"};
    QTest::addRow("nested fails, outer stops") << "nested" << QStringList{title + "Invalid numeric input."}
                                               << QStringList{"outer", "nested"};
    QTest::addRow("nested fails, outer goes on") << "nested-ignored"
                                                 << QStringList{title + "Invalid numeric input."}
                                                 << QStringList{"outer", "nested", "after"};
    QTest::addRow("no full stop after a parenthesis") << "parenthesis" << QStringList{title + "(x)"}
                                                      << QStringList{"outer"};
    QTest::addRow("not a std::exception") << "unknown" << QStringList{title + "Unknown error."}
                                          << QStringList{"outer"};
  }
  // clang-format on
  void showsFailuresOnce() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, steps);
    RecordingPresenter presenter;
    EventBoundary events(presenter, QStringLiteral("Title"), nullptr);
    QStringList ran;
    events.Run([&] {
      ran << "outer";
      if (scenario == "outer") {
        throw CalcError(Fault::kOverflow, "Floating point overflow");
      }
      if (scenario == "parenthesis") {
        throw std::runtime_error("(x)");
      }
      if (scenario == "unknown") {
        throw 42;
      }
      // A change the outer handler makes, running a nested handler.
      events.Run([&] {
        ran << "nested";
        if (scenario.startsWith("nested")) {
          throw std::runtime_error("Invalid numeric input");
        }
      });
      if (scenario != "nested-ignored") {
        events.RethrowNested();
      }
      ran << "after";
    });
    QCOMPARE(ran, steps);
    QCOMPARE(presenter.shown, shown);
  }

  // The real error box: modal, stop icon, one OK button, plain text.
  void messageBoxShowsFailure() {
    QString seen;
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        seen = QStringLiteral("no modal box");
        return;
      }
      seen = QStringList{box->windowTitle(),
                         box->text(),
                         QString::number(box->icon()),
                         QString::number(box->buttons().size()),
                         QString::number(box->standardButtons()),
                         QString::number(box->textFormat()),
                         QString::number(box->windowModality())}
                 .join(QStringLiteral(" | "));
      box->button(QMessageBox::Ok)->click();
    });
    MessageBoxPresenter presenter;
    presenter.ShowError(nullptr, QStringLiteral("tarsevo"),
                        QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    QCOMPARE(seen, QStringList({"tarsevo", "'<b>1</b>' is not a valid floating point value.",
                                QString::number(QMessageBox::Critical), "1", QString::number(QMessageBox::Ok),
                                QString::number(Qt::PlainText), QString::number(Qt::ApplicationModal)})
                       .join(QStringLiteral(" | ")));
  }

  void labelSizesToCaption() {
    AutoSizeLabel label(nullptr, "", WindowFont(11));
    label.move(10, 20);
    const int emptyWidth = label.width();
    label.SetCaption("1234.56");
    QVERIFY(label.width() > emptyWidth + 20);
    QCOMPARE(label.pos(), QPoint(10, 20));
    QCOMPARE(label.Caption(), std::string("1234.56"));
    label.SetCaption("7");
    QVERIFY(label.width() < 15);
  }

  // clang-format off
  void labelFitsBlanksToWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addRow("GC content         %% ") << 114;
    QTest::addRow("Na+ concentration                  mM") << 197;
    QTest::addRow("Concentration                     OD/ml") << 200;
    QTest::addRow("Melting Temperature (T  ) Calculations ") << 222;
  }
  // clang-format on
  void labelFitsBlanksToWidth() {
    QFETCH(int, width);
    AutoSizeLabel label(nullptr, QTest::currentDataTag(), WindowFont(11, FontStyle::kBold));
    label.FitBlanksToWidth(width);
    QVERIFY2(qAbs(label.width() - width) <= 1, qPrintable(QString::number(label.width())));
    QCOMPARE(label.Caption(), std::string(QTest::currentDataTag()));
  }
};

}  // namespace tarsevo::ui

QTEST_MAIN(tarsevo::ui::PartsTest)
#include "parts_test.moc"
