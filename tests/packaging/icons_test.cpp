// The installed icons against ICON_1 itself: every whole-number size pixel for pixel, the
// sizes between as close to ICON_1 smoothly scaled as a drawing of it is, and the
// hand-drawn SVG as a desktop's SVG renderer draws it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace {

const QImage& Icon1() {
  static const QImage icon = QImage(TAXAPP_ICON_XPM, "XPM").convertToFormat(QImage::Format_ARGB32);
  return icon;
}

// The pixel of ICON_1 that (x, y) of an image of `size` must show, or none (transparent).
struct TSizeRule {
  int Size;
  int Step;    // a halving takes every Step-th pixel of every Step-th row
  int Factor;  // otherwise each pixel becomes a Factor x Factor square...
  int Margin;  // ...this far in from the top-left corner
};

const TSizeRule SizeRules[] = {
    {16, 2, 0, 0}, {32, 0, 1, 0}, {64, 0, 2, 0}, {128, 0, 4, 0}, {256, 0, 8, 0}, {512, 0, 16, 0},
};
// The sizes that are no whole multiple of 32, drawn from the SVG.
const int BetweenSizes[] = {22, 24, 48};

QRgb Expected(const TSizeRule& rule, int x, int y) {
  if (rule.Step) return Icon1().pixel(x * rule.Step, y * rule.Step);
  const int sx = x - rule.Margin, sy = y - rule.Margin;
  if (sx < 0 || sy < 0 || sx >= 32 * rule.Factor || sy >= 32 * rule.Factor) return 0;
  return Icon1().pixel(sx / rule.Factor, sy / rule.Factor);
}

// Transparent pixels match whatever their colour channels hold.
void ExpectPixels(const QImage& image, const TSizeRule& rule) {
  ASSERT_EQ(image.width(), rule.Size);
  ASSERT_EQ(image.height(), rule.Size);
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int wrong = 0;
  for (int y = 0; y < rule.Size; ++y)
    for (int x = 0; x < rule.Size; ++x) {
      const QRgb want = Expected(rule, x, y), got = argb.pixel(x, y);
      const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
      if (!same && ++wrong <= 5)
        ADD_FAILURE() << rule.Size << " px at (" << x << ", " << y << "): " << std::hex << got
                      << " instead of " << want;
    }
  EXPECT_EQ(wrong, 0);
}

QImage InstalledIcon(int size) {
  const QString path = QStringLiteral(TAXAPP_ICON_DIR "/%1x%1/io.github.taxapp.TaxApp.png").arg(size);
  QImage png(path, "PNG");
  EXPECT_FALSE(png.isNull()) << path.toStdString();
  return png;
}

TEST(Icons, SourceIsThe32PixelIcon1) {
  ASSERT_EQ(Icon1().size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(Icon1().pixel(0, 0)), 0);
  EXPECT_EQ(Icon1().pixel(3, 6), qRgb(0, 0, 0));  // the building's outline
}

TEST(Icons, EverySizeIsIcon1WithCrispPixels) {
  for (const TSizeRule& rule : SizeRules) {
    SCOPED_TRACE(rule.Size);
    ExpectPixels(InstalledIcon(rule.Size), rule);
  }
}

// A size between is ICON_1 as a smooth scaling draws it, up to the edges' rounding: on
// average within 16 of 255 per channel over the premultiplied pixels (the building, the
// yen sign or the ground missing or moved costs several times that), with the corners
// clear.
TEST(Icons, SizesBetweenAreIcon1Drawn) {
  for (int size : BetweenSizes) {
    SCOPED_TRACE(size);
    const QImage png = InstalledIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(png.size(), QSize(size, size));
    const QImage want = Icon1()
                            .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double difference = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QRgb a = png.pixel(x, y), b = want.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
      }
    EXPECT_LT(difference / (4.0 * size * size), 16.0);
    for (QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0)}) EXPECT_EQ(qAlpha(png.pixel(corner)), 0);
  }
}

TEST(Icons, ScalableIconDrawsIcon1) {
  const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert is not installed (scripts/install-deps installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const TSizeRule& rule : {SizeRules[1], SizeRules[4]}) {
    SCOPED_TRACE(rule.Size);
    const QString out = dir.filePath(QString::number(rule.Size) + ".png");
    const QString size = QString::number(rule.Size);
    ASSERT_EQ(QProcess::execute(rsvg, {"-w", size, "-h", size, "-o", out, TAXAPP_ICON_SVG}), 0);
    ExpectPixels(QImage(out, "PNG"), rule);
  }
}

}  // namespace
