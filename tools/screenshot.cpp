// Renders the main window after a calculation of ACGTACGTACGTACGTACGT (menu
// bar, client area and status bar; the title bar belongs to the desktop) and
// writes it as a PNG:  tarsevo_screenshot <file.png>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "core/calc_session.h"
#include "ui/file_dialogs.h"
#include "ui/latin1_line_edit.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

namespace {

// Prints a failure instead of showing a box: nothing may fail here.
class PrintingPresenter final : public tarsevo::ui::ErrorPresenter {
 public:
  void ShowError(QWidget* /*parent*/, const QString& title, const QString& text) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    failed = true;
  }
  bool failed = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
    return 2;
  }
  tarsevo::CalcSession session;
  PrintingPresenter errors;
  tarsevo::ui::QtFileDialogs dialogs;
  tarsevo::ui::TForm1 form(session, errors, dialogs, QStringLiteral("Tarsevo"));
  tarsevo::ui::ShowCentred(form);
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "the window was not shown\n");
    return 1;
  }
  QTest::keyClicks(form.SeqEdit, QStringLiteral("acgtacgtacgtacgtacgt"));
  QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  if (errors.failed) {
    return 1;
  }
  const QPixmap picture = form.grab();
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
