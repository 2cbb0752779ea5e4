// What the window tests share: an error box that records instead of waiting
// for a person, file dialogs that answer from a script, a person's ways of
// using the window (typing, pasting, keys, clicks, the menu), and a snapshot
// of everything the window shows.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <Qt>

#include <memory>

#include "core/calc_session.h"
#include "ui/decimal_separator.h"
#include "ui/error_presenter.h"
#include "ui/file_dialogs.h"

class QAbstractButton;
class QAction;
class QWidget;

namespace tarsevo::ui {

class Latin1LineEdit;
class TForm1;

// Records every error box instead of showing it.
class RecordingPresenter final : public ErrorPresenter {
 public:
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;

  QStringList titles;
  QStringList texts;
};

// Answers each showing of a file dialog with the next scripted choice, as if
// a person had chosen it, and records every showing and question. A showing
// with no choice left is cancelled; a question with no answer left gets no.
class ScriptedDialogs final : public FileDialogs {
 public:
  // The next showing accepts `fileName` with the file type `filterIndex`.
  void Choose(const QString& fileName, int filterIndex = kTarsevoFileType);
  // The next showing is cancelled.
  void Cancel();

  bool Execute(QWidget* parent, FileDialog& dialog) override;
  bool ConfirmReplace(QWidget* parent, const QString& title, const QString& fileName) override;

  QList<FileDialog> shown;     // each dialog as it was when shown
  QList<bool> replaceAnswers;  // answers to the next questions, in order
  QStringList replaceAsked;    // the file named by each question

 private:
  struct Choice {
    bool accept = false;
    QString fileName;
    int filterIndex = 0;
  };
  QList<Choice> choices_;
};

// Types `text` into the widget key by key, as a keyboard would send it; any
// character, also one outside Latin-1.
void Type(QWidget* widget, const QString& text);

// Replaces the whole text of a field as a person would: select all, then
// type (or delete, for an empty text).
void Retype(Latin1LineEdit* field, const QString& text);

// Pastes `text` from the clipboard with Ctrl+V.
void Paste(QWidget* widget, const QString& text);

// Presses and releases one key.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks a push button or check box with the mouse.
void Click(QAbstractButton* button);

// Drops the warnings Qt's offscreen platform gives for every menu, list or
// dialog that pops up (it cannot raise a window, grab the keyboard or pass
// on size hints); other messages pass on to Qt Test.
void QuietOffscreenWarnings();

// Chooses an item of the window's menu with the mouse: the menu's title in
// the menu bar, then the item.
void ChooseMenuItem(const TForm1& form, QAction* item);

// Every text and state the window shows, by control name: the edit fields,
// the result labels, FileNameLabel and the two check boxes.
QMap<QString, QString> Shown(const TForm1& form);

// A window under test and what it lives with: its calculation session (and,
// for reading, the session's state), an error box that records, and dialogs
// that answer from a script.
struct TestWindow {
  std::unique_ptr<CalcSession> session;
  const CalcState* state = nullptr;
  std::unique_ptr<RecordingPresenter> errors;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<TForm1> form;
};

// Drops any earlier window, then builds a fresh one as the program does, with
// `errorTitle` as the error box's title, and shows it centred; the caller
// waits until it is active.
void StartTestWindow(TestWindow& window, const QString& errorTitle, DecimalPointSource decimalPoint);

}  // namespace tarsevo::ui
