// A single-line edit field holding 8-bit text (see latin1_text.h), of any
// length. Its change event is QLineEdit::textChanged: it is raised at once by
// every change of the text, typed, pasted, deleted or set by the program, and
// never by setting the text the field already holds.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

#include "ui/latin1_text.h"

namespace tarsevo::ui {

class Latin1LineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit Latin1LineEdit(QWidget* parent, LetterCase letterCase = LetterCase::kAsEntered);

  // The text, one byte per character.
  std::string Text() const;

  // Puts a text into the field as a program does: it enters like typed text
  // (letter case, '?' for what is not 8-bit). When the result equals the
  // present text nothing happens; otherwise the change event runs before
  // this returns and the caret goes to the end.
  void SetText(std::string_view text);

 private:
  LetterCase letterCase_;
};

}  // namespace tarsevo::ui
