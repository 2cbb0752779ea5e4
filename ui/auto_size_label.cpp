#include "ui/auto_size_label.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>

#include "ui/latin1_text.h"

namespace tarsevo::ui {
namespace {

const QChar kBlank = QLatin1Char(' ');

// The caption cut into runs of blanks and runs of other characters:
// "GC  x% " -> "GC", "  ", "x%", " ".
QStringList Runs(const QString& text) {
  QStringList runs;
  for (qsizetype i = 0; i < text.size();) {
    const bool blank = text.at(i) == kBlank;
    qsizetype end = i;
    while (end < text.size() && (text.at(end) == kBlank) == blank) {
      ++end;
    }
    runs.append(text.mid(i, end - i));
    i = end;
  }
  return runs;
}

// The width of the caption's characters other than blanks, each run measured whole.
qreal NonBlankWidth(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal width = 0;
  for (const QString& run : Runs(text)) {
    if (run.at(0) != kBlank) {
      width += metrics.horizontalAdvance(run);
    }
  }
  return width;
}

}  // namespace

AutoSizeLabel::AutoSizeLabel(QWidget* parent, std::string_view caption, const QFont& font, LabelBackground background)
    : QLabel(parent), background_(background) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFont(font);
  SetCaption(caption);
}

std::string AutoSizeLabel::Caption() const { return ToLatin1(text()); }

void AutoSizeLabel::SetCaption(std::string_view caption) {
  setText(FromLatin1(caption));
  adjustSize();
}

void AutoSizeLabel::FitBlanksToWidth(int width) {
  const qsizetype blanks = text().count(kBlank);
  if (blanks == 0) {
    return;
  }
  blankWidth_ = std::max(0.0, (width - NonBlankWidth(text(), font())) / static_cast<qreal>(blanks));
  adjustSize();
  update();
}

QSize AutoSizeLabel::sizeHint() const {
  if (blankWidth_ < 0) {
    return QLabel::sizeHint();
  }
  const qreal width = NonBlankWidth(text(), font()) + blankWidth_ * static_cast<qreal>(text().count(kBlank));
  return QSize(static_cast<int>(std::ceil(width)), QLabel::sizeHint().height());
}

void AutoSizeLabel::paintEvent(QPaintEvent* event) {
  if (background_ == LabelBackground::kOpaque && parentWidget() != nullptr) {
    // The parent's own painting (background and frame, not its other
    // children) of the area under the label, drawn apart first: rendered
    // straight into this label's painter, the parent's paint would share
    // that painter's state.
    QImage under(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    under.setDevicePixelRatio(devicePixelRatio());
    under.fill(Qt::transparent);
    parentWidget()->render(&under, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    QPainter surface(this);
    surface.drawImage(QPoint(), under);
  }
  PaintCaption(event);
}

void AutoSizeLabel::PaintCaption(QPaintEvent* event) {
  if (blankWidth_ < 0) {
    QLabel::paintEvent(event);
    return;
  }
  // The caption run by run, blanks at their fitted width; an underline runs
  // under the whole caption, blanks included.
  QPainter painter(this);
  QFont plain = font();
  plain.setUnderline(false);
  painter.setFont(plain);
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetricsF metrics(plain);
  const qreal baseline = metrics.ascent();
  qreal x = 0;
  for (const QString& run : Runs(text())) {
    if (run.at(0) == kBlank) {
      x += blankWidth_ * static_cast<qreal>(run.size());
    } else {
      painter.drawText(QPointF(x, baseline), run);
      x += metrics.horizontalAdvance(run);
    }
  }
  if (font().underline()) {
    const qreal y = baseline + metrics.underlinePos();
    painter.fillRect(QRectF(0, y, x, std::max<qreal>(1.0, metrics.lineWidth())), painter.pen().color());
  }
}

}  // namespace tarsevo::ui
