// Build tool: writes the 32 x 32 XPM icon as a PNG of another size, pixels kept crisp.
//   icon_scale ICON.xpm SIZE OUT.png
// A size that is a whole multiple of 32 enlarges every pixel to a square of that factor.
// 16 takes the top-left pixel of every 2 x 2 block (every second pixel of every second
// row). The sizes between are drawn from the SVG (packaging/CMakeLists.txt).
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SourceSize = 32;

int Fail(const char* what) {
  std::fprintf(stderr, "icon_scale: %s\n", what);
  return 1;
}

QImage Scaled(const QImage& source, int size) {
  QImage out(size, size, QImage::Format_ARGB32);
  if (size * 2 == SourceSize) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) out.setPixel(x, y, source.pixel(2 * x, 2 * y));
    return out;
  }
  const int factor = size / SourceSize;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) out.setPixel(x, y, source.pixel(x / factor, y / factor));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: icon_scale ICON.xpm SIZE OUT.png");
  const QImage source = QImage(argv[1], "XPM").convertToFormat(QImage::Format_ARGB32);
  if (source.width() != SourceSize || source.height() != SourceSize)
    return Fail("the icon must be a 32 x 32 XPM");
  const int size = std::atoi(argv[2]);
  if (size * 2 != SourceSize && (size <= 0 || size % SourceSize != 0))
    return Fail("SIZE must be 16 or a whole multiple of 32");
  if (!Scaled(source, size).save(argv[3], "PNG")) return Fail("cannot write the PNG");
  return 0;
}
