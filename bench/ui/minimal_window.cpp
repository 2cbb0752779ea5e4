// The yardstick for the start-up benchmark: the smallest Qt Widgets program
// that shows a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Hello"));
  window.resize(692, 410);
  window.show();
  return QApplication::exec();
}
