// What the window tests share: an error box that records instead of waiting
// for a person, a person's ways of using the window (typing, pasting, keys,
// clicks), and a snapshot of everything the window shows.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <Qt>

#include "ui/error_presenter.h"

class QAbstractButton;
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

// Every text and state the window shows, by control name: the edit fields,
// the result labels, FileNameLabel and the two check boxes.
QMap<QString, QString> Shown(const TForm1& form);

}  // namespace tarsevo::ui
