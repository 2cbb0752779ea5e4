// The decimal separator of every number the window reads or shows: the first
// character of the locale's decimal separator, read at start-up and again when
// the system announces a change of its settings.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tarsevo::ui {

// Reads the locale's decimal separator text; QLocale::system() in the program.
using DecimalPointSource = std::function<QString()>;

// The system locale's decimal separator text: "." or "," for most locales.
QString SystemDecimalPoint();

// The separator as one 8-bit character; a full stop where the text is empty
// or its first character is not an 8-bit one.
//   "." -> '.'   "," -> ','   "" -> '.'   "\u066B" (Arabic) -> '.'   ",x" -> ','
char DecimalSeparatorFrom(const QString& decimalPoint);

// Calls `changed` whenever `window` is told that the locale changed
// (QEvent::LocaleChange, sent to every window when the system settings
// change). The watcher is a child of the window.
class LocaleChangeWatcher : public QObject {
  Q_OBJECT

 public:
  LocaleChangeWatcher(QWidget* window, std::function<void()> changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> changed_;
};

}  // namespace tarsevo::ui
