#include "ui/default_button.h"

#include <QKeyEvent>

namespace tarsevo::ui {
namespace {

// Modifiers that keep Enter from clicking (the keypad flag of the keypad's Enter does not).
constexpr Qt::KeyboardModifiers kBlockingModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// True for a press of Enter or Return without Shift, Ctrl or Alt.
bool IsPlainEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & kBlockingModifiers);
}

}  // namespace

DefaultButtonKeys::DefaultButtonKeys(QPushButton* defaultButton, std::initializer_list<QWidget*> controls)
    : QObject(defaultButton), defaultButton_(defaultButton) {
  // Drawn as the default; autoDefault stays off so Qt itself adds no Enter handling.
  defaultButton_->setDefault(true);
  for (QWidget* control : controls) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      button->setAutoDefault(false);
    }
    control->installEventFilter(this);
  }
}

bool DefaultButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!IsPlainEnter(event)) {
    return false;
  }
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    button->click();
  } else if (defaultButton_->isEnabled()) {
    defaultButton_->click();
  }
  return true;
}

}  // namespace tarsevo::ui
