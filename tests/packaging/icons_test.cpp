// The installed icons against ICON_1 itself: every size pixel for pixel, and the
// hand-drawn SVG as a desktop's SVG renderer draws it.
#include <gtest/gtest.h>

#include <QImage>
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
    {16, 2, 0, 0}, {32, 0, 1, 0}, {48, 0, 1, 8}, {64, 0, 2, 0}, {128, 0, 4, 0}, {256, 0, 8, 0},
};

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

TEST(Icons, SourceIsThe32PixelIcon1) {
  ASSERT_EQ(Icon1().size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(Icon1().pixel(0, 0)), 0);
  EXPECT_EQ(Icon1().pixel(3, 6), qRgb(0, 0, 0));  // the building's outline
}

TEST(Icons, EverySizeIsIcon1WithCrispPixels) {
  for (const TSizeRule& rule : SizeRules) {
    SCOPED_TRACE(rule.Size);
    const QString path =
        QStringLiteral(TAXAPP_ICON_DIR "/%1x%1/io.github.taxapp.TaxApp.png").arg(rule.Size);
    const QImage png(path, "PNG");
    ASSERT_FALSE(png.isNull()) << path.toStdString();
    ExpectPixels(png, rule);
  }
}

TEST(Icons, ScalableIconDrawsIcon1) {
  const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert is not installed (scripts/install-deps installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const TSizeRule& rule : {SizeRules[1], SizeRules[5]}) {
    SCOPED_TRACE(rule.Size);
    const QString out = dir.filePath(QString::number(rule.Size) + ".png");
    const QString size = QString::number(rule.Size);
    ASSERT_EQ(QProcess::execute(rsvg, {"-w", size, "-h", size, "-o", out, TAXAPP_ICON_SVG}), 0);
    ExpectPixels(QImage(out, "PNG"), rule);
  }
}

}  // namespace
