#include "ui/decimal_separator.h"

#include <QEvent>
#include <QLocale>
#include <QWidget>
#include <utility>

namespace tarsevo::ui {
namespace {

constexpr char16_t kLastEightBit = 0x00FF;
constexpr char kFallbackSeparator = '.';

}  // namespace

QString SystemDecimalPoint() { return QLocale::system().decimalPoint(); }

char DecimalSeparatorFrom(const QString& decimalPoint) {
  if (decimalPoint.isEmpty()) {
    return kFallbackSeparator;
  }
  const char16_t first = decimalPoint.at(0).unicode();
  if (first == 0 || first > kLastEightBit) {
    return kFallbackSeparator;
  }
  return static_cast<char>(static_cast<unsigned char>(first));
}

LocaleChangeWatcher::LocaleChangeWatcher(QWidget* window, std::function<void()> changed)
    : QObject(window), changed_(std::move(changed)) {
  window->installEventFilter(this);
}

bool LocaleChangeWatcher::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    changed_();
  }
  return false;
}

}  // namespace tarsevo::ui
