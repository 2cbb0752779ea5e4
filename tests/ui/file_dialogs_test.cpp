// The real file dialogs (Qt's own, as the offscreen platform has no native
// ones) and the question before a file is replaced, used as a person uses
// them: choosing a file type, typing a name, pressing Enter or Cancel.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/file_dialogs.h"
#include "window_test_support.h"

namespace tarsevo::ui {
namespace {

// Acts on the application's modal windows as they come up: each step runs
// once, on the topmost modal window when that is of the step's kind. Steps
// that open a further modal window (a question) are followed inside it.
class Person : public QObject {
 public:
  // Adds a step for the next modal window of kind W.
  template <class W>
  void Then(std::function<void(W*)> act) {
    steps_.append([act](QWidget* modal) {
      auto* window = qobject_cast<W*>(modal);
      if (window != nullptr) {
        act(window);
      }
      return window != nullptr;
    });
  }

  // Starts watching; gives up after a while, closing what is left open.
  void Start() {
    clock_.start();
    Poll();
  }

  bool Done() const { return steps_.isEmpty(); }

 private:
  static constexpr int kPollMs = 10;
  static constexpr int kGiveUpMs = 10000;

  void Poll() {
    if (steps_.isEmpty()) {
      return;
    }
    // The next look is set up first, so that it also comes while a step
    // waits in a modal window it opened.
    QTimer::singleShot(kPollMs, this, [this] { Poll(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (clock_.elapsed() > kGiveUpMs) {
      steps_.clear();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      }
      return;
    }
    if (modal == nullptr || !modal->isVisible()) {
      return;
    }
    const auto step = steps_.first();
    steps_.removeFirst();
    if (!step(modal)) {
      steps_.prepend(step);
    }
  }

  QList<std::function<bool(QWidget*)>> steps_;
  QElapsedTimer clock_;
};

QComboBox* Types(QFileDialog* dialog) { return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

QLineEdit* NameField(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) {
    items << box->itemText(i);
  }
  return items;
}

// Picks a file type from the list with the keyboard.
void ChooseType(QFileDialog* dialog, const QString& type) {
  QComboBox* types = Types(dialog);
  types->setFocus();
  QTest::keyClick(types, Qt::Key_Home);
  while (types->currentText() != type && types->currentIndex() + 1 < types->count()) {
    QTest::keyClick(types, Qt::Key_Down);
  }
}

// Types a name into the file-name field, replacing what it holds, and
// presses Enter; a list of completions that has come up is closed first
// with Escape, as Enter would otherwise only pick from it.
void EnterName(QFileDialog* dialog, const QString& name) {
  QLineEdit* field = NameField(dialog);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, name);
  if (field->completer() != nullptr && field->completer()->popup()->isVisible()) {
    QTest::keyClick(field->completer()->popup(), Qt::Key_Escape);
  }
  QTest::keyClick(field, Qt::Key_Return);
}

void PressCancel(QFileDialog* dialog) {
  dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
}

// What a file dialog shows: its mode, folder, file types, selected type and name.
QString Showing(QFileDialog* dialog) {
  return QStringList{dialog->acceptMode() == QFileDialog::AcceptOpen ? "open" : "save",
                     dialog->fileMode() == QFileDialog::ExistingFile ? "existing file" : "any file",
                     QDir::toNativeSeparators(dialog->directory().absolutePath()),
                     Items(Types(dialog)).join('|'),
                     Types(dialog)->currentText(),
                     NameField(dialog)->text(),
                     dialog->defaultSuffix()}
      .join(QStringLiteral(", "));
}

bool WriteFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("ACGT\r\n0\r\n1\r\n") > 0;
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private:
  QString Path(const QString& name) const { return QDir(folder_->path()).filePath(name); }
  QString Folder() const { return QDir::toNativeSeparators(folder_->path()); }

  std::unique_ptr<QTemporaryDir> folder_;

 private slots:
  void initTestCase() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QuietOffscreenWarnings();
  }

  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    for (const char* name : {"a.olg", "b.crd", "c.olg"}) {
      QVERIFY(WriteFile(Path(QString::fromLatin1(name))));
    }
  }
  void cleanup() { folder_.reset(); }

  // The open dialog at its first showing, and what is accepted: the full
  // name and the type the person left selected, whatever the extension.
  // clang-format off
  void openAcceptsChosenTypeAndFile_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<int>("filterIndex");
    QTest::addRow("Tarsevo File, a.olg") << "Tarsevo File" << "a.olg" << "a.olg" << kTarsevoFileType;
    QTest::addRow("KESTRAN File, b.crd") << "KESTRAN File" << "b.crd" << "b.crd" << kKestranFileType;
    QTest::addRow("KESTRAN File, a.olg") << "KESTRAN File" << "a.olg" << "a.olg" << kKestranFileType;
    QTest::addRow("Tarsevo File, c (default extension)") << "Tarsevo File" << "c" << "c.olg" << kTarsevoFileType;
  }
  // clang-format on
  void openAcceptsChosenTypeAndFile() {
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    QFETCH(int, filterIndex);
    FileDialog dialog = OpenDialogDesign();
    dialog.InitialDir = Folder();
    QString shown;
    Person person;
    person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
      shown = Showing(fileDialog);
      ChooseType(fileDialog, type);
      EnterName(fileDialog, typed);
    });
    person.Start();
    QtFileDialogs dialogs;
    QVERIFY(dialogs.Execute(nullptr, dialog));
    QVERIFY(person.Done());
    QCOMPARE(shown,
             QStringLiteral("open, existing file, %1, KESTRAN File|Tarsevo File, Tarsevo File, , olg").arg(Folder()));
    QCOMPARE(dialog.FileName, Path(accepted));
    QCOMPARE(dialog.FilterIndex, filterIndex);
  }

  // A name that names no file is refused with a message; the dialog stays.
  void openAcceptsOnlyExistingFile() {
    FileDialog dialog = OpenDialogDesign();
    dialog.InitialDir = Folder();
    QString refusal;
    Person person;
    person.Then<QFileDialog>([](QFileDialog* fileDialog) { EnterName(fileDialog, QStringLiteral("missing.olg")); });
    person.Then<QMessageBox>([&](QMessageBox* box) {
      refusal = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    person.Then<QFileDialog>([](QFileDialog* fileDialog) { PressCancel(fileDialog); });
    person.Start();
    QtFileDialogs dialogs;
    QVERIFY(!dialogs.Execute(nullptr, dialog));
    QVERIFY(person.Done());
    QVERIFY2(refusal.contains(QStringLiteral("missing.olg")), qPrintable(refusal));
    QCOMPARE(dialog.FileName, QString());
    QCOMPARE(dialog.FilterIndex, kTarsevoFileType);
  }

  // After an accepted showing, a cancelled one (with another type and name
  // chosen) changes nothing: the next showing proposes the accepted file, in
  // its folder rather than the initial folder, and its type.
  void cancelKeepsLastAcceptedChoice() {
    FileDialog dialog = OpenDialogDesign();
    dialog.InitialDir = Folder();
    QtFileDialogs dialogs;
    QStringList shown;
    Person person;
    person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
      ChooseType(fileDialog, QStringLiteral("KESTRAN File"));
      EnterName(fileDialog, QStringLiteral("b.crd"));
    });
    person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
      shown << Showing(fileDialog);
      ChooseType(fileDialog, QStringLiteral("Tarsevo File"));
      QTest::keyClicks(NameField(fileDialog), QStringLiteral("zzz"));
      PressCancel(fileDialog);
    });
    person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
      shown << Showing(fileDialog);
      PressCancel(fileDialog);
    });
    person.Start();
    QVERIFY(dialogs.Execute(nullptr, dialog));
    const FileDialog accepted = dialog;
    QVERIFY(QDir().mkpath(Path(QStringLiteral("Lib"))));
    dialog.InitialDir = QDir::toNativeSeparators(Path(QStringLiteral("Lib")));
    QVERIFY(!dialogs.Execute(nullptr, dialog));
    QVERIFY(!dialogs.Execute(nullptr, dialog));
    QVERIFY(person.Done());
    QCOMPARE(accepted.FileName, Path(QStringLiteral("b.crd")));
    QCOMPARE(accepted.FilterIndex, kKestranFileType);
    QCOMPARE(dialog.FileName, accepted.FileName);
    QCOMPARE(dialog.FilterIndex, accepted.FilterIndex);
    const QString proposal =
        QStringLiteral("open, existing file, %1, KESTRAN File|Tarsevo File, KESTRAN File, b.crd, olg").arg(Folder());
    QCOMPARE(shown, (QStringList{proposal, proposal}));
  }

  // With no file accepted yet, a dialog starts in its initial folder or,
  // when that does not exist, in the nearest folder above it that does.
  // clang-format off
  void startsInNearestExistingFolder_data() {
    QTest::addColumn<QString>("initial");  // below the test's folder
    QTest::addColumn<QString>("shown");
    QTest::addRow("Lib, existing") << "Lib" << "Lib";
    QTest::addRow("Lib, missing") << "" << "";
    QTest::addRow("x/y/Lib, x existing") << "x/y/Lib" << "x";
  }
  // clang-format on
  void startsInNearestExistingFolder() {
    QFETCH(QString, initial);
    QFETCH(QString, shown);
    if (!shown.isEmpty()) {
      QVERIFY(QDir().mkpath(Path(shown)));
    }
    for (FileDialog dialog : {OpenDialogDesign(), SaveDialogDesign()}) {
      dialog.InitialDir = QDir::toNativeSeparators(Path(initial.isEmpty() ? QStringLiteral("Lib") : initial));
      QString folder;
      Person person;
      person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
        folder = QDir::toNativeSeparators(fileDialog->directory().absolutePath());
        PressCancel(fileDialog);
      });
      person.Start();
      QtFileDialogs dialogs;
      QVERIFY(!dialogs.Execute(nullptr, dialog));
      QVERIFY(person.Done());
      QCOMPARE(folder, QDir::toNativeSeparators(shown.isEmpty() ? folder_->path() : Path(shown)));
    }
  }

  // The save dialog: one file type, no default extension; a typed name is
  // returned as typed.
  void saveReturnsNameAsTyped() {
    FileDialog dialog = SaveDialogDesign();
    dialog.InitialDir = Folder();
    QString shown;
    Person person;
    person.Then<QFileDialog>([&](QFileDialog* fileDialog) {
      shown = Showing(fileDialog);
      EnterName(fileDialog, QStringLiteral("x"));
    });
    person.Start();
    QtFileDialogs dialogs;
    QVERIFY(dialogs.Execute(nullptr, dialog));
    QVERIFY(person.Done());
    QCOMPARE(shown, QStringLiteral("save, any file, %1, Tarsevo File, Tarsevo File, , ").arg(Folder()));
    QCOMPARE(dialog.FileName, Path(QStringLiteral("x")));
    QCOMPARE(dialog.FilterIndex, 1);
  }

  // Choosing an existing file in the save dialog asks first; "No" returns to
  // the dialog.
  // clang-format off
  void saveAsksBeforeReplacingChosenFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::addRow("a.olg, yes") << true;
    QTest::addRow("a.olg, no, then cancel") << false;
  }
  // clang-format on
  void saveAsksBeforeReplacingChosenFile() {
    QFETCH(bool, replace);
    FileDialog dialog = SaveDialogDesign();
    dialog.InitialDir = Folder();
    QString question;
    Person person;
    person.Then<QFileDialog>([](QFileDialog* fileDialog) { EnterName(fileDialog, QStringLiteral("a.olg")); });
    person.Then<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    if (!replace) {
      person.Then<QFileDialog>([](QFileDialog* fileDialog) { PressCancel(fileDialog); });
    }
    person.Start();
    QtFileDialogs dialogs;
    QCOMPARE(dialogs.Execute(nullptr, dialog), replace);
    QVERIFY(person.Done());
    QVERIFY2(question.contains(QStringLiteral("a.olg")), qPrintable(question));
    QCOMPARE(dialog.FileName, replace ? Path(QStringLiteral("a.olg")) : QString());
  }

  // The question before a file that the dialog did not ask about is
  // replaced: the full name, "No" unless the person says yes.
  // clang-format off
  void confirmReplaceAsks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replace");
    QTest::addRow("Yes") << "yes" << true;
    QTest::addRow("No") << "no" << false;
    QTest::addRow("Escape") << "escape" << false;
    QTest::addRow("Enter") << "enter" << false;
  }
  // clang-format on
  void confirmReplaceAsks() {
    QFETCH(QString, answer);
    QFETCH(bool, replace);
    QString seen;
    Person person;
    person.Then<QMessageBox>([&](QMessageBox* box) {
      seen = QStringList{box->windowTitle(), box->text(), QString::number(box->icon())}.join(QStringLiteral(" | "));
      if (answer == "yes") {
        box->button(QMessageBox::Yes)->click();
      } else if (answer == "no") {
        box->button(QMessageBox::No)->click();
      } else {
        QTest::keyClick(box, answer == "escape" ? Qt::Key_Escape : Qt::Key_Return);
      }
    });
    person.Start();
    QtFileDialogs dialogs;
    QCOMPARE(dialogs.ConfirmReplace(nullptr, QStringLiteral("Tarsevo"), Path(QStringLiteral("a.olg"))), replace);
    QVERIFY(person.Done());
    QCOMPARE(seen, QStringLiteral("Tarsevo | %1 already exists.\nDo you want to replace it? | %2")
                       .arg(QDir::toNativeSeparators(Path(QStringLiteral("a.olg"))))
                       .arg(QMessageBox::Warning));
  }
};

}  // namespace tarsevo::ui

QTEST_MAIN(tarsevo::ui::FileDialogsTest)
#include "file_dialogs_test.moc"
