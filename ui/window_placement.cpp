#include "ui/window_placement.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tarsevo::ui {

QPoint CentredTopLeft(const QRect& screen, const QSize& window) {
  // Integer division halves toward zero.
  const int left = std::max(0, (screen.width() - window.width()) / 2);
  const int top = std::max(0, (screen.height() - window.height()) / 2);
  return screen.topLeft() + QPoint(left, top);
}

void ShowCentred(QWidget& window) {
  // The window takes the size its layout gives it before it is placed.
  window.ensurePolished();
  if (QLayout* layout = window.layout()) {
    layout->activate();
  }
  const QScreen* screen = window.screen();
  if (screen != nullptr) {
    // Before the first showing the desktop has not yet told the size of its
    // frame, so the window is centred by its own size.
    window.move(CentredTopLeft(screen->geometry(), window.frameGeometry().size()));
  }
  window.show();
}

}  // namespace tarsevo::ui
