// Shows a failure to the user: the error box. An interface so that tests can
// watch what would be shown without a person to press OK.
#pragma once

#include <QString>

class QWidget;

namespace tarsevo::ui {

class ErrorPresenter {
 public:
  virtual ~ErrorPresenter() = default;

  // Shows `text` under `title`, modally over the whole application, with the
  // stop icon and a single OK button; returns when the user has closed it.
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real error box, a QMessageBox.
class MessageBoxPresenter final : public ErrorPresenter {
 public:
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace tarsevo::ui
