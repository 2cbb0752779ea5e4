// The default button of a window that is not a dialog. Enter or Return,
// pressed without Shift, Ctrl or Alt:
//   - on a push button clicks that button;
//   - on any other control (an edit field, a check box) clicks the default button.
// Any other key, and Enter with one of those modifiers, passes on unchanged.
// No button answers Escape.
#pragma once

#include <QObject>
#include <QPushButton>
#include <initializer_list>

namespace tarsevo::ui {

class DefaultButtonKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the given controls (the window's focusable controls) and marks
  // `defaultButton` as the default one. The object is a child of defaultButton.
  DefaultButtonKeys(QPushButton* defaultButton, std::initializer_list<QWidget*> controls);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* defaultButton_;
};

}  // namespace tarsevo::ui
