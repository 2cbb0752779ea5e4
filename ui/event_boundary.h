// Where a failure ends: every event handler of the window runs through one
// EventBoundary. A handler does not catch its own failures; the first failing
// step throws, the rest of the handler does not run, and what earlier steps
// stored or showed stays. The boundary then shows the failure's message in the
// error box and the window goes on taking input.
//
// A handler can run nested inside another one, when the outer handler changes
// a control whose change event has its own handler. A failure of the nested
// handler belongs to the outer one: the boundary keeps it, the outer handler
// calls RethrowNested() right after the change it made, and so ends at that
// point too. The error box is shown once, when the outermost handler ends.
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "ui/error_presenter.h"

class QWidget;

namespace tarsevo::ui {

class EventBoundary {
 public:
  // `title` is the error box's title; `owner` the window the box belongs to.
  EventBoundary(ErrorPresenter& presenter, QString title, QWidget* owner);

  // Runs one event handler to its end or its first failure.
  void Run(const std::function<void()>& handler);

  // Wraps a handler into a slot for QObject::connect (signal arguments unused).
  template <class Handler>
  auto Slot(Handler handler) {
    return [this, handler] { Run(handler); };
  }

  // Rethrows the failure of a handler that ran nested in the last change the
  // caller made; does nothing when there was none.
  void RethrowNested();

  const QString& Title() const { return title_; }

 private:
  void Show(const std::exception_ptr& failure);

  ErrorPresenter& presenter_;
  QString title_;
  QWidget* owner_;
  int depth_ = 0;
  std::exception_ptr nested_;
};

}  // namespace tarsevo::ui
