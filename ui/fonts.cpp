#include "ui/fonts.h"

#include <QStringList>

namespace tarsevo::ui {

QFont WindowFont(int pixelSize, FontStyle style) {
  QFont font;
  // Microsoft Sans Serif ships with Windows and macOS; the others share
  // Arial's metrics and come with Linux desktops.
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(style != FontStyle::kRegular);
  font.setUnderline(style == FontStyle::kBoldUnderline);
  return font;
}

QFont FixedPitchFont(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                    QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier"), QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace tarsevo::ui
