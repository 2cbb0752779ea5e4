#include "ui/latin1_line_edit.h"

#include <QValidator>
#include <limits>

namespace tarsevo::ui {
namespace {

// QLineEdit runs its validator on every change, whichever way the text
// arrives (keys, paste, drag and drop, input methods, setText), and takes over
// a text the validator rewrites before it raises textChanged. That makes the
// validator the one place where text enters the field.
class EntryValidator : public QValidator {
 public:
  EntryValidator(LetterCase letterCase, QObject* parent) : QValidator(parent), letterCase_(letterCase) {}

  State validate(QString& input, int& pos) const override {
    const QString entered = EnterLatin1(input, letterCase_);
    if (entered != input) {
      pos = static_cast<int>(EnteredIndex(input, pos));
      input = entered;
    }
    return Acceptable;
  }

 private:
  LetterCase letterCase_;
};

}  // namespace

Latin1LineEdit::Latin1LineEdit(QWidget* parent, LetterCase letterCase) : QLineEdit(parent), letterCase_(letterCase) {
  setValidator(new EntryValidator(letterCase, this));
  // The field holds texts of any length (a sequence loaded from a file may be long).
  setMaxLength(std::numeric_limits<int>::max());
}

std::string Latin1LineEdit::Text() const { return ToLatin1(text()); }

void Latin1LineEdit::SetText(std::string_view text) {
  const QString entered = EnterLatin1(FromLatin1(text), letterCase_);
  if (entered != QLineEdit::text()) {
    setText(entered);
  }
}

}  // namespace tarsevo::ui
