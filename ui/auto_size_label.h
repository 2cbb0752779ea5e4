// A one-line label that sizes itself to its caption, growing to the right
// from its top-left corner. Captions are 8-bit text shown as plain text.
//
// An opaque label hides what lies beneath it (another control's text) behind
// its parent's own surface, as if the label were cut out of its parent: inside
// the group box it shows the group box's interior, whatever colour the style
// paints that in, not the window's colour. A transparent label draws only its
// text.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

namespace tarsevo::ui {

enum class LabelBackground { kOpaque, kTransparent };

class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  AutoSizeLabel(QWidget* parent, std::string_view caption, const QFont& font,
                LabelBackground background = LabelBackground::kOpaque);

  std::string Caption() const;

  // Shows a new caption and resizes to it.
  void SetCaption(std::string_view caption);

  // Gives every blank of the caption the width that makes the whole caption
  // `width` pixels wide, the other characters keeping theirs. For captions
  // whose runs of blanks leave room for other controls: a substitute font's
  // blank is narrower or wider than the one the gaps were measured in. A
  // caption without blanks is left as it is.
  void FitBlanksToWidth(int width);

  QSize sizeHint() const override;

  LabelBackground Background() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Paints the caption over whatever the painter holds.
  void PaintCaption(QPaintEvent* event);

  LabelBackground background_;
  // The width of one blank, or a negative value for the font's own.
  qreal blankWidth_ = -1.0;
};

}  // namespace tarsevo::ui
