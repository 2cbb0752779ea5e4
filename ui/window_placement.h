// Where the main window first appears: centred on the screen, halves rounded
// toward zero, never above or left of the screen's top-left corner.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarsevo::ui {

// The top-left corner of a window of `window` size centred on `screen`.
//   screen 0,0 1920x1080, window 700x460 -> 610,310
//   screen 0,0 1921x1081, window 700x460 -> 610,310
//   screen 0,0 640x480,   window 700x460 -> 0,10
//   screen 1920,0 1280x1024, window 700x460 -> 2210,282
QPoint CentredTopLeft(const QRect& screen, const QSize& window);

// Moves the window to the centre of its screen and shows it.
void ShowCentred(QWidget& window);

}  // namespace tarsevo::ui
