#include "ui/error_presenter.h"

#include <QMessageBox>

namespace tarsevo::ui {

void MessageBoxPresenter::ShowError(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
  // The message may quote what the user typed; it is never markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace tarsevo::ui
