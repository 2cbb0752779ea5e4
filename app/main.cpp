// The program entry: the calculation session, the application object, the
// main window shown centred, and the message loop until the window closes.
#include <QApplication>
#include <csignal>

#include "core/calc_session.h"
#include "ui/application_title.h"
#include "ui/error_presenter.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

int main(int argc, char* argv[]) {
  tarsevo::CalcSession session;

#if defined(SIGXFSZ)
  // A save that runs into the file-size limit then fails with its I/O error
  // (shown in the error box) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  // The program reads no command line: the application object sees only the
  // program's own name, so no argument reaches Qt either.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("tarsevo"));

  tarsevo::ui::MessageBoxPresenter errors;
  tarsevo::ui::QtFileDialogs dialogs;
  // The error box is titled after the program file's name.
  const QString title = tarsevo::ui::ApplicationTitle(QCoreApplication::applicationFilePath());
  tarsevo::ui::TForm1 form(session, errors, dialogs, title);
  tarsevo::ui::ShowCentred(form);
  return QApplication::exec();
}
