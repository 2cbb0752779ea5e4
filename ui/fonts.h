// The window's fonts. The design names a proportional sans-serif font and a
// fixed-pitch one; each is requested by a list of families of the same
// character, one of which exists on every desktop system, at the designed
// pixel size.
#pragma once

#include <QFont>

namespace tarsevo::ui {

enum class FontStyle { kRegular, kBold, kBoldUnderline };

// The proportional font of labels, buttons and number fields.
QFont WindowFont(int pixelSize, FontStyle style = FontStyle::kRegular);

// The fixed-pitch font of the three sequence fields.
QFont FixedPitchFont(int pixelSize);

}  // namespace tarsevo::ui
