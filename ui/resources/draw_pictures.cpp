// Draws the window's pictures into PNG files: the green tick of "Calculate",
// the open door of "Close" (18 x 18 each) and the application icon in the
// sizes a desktop asks for. The PNGs are committed; run this only to change
// the artwork:  tarsevo_draw_pictures <folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

constexpr int kButtonPicture = 18;
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr qreal kIconDesign = 256.0;  // the icon is drawn on a 256-unit square

QImage Canvas(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A green tick with a dark green rim.
QImage Tick() {
  QImage image = Canvas(kButtonPicture);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(2.5, 9.5);
  tick.lineTo(7.0, 14.0);
  tick.lineTo(15.5, 3.5);
  p.setPen(QPen(QColor(0, 90, 0), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  p.setPen(QPen(QColor(40, 190, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return image;
}

// An open door: a dark doorway in its frame, the door leaf swung out toward
// the viewer, a knob on the leaf.
QImage Door() {
  QImage image = Canvas(kButtonPicture);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor outline(60, 40, 20);
  p.setPen(QPen(outline, 1.0));
  p.setBrush(QColor(30, 30, 40));
  p.drawRect(QRectF(6.5, 1.5, 9.0, 15.0));  // the doorway
  QPainterPath leaf;                        // the leaf, hinged at the doorway's left edge
  leaf.moveTo(6.5, 1.5);
  leaf.lineTo(1.5, 3.5);
  leaf.lineTo(1.5, 17.0);
  leaf.lineTo(6.5, 16.5);
  leaf.closeSubpath();
  QLinearGradient wood(1.5, 0, 6.5, 0);
  wood.setColorAt(0, QColor(205, 150, 70));
  wood.setColorAt(1, QColor(160, 105, 40));
  p.setBrush(wood);
  p.drawPath(leaf);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 220, 90));
  p.drawEllipse(QPointF(2.9, 10.2), 0.9, 0.9);
  return image;
}

// The application icon: a double helix with base-pair rungs on a rounded
// blue square.
QImage Icon(int size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / kIconDesign, size / kIconDesign);

  QLinearGradient sky(0, 0, 0, kIconDesign);
  sky.setColorAt(0, QColor(40, 110, 200));
  sky.setColorAt(1, QColor(15, 50, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

  // Two strands, x = centre +- amplitude * sin(phase), drawn top to bottom.
  constexpr qreal centre = 128.0;
  constexpr qreal amplitude = 62.0;
  constexpr qreal top = 30.0;
  constexpr qreal bottom = 226.0;
  constexpr qreal turns = 1.25;
  constexpr int steps = 96;
  const auto strandX = [&](qreal y, qreal shift) {
    const qreal phase = (y - top) / (bottom - top) * turns * 2.0 * M_PI + shift;
    return centre + amplitude * qSin(phase);
  };
  // Rungs first, so the strands cross over them.
  constexpr int rungs = 11;
  const QColor rungColours[] = {QColor(255, 190, 60), QColor(120, 220, 120), QColor(250, 110, 110),
                                QColor(150, 200, 255)};
  for (int i = 0; i < rungs; ++i) {
    const qreal y = top + 10 + (bottom - top - 20) * i / (rungs - 1);
    p.setPen(QPen(rungColours[i % 4], 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(strandX(y, 0), y), QPointF(strandX(y, M_PI), y));
  }
  for (const auto& [shift, colour] : {std::pair{0.0, QColor(255, 255, 255)}, std::pair{M_PI, QColor(190, 230, 255)}}) {
    QPainterPath strand;
    for (int i = 0; i <= steps; ++i) {
      const qreal y = top + (bottom - top) * i / steps;
      const QPointF point(strandX(y, shift), y);
      if (i == 0) {
        strand.moveTo(point);
      } else {
        strand.lineTo(point);
      }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(strand);
  }
  return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  bool ok = Save(Tick(), folder, QStringLiteral("tick.png")) && Save(Door(), folder, QStringLiteral("door.png"));
  for (const int size : kIconSizes) {
    ok = ok && Save(Icon(size), folder, QStringLiteral("tarsevo-%1.png").arg(size));
  }
  return ok ? 0 : 1;
}
