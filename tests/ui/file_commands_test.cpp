// "Open" and "Save" in the File menu, chosen with the mouse, with the file
// dialogs answered from a script (the file and type a person would choose).
// Each test function gets a freshly started window and an empty folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/calc_state.h"
#include "ui/auto_size_label.h"
#include "ui/latin1_line_edit.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"
#include "window_test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarsevo::ui {
namespace {

// The error box's title the window under test is given (the program passes
// the title made from its file name, see application_title.h).
const QString kTitle = QStringLiteral("Tarsevofilecommandstest");

const QString kSample = QStringLiteral("ACGTACGTACGTACGTACGT");

// In expected changes, stands for the full name of the file the test opened.
const QString kOpenedFile = QStringLiteral("<file>");

// What a file holds, written so that a row's name shows it: "A\r\n\x1A".
QString Escaped(const QByteArray& bytes) {
  QString text;
  for (const char byte : bytes) {
    if (byte == '\r') {
      text += QStringLiteral("\\r");
    } else if (byte == '\n') {
      text += QStringLiteral("\\n");
    } else if (static_cast<unsigned char>(byte) < 0x20) {
      text += QStringLiteral("\\x") +
              QStringLiteral("%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
    } else {
      text += QLatin1Char(byte);
    }
  }
  return text.isEmpty() ? QStringLiteral("(empty)") : text;
}

QString TypeName(int type) {
  return type == kKestranFileType ? QStringLiteral("KESTRAN File") : QStringLiteral("Tarsevo File");
}

// A row named by its inputs: the file's name and bytes and the file type chosen.
QTestData& FileRow(const QString& fileName, const QByteArray& bytes, int type) {
  return QTest::newRow(qPrintable(QStringLiteral("%1 = %2 as %3").arg(fileName, Escaped(bytes), TypeName(type))));
}

// `before` with the entries of `changes` ("Name=value") replaced.
QMap<QString, QString> With(QMap<QString, QString> before, const QStringList& changes) {
  for (const QString& change : changes) {
    const qsizetype equals = change.indexOf('=');
    before.insert(change.left(equals), change.mid(equals + 1));
  }
  return before;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names in a folder, sorted: what a save left there.
QStringList Listing(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool RunsAsAdministrator() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() == 0;
#endif
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private:
  TForm1& Form() { return *w_.form; }

  void Start() {
    StartTestWindow(w_, kTitle, [] { return QStringLiteral("."); });
    QVERIFY(QTest::qWaitForWindowActive(w_.form.get()));
  }

  // Pastes a sequence over the field's text and presses "Calculate"; nothing may fail.
  void Calculate(const QString& sequence) {
    Form().SeqEdit->selectAll();
    Paste(Form().SeqEdit, sequence);
    Click(Form().BitBtn2);
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // File > Open, choosing `fileName` with the file type `type`.
  void Open(const QString& fileName, int type) {
    w_.dialogs->Choose(fileName, type);
    ChooseMenuItem(Form(), Form().Open1);
  }

  // File > Save, choosing `fileName`.
  void Save(const QString& fileName) {
    w_.dialogs->Choose(fileName, 1);
    ChooseMenuItem(Form(), Form().Seve1);
  }

  // A full name in the test's folder.
  QString Path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  std::unique_ptr<QTemporaryDir> folder_;
  QString startFolder_;
  TestWindow w_;

 private slots:
  void initTestCase() {
    startFolder_ = QDir::currentPath();
    QuietOffscreenWarnings();
  }

  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    Start();
  }

  void cleanup() {
    w_.form.reset();
    QDir::setCurrent(startFolder_);
    folder_.reset();
  }

  // ---- Open ----------------------------------------------------------------------

  // Opening right after start: the field gets the filtered first line, the
  // boxes the flags (read only for "Tarsevo File"), and the window shows the
  // full calculation, exactly what "Calculate" then shows again.
  // clang-format off
  void opensFile_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("phosphate5");
    QTest::addColumn<bool>("phosphate3");
    QTest::addColumn<QString>("weight");
    const int tarsevo = kTarsevoFileType;
    const int kestran = kKestranFileType;
    const auto row = [](const char* name, const QByteArray& bytes, int type) -> QTestData& {
      return FileRow(QString::fromLatin1(name), bytes, type) << QString::fromLatin1(name) << bytes << type;
    };
    row("a.olg", "ACGT\r\n0\r\n1\r\n", tarsevo) << "ACGT" << false << true << "1235.8";
    row("a.olg", "ACGT\r\n1\r\n1\r\n", tarsevo) << "ACGT" << true << true << "1315.8";
    row("a.olg", "ACGT\r\n0\r\n0\r\n", tarsevo) << "ACGT" << false << false << "1155.8";
    row("a.olg", "ACGT\r\n$1\r\n+1\r\n", tarsevo) << "ACGT" << true << true << "1315.8";
    row("a.olg", "ACGT\r\n2\r\n-1\r\n", tarsevo) << "ACGT" << false << false << "1155.8";
    row("a.olg", "ACGT\r\n1 0\r\n0\r\n", tarsevo) << "ACGT" << true << false << "1235.8";
    row("a.olg", "ACGT\r\n\r\n  01\r\n0", tarsevo) << "ACGT" << true << false << "1235.8";
    row("a.olg", "ACGT\n1\n1\n", tarsevo) << "ACGT" << false << false << "1155.8";
    row("a.olg", "AC\x1AGT\r\n1\r\n1\r\n", tarsevo) << "AC" << false << false << "522.39";
    row("a.olg", "acgt\r\n1\r\n1\r\n", tarsevo) << "ACGT" << true << true << "1315.8";
    row("a.olg", "ACGT  \r\n0\r\n1\r\n", tarsevo) << "ACGT" << false << true << "1235.8";
    row("a.olg", "ACXGT\r\n0\r\n1\r\n", tarsevo) << "ACXGT" << false << true << "1235.8";
    row("no extension", "ACGT\r\n1\r\n1\r\n", tarsevo) << "ACGT" << true << true << "1315.8";
    row("b.crd", "ACGT\r\n1\r\n0\r\n", kestran) << "ACGT" << false << true << "1235.8";
    row("b.crd", "acgt xyz\r\nanything else", kestran) << "ACGT" << false << true << "1235.8";
    row("a.olg", "ACGT\r\n1\r\n0\r\n", kestran) << "ACGT" << false << true << "1235.8";
  }
  // clang-format on
  void opensFile() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(QString, sequence);
    QFETCH(bool, phosphate5);
    QFETCH(bool, phosphate3);
    QFETCH(QString, weight);
    QVERIFY(WriteBytes(Path(fileName), bytes));
    Open(Path(fileName), type);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Form().SeqEdit->text(), sequence);
    QCOMPARE(Form().FileNameLabel->text(), QDir::toNativeSeparators(Path(fileName)));
    QCOMPARE(Form().Phosph5CheckBox->isChecked(), phosphate5);
    QCOMPARE(Form().Phosph3CheckBox->isChecked(), phosphate3);
    QCOMPARE(w_.state->Phosph5, phosphate5);
    QCOMPARE(w_.state->Phosph3, phosphate3);
    QCOMPARE(Form().LengthLabel->text(), QString::number(sequence.size()));
    QCOMPARE(Form().MolecularWeightLabel->text(), weight);
    QCOMPARE(QString::fromLatin1(w_.state->Sequence), sequence);
    // As after one "Calculate".
    const QMap<QString, QString> opened = Shown(Form());
    Click(Form().BitBtn2);
    QCOMPARE(Shown(Form()), opened);
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // Flags that differ from both boxes: each box changes once and its click
  // handler has run the full calculation by the time the next step begins.
  // Both flags were stored while reading, so both runs compute what the
  // final calculation shows.
  void runsEachChangedBoxOnce() {
    Calculate(kSample);
    QVERIFY(WriteBytes(Path("a.olg"), "ACGT\r\n1\r\n0\r\n"));
    // Connected after the window's own handlers, so these see what they did.
    QStringList seen;
    const QObject watcher;
    connect(Form().Phosph5CheckBox, &QCheckBox::toggled, &watcher,
            [&] { seen << "5': " + Form().LengthLabel->text() + " " + Form().MolecularWeightLabel->text(); });
    connect(Form().Phosph3CheckBox, &QCheckBox::toggled, &watcher,
            [&] { seen << "3': " + Form().LengthLabel->text() + " " + Form().MolecularWeightLabel->text(); });
    Open(Path("a.olg"), kTarsevoFileType);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(seen, (QStringList{"5': 4 1235.8", "3': 4 1235.8"}));
    const QMap<QString, QString> opened = Shown(Form());
    QCOMPARE(opened.value("MolecularWeightLabel"), QStringLiteral("1235.8"));
    QCOMPARE(opened.value("CompSeqEdit"), QStringLiteral("TGCA"));
    Click(Form().BitBtn2);
    QCOMPARE(Shown(Form()), opened);
  }

  // A first line equal to the field's text sets off no entry filtering: the
  // field is not touched (the caret stays), the rest of "Open" runs.
  void sameTextSetsOffNoFiltering() {
    Calculate(kSample);
    Retype(Form().SeqEdit, "ACGT");
    Form().SeqEdit->setCursorPosition(1);
    QVERIFY(WriteBytes(Path("a.olg"), "ACGT\r\n0\r\n1\r\n"));
    QSignalSpy changes(Form().SeqEdit, &QLineEdit::textChanged);
    Open(Path("a.olg"), kTarsevoFileType);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(Form().SeqEdit->cursorPosition(), 1);
    QCOMPARE(Form().LengthLabel->text(), QStringLiteral("4"));
    QCOMPARE(Form().FileNameLabel->text(), QDir::toNativeSeparators(Path("a.olg")));
  }

  // After "Calculate" of kSample and the row's field edits, "Open" fails: the
  // error box shows the message once, and the window shows what it showed
  // before except for the row's changes; the flags are as listed.
  // clang-format off
  void stopsAtFailure_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("phosphate5");
    QTest::addColumn<bool>("phosphate3");
    const int tarsevo = kTarsevoFileType;
    const int kestran = kKestranFileType;
    const QString invalidOp = QStringLiteral("Invalid floating point operation.");
    const QString badNumber = QStringLiteral("Invalid numeric input.");
    const QString file = QStringLiteral("FileNameLabel=") + kOpenedFile;
    const auto row = [](const char* name, const QByteArray& bytes, int type) -> QTestData& {
      return FileRow(QString::fromLatin1(name), bytes, type) << QString::fromLatin1(name) << true << bytes << type;
    };
    const auto missing = [](const char* name, int type) -> QTestData& {
      const QString fileName = QString::fromLatin1(name);
      return QTest::newRow(qPrintable(QStringLiteral("%1 missing as %2").arg(fileName, TypeName(type))))
             << fileName << false << QByteArray() << type;
    };
    missing("missing.olg", tarsevo) << QStringList{} << "File not found." << QStringList{} << false << true;
    missing("no folder/a.olg", tarsevo) << QStringList{} << "Invalid filename." << QStringList{} << false << true;
    row("a.olg", "ACGT\r\nyes\r\n1\r\n", tarsevo) << QStringList{} << badNumber << QStringList{} << false << true;
    // Line 3 fails after the 5' flag was stored; the window, 5' box included, is unchanged.
    row("a.olg", "ACGT\r\n1\r\nTRUE\r\n", tarsevo) << QStringList{} << badNumber << QStringList{} << true << true;
    // Clearing the 3' box runs its handler on the empty field, which fails.
    row("a.olg", "", tarsevo) << QStringList{} << invalidOp << QStringList{"SeqEdit=", file, "Phosph3CheckBox=clear"}
                              << false << false;
    // The 5' box's handler fails; the 3' box is not set, its flag already is.
    row("a.olg", "\r\n1\r\n0\r\n", tarsevo) << QStringList{} << invalidOp
                                            << QStringList{"SeqEdit=", file, "Phosph5CheckBox=checked"} << true
                                            << false;
    // No box changes; the final calculation fails.
    row("a.crd", "", kestran) << QStringList{} << invalidOp << QStringList{"SeqEdit=", file} << false << true;
    row("a.olg", "ACGT\r\n1\r\n0\r\n", tarsevo) << QStringList{"NaConcEdit=abc"}
                                                << "'abc' is not a valid floating point value."
                                                << QStringList{"SeqEdit=ACGT", file, "Phosph5CheckBox=checked"}
                                                << true << false;
    row("a.crd", "ACGT", kestran) << QStringList{"ODEdit=x"} << "'x' is not a valid floating point value."
                                  << QStringList{"SeqEdit=ACGT", file} << false << true;
  }
  // clang-format on
  void stopsAtFailure() {
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(QStringList, changes);
    QFETCH(bool, phosphate5);
    QFETCH(bool, phosphate3);
    Calculate(kSample);
    for (const QString& field : fields) {
      const qsizetype equals = field.indexOf('=');
      Retype(Form().findChild<Latin1LineEdit*>(field.left(equals)), field.mid(equals + 1));
    }
    if (exists) {
      QVERIFY(WriteBytes(Path(fileName), bytes));
    }
    const QMap<QString, QString> before = Shown(Form());
    Open(Path(fileName), type);
    QCOMPARE(w_.errors->texts, QStringList{message});
    QCOMPARE(w_.errors->titles, QStringList{kTitle});
    changes.replaceInStrings(kOpenedFile, QDir::toNativeSeparators(Path(fileName)));
    QCOMPARE(Shown(Form()), With(before, changes));
    QCOMPARE(w_.state->Phosph5, phosphate5);
    QCOMPARE(w_.state->Phosph3, phosphate3);
    // The failure closed the file: it can be replaced.
    if (exists) {
      QVERIFY(WriteBytes(Path(fileName), "ACGT\r\n"));
    }
  }

  // Cancelling changes nothing, and the next showing still proposes the file
  // and type last accepted.
  void cancelChangesNothing() {
    QVERIFY(WriteBytes(Path("b.crd"), "ACGT\r\n"));
    Open(Path("b.crd"), kKestranFileType);
    QCOMPARE(w_.errors->texts, QStringList());
    const QMap<QString, QString> opened = Shown(Form());
    const bool phosphate5 = w_.state->Phosph5;
    const bool phosphate3 = w_.state->Phosph3;

    w_.dialogs->Cancel();
    ChooseMenuItem(Form(), Form().Open1);
    w_.dialogs->Cancel();
    ChooseMenuItem(Form(), Form().Seve1);
    ChooseMenuItem(Form(), Form().Open1);  // cancelled too: no choice left

    QCOMPARE(w_.dialogs->shown.size(), 4);
    QCOMPARE(Shown(Form()), opened);
    QCOMPARE(w_.state->Phosph5, phosphate5);
    QCOMPARE(w_.state->Phosph3, phosphate3);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Listing(folder_->path()), QStringList{"b.crd"});
    // The first showing proposed "Tarsevo File" and no file.
    QCOMPARE(w_.dialogs->shown.at(0).FilterIndex, kTarsevoFileType);
    QCOMPARE(w_.dialogs->shown.at(0).FileName, QString());
    for (const qsizetype later : {1, 3}) {
      QCOMPARE(w_.dialogs->shown.at(later).FilterIndex, kKestranFileType);
      QCOMPARE(w_.dialogs->shown.at(later).FileName, Path("b.crd"));
    }
  }

  // Both dialogs start in the "Lib" subfolder of the current folder at the
  // moment of the command.
  // clang-format off
  void startsInLibFolderOfCurrentFolder_data() {
    QTest::addColumn<QString>("subfolder");  // of the test's folder; "/" for the root
    QTest::addRow("test folder") << "";
    QTest::addRow("folder with blank and \u00e4") << QString::fromUtf8("d \u00e4");
    QTest::addRow("root folder") << "/";
  }
  // clang-format on
  void startsInLibFolderOfCurrentFolder() {
    QFETCH(QString, subfolder);
    QString current = QDir::rootPath();
    if (subfolder != "/") {
      current = Path(subfolder);
      QVERIFY(QDir().mkpath(current));
    }
    QVERIFY(QDir::setCurrent(current));
    ChooseMenuItem(Form(), Form().Open1);
    ChooseMenuItem(Form(), Form().Seve1);
    QVERIFY(QDir::setCurrent(folder_->path()));
    ChooseMenuItem(Form(), Form().Open1);
    QCOMPARE(w_.dialogs->shown.size(), 3);
    // The folder as the system names it (a temporary folder may be reached through a link).
    const auto lib = [](const QString& folder) {
      return QDir::toNativeSeparators(QDir(QFileInfo(folder).canonicalFilePath()).filePath("Lib"));
    };
    QCOMPARE(w_.dialogs->shown.at(0).InitialDir, lib(current));
    QCOMPARE(w_.dialogs->shown.at(1).InitialDir, lib(current));
    QCOMPARE(w_.dialogs->shown.at(2).InitialDir, lib(folder_->path()));
    QCOMPARE(w_.errors->texts, QStringList());
  }

  // ---- Save -----------------------------------------------------------------------

  void savesRightAfterStart() {
    const QMap<QString, QString> before = Shown(Form());
    Save(Path("x"));
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(ReadBytes(Path("x.olg")), QByteArray::fromHex("0D0A300D0A310D0A"));
    QCOMPARE(Shown(Form()), before);
  }

  // The file holds the sequence of the last analysis and the boxes' states.
  // clang-format off
  void savesLastAnalysis_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("calculate ACGT, type TT") << "calculate,type" << QByteArray("ACGT\r\n0\r\n1\r\n");
    QTest::addRow("calculate ACGT, type TT, tick 5'") << "calculate,type,tick5" << QByteArray("ACGTTT\r\n1\r\n1\r\n");
    QTest::addRow("calculate ACGT, tick 5', clear 3'") << "calculate,tick5,clear3"
                                                       << QByteArray("ACGT\r\n1\r\n0\r\n");
    // The 5' flag is set by a failed "Open", the 5' box is not: the box counts.
    QTest::addRow("calculate ACGT, open with bad line 3") << "calculate,failedOpen"
                                                          << QByteArray("ACGT\r\n0\r\n1\r\n");
  }
  // clang-format on
  void savesLastAnalysis() {
    QFETCH(QString, steps);
    QFETCH(QByteArray, bytes);
    for (const QString& step : steps.split(',')) {
      if (step == "calculate") {
        Calculate("ACGT");
      } else if (step == "type") {
        Form().SeqEdit->setFocus();
        Form().SeqEdit->end(false);
        Type(Form().SeqEdit, "TT");
      } else if (step == "tick5") {
        Click(Form().Phosph5CheckBox);
      } else if (step == "clear3") {
        Click(Form().Phosph3CheckBox);
      } else if (step == "failedOpen") {
        QVERIFY(WriteBytes(Path("bad.olg"), "TTTT\r\n1\r\nyes\r\n"));
        Open(Path("bad.olg"), kTarsevoFileType);
        QCOMPARE(w_.errors->texts, QStringList{"Invalid numeric input."});
        QVERIFY(w_.state->Phosph5);
        w_.errors->texts.clear();
      }
    }
    QCOMPARE(w_.errors->texts, QStringList());
    const QMap<QString, QString> before = Shown(Form());
    const std::string sequence = w_.state->Sequence;
    const bool phosphate5 = w_.state->Phosph5;
    Save(Path("s"));
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(ReadBytes(Path("s.olg")), bytes);
    QCOMPARE(Shown(Form()), before);
    QCOMPARE(w_.state->Sequence, sequence);
    QCOMPARE(w_.state->Phosph5, phosphate5);
  }

  // The name chosen in the dialog -> the file written; nothing else is left
  // in the folder.
  // clang-format off
  void savesUnderOlgName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addRow("x") << "x" << "x.olg";
    QTest::addRow("x.olg") << "x.olg" << "x.olg";
    QTest::addRow("x.OLG") << "x.OLG" << "x.OLG.olg";
    QTest::addRow("xolg") << "xolg" << "xolg.olg";
    QTest::addRow("x.crd") << "x.crd" << "x.crd.olg";
    QTest::addRow("\u00d6lig \u00e4") << QString::fromUtf8("\u00d6lig \u00e4")
                                    << QString::fromUtf8("\u00d6lig \u00e4.olg");
  }
  // clang-format on
  void savesUnderOlgName() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Calculate("ACGT");
    Save(Path(chosen));
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Listing(folder_->path()), QStringList{written});
    QCOMPARE(ReadBytes(Path(written)), QByteArray("ACGT\r\n0\r\n1\r\n"));
    QCOMPARE(w_.dialogs->replaceAsked, QStringList());
  }

  // A save that fails shows the message; the window, CalcState and any old
  // file stay as they were, and nothing is left behind.
  // clang-format off
  void saveFailureChangesNothing_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("readOnly");  // "file", "folder" or ""
    QTest::addColumn<QString>("message");
    QTest::addRow("no folder/x") << "no folder/x" << "" << "Invalid filename.";
    QTest::addRow("x over read-only x.olg") << "x" << "file" << "File access denied.";
    QTest::addRow("x in read-only folder") << "x" << "folder" << "File access denied.";
  }
  // clang-format on
  void saveFailureChangesNothing() {
    QFETCH(QString, chosen);
    QFETCH(QString, readOnly);
    QFETCH(QString, message);
    if (!readOnly.isEmpty() && RunsAsAdministrator()) {
      QSKIP("file permissions do not bind the administrator");
    }
    const QByteArray old("OLD\r\n1\r\n1\r\n");
    QVERIFY(WriteBytes(Path("x.olg"), old));
    const QString lockedFile = readOnly == "folder" ? folder_->path() : Path("x.olg");
    const QFileDevice::Permissions permissions = QFile::permissions(lockedFile);
    if (!readOnly.isEmpty()) {
      QVERIFY(QFile::setPermissions(lockedFile, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    Calculate(kSample);
    const QMap<QString, QString> before = Shown(Form());
    w_.dialogs->replaceAnswers = {true};
    Save(Path(chosen));
    QFile::setPermissions(lockedFile, permissions);
    QCOMPARE(w_.errors->texts, QStringList{message});
    QCOMPARE(w_.errors->titles, QStringList{kTitle});
    QCOMPARE(Shown(Form()), before);
    QCOMPARE(QString::fromLatin1(w_.state->Sequence), kSample);
    QCOMPARE(ReadBytes(Path("x.olg")), old);
    QCOMPARE(Listing(folder_->path()), QStringList{"x.olg"});
  }

  // The dialog asks before replacing the file it returns; when ".olg" is
  // appended, the file that name reaches is asked about before it is replaced.
  // clang-format off
  void asksBeforeReplacingAppendedName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("asked");  // names in the folder
    QTest::addColumn<bool>("replaced");
    QTest::addRow("x, x.olg exists, yes") << "x" << true << QStringList{"x.olg"} << true;
    QTest::addRow("x, x.olg exists, no") << "x" << false << QStringList{"x.olg"} << false;
    QTest::addRow("x.olg, x.olg exists") << "x.olg" << false << QStringList{} << true;
    QTest::addRow("y, only x.olg exists") << "y" << false << QStringList{} << false;
  }
  // clang-format on
  void asksBeforeReplacingAppendedName() {
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, replaced);
    const QByteArray old("OLD\r\n1\r\n1\r\n");
    QVERIFY(WriteBytes(Path("x.olg"), old));
    Calculate("ACGT");
    w_.dialogs->replaceAnswers = {answer};
    Save(Path(chosen));
    QCOMPARE(w_.errors->texts, QStringList());
    for (QString& name : asked) {
      name = QDir::toNativeSeparators(Path(name));
    }
    QCOMPARE(w_.dialogs->replaceAsked, asked);
    QCOMPARE(ReadBytes(Path("x.olg")), replaced ? QByteArray("ACGT\r\n0\r\n1\r\n") : old);
  }

  // ---- Save, then Open -------------------------------------------------------------

  // clang-format off
  void openRestoresSavedFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addRow("r") << "r";
    QTest::addRow("\u00d6lig \u00e4.olg") << QString::fromUtf8("\u00d6lig \u00e4.olg");
  }
  // clang-format on
  void openRestoresSavedFile() {
    QFETCH(QString, chosen);
    Calculate("ACGTTGCA");
    Click(Form().Phosph5CheckBox);
    Click(Form().Phosph3CheckBox);
    QCOMPARE(w_.errors->texts, QStringList());
    const QMap<QString, QString> saved = Shown(Form());
    Save(Path(chosen));
    const QString written = Path(chosen.endsWith(".olg") ? chosen : chosen + ".olg");
    QCOMPARE(ReadBytes(written), QByteArray::fromHex("41434754544743410D0A310D0A300D0A"));
    // Something else in the window, then the saved file again.
    Click(Form().Phosph5CheckBox);
    Click(Form().Phosph3CheckBox);
    Calculate(kSample);
    Open(written, kTarsevoFileType);
    QCOMPARE(w_.errors->texts, QStringList());
    QCOMPARE(Shown(Form()), With(saved, {QStringLiteral("FileNameLabel=") + QDir::toNativeSeparators(written)}));
    QVERIFY(w_.state->Phosph5);
    QVERIFY(!w_.state->Phosph3);
    QCOMPARE(w_.dialogs->shown.size(), 2);
  }
};

}  // namespace tarsevo::ui

QTEST_MAIN(tarsevo::ui::FileCommandsTest)
#include "file_commands_test.moc"
