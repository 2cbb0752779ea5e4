#include "ui/event_boundary.h"

#include <stdexcept>
#include <utility>

#include "core/calc_error.h"
#include "ui/latin1_text.h"

namespace tarsevo::ui {

EventBoundary::EventBoundary(ErrorPresenter& presenter, QString title, QWidget* owner)
    : presenter_(presenter), title_(std::move(title)), owner_(owner) {}

void EventBoundary::Run(const std::function<void()>& handler) {
  std::exception_ptr failure;
  ++depth_;
  try {
    handler();
  } catch (...) {
    failure = std::current_exception();
  }
  --depth_;
  if (depth_ > 0) {
    if (failure) {
      nested_ = failure;
    }
    return;
  }
  // A nested failure that its outer handler did not take up is still shown.
  if (!failure) {
    failure = std::exchange(nested_, nullptr);
  }
  nested_ = nullptr;
  if (failure) {
    Show(failure);
  }
}

void EventBoundary::RethrowNested() {
  if (nested_) {
    std::rethrow_exception(std::exchange(nested_, nullptr));
  }
}

void EventBoundary::Show(const std::exception_ptr& failure) {
  std::string message;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  presenter_.ShowError(owner_, title_, FromLatin1(ErrorBoxText(message)));
}

}  // namespace tarsevo::ui
