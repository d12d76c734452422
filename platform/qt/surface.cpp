// TSurface: a QImage of its own, drawn on through device contexts like a window's surface.
#include <QBuffer>
#include <QImage>
#include <QList>
#include <cstring>

#include "platform/fault.h"
#include "platform/gdi.h"
#include "platform/qt/qt_bridge.h"
#include "platform/user.h"

struct TSurface::Impl {
  QImage Image;
};

TSurface::TSurface(int width, int height) : impl_(new Impl{QImage(width, height, QImage::Format_RGB32)}) {
  Fill(SystemWindowColor);
}

TSurface::~TSurface() { delete impl_; }

int TSurface::Width() const { return impl_->Image.width(); }
int TSurface::Height() const { return impl_->Image.height(); }

void TSurface::Fill(COLORREF color) {
  impl_->Image.fill(ToQColor(color));
}

COLORREF TSurface::Pixel(int x, int y) const {
  return FromQRgb(impl_->Image.pixel(x, y));
}

HDC TSurface::GetDC() { return CreateContext(&impl_->Image, nullptr); }
void TSurface::ReleaseDC(HDC dc) { DestroyContext(dc); }

namespace {

// The picture enlarged scale times as an 8-bit palette image of exactly its colours, or
// false when it has more than a palette holds. A drawing of the program has a handful of
// colours: PNG then stores one byte a pixel with no row filters, which encodes several
// times faster than 24-bit colour and decodes to the same pixels.
bool PaletteImage(const QImage& image, int scale, QImage& indexed) {
  const int width = image.width(), height = image.height();
  QRgb colours[256];
  int count = 0;
  indexed = QImage(width * scale, height * scale, QImage::Format_Indexed8);
  if (indexed.isNull()) return false;
  QRgb last = 0;
  int lastIndex = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* row = indexed.scanLine(y * scale);
    for (int x = 0; x < width; ++x) {
      QRgb colour = source[x] | 0xFF000000u;  // RGB32's top byte is always opaque
      if (colour != last || lastIndex < 0) {
        lastIndex = 0;
        while (lastIndex < count && colours[lastIndex] != colour) ++lastIndex;
        if (lastIndex == count) {
          if (count == 256) return false;
          colours[count++] = colour;
        }
        last = colour;
      }
      if (scale == 1)
        row[x] = (uchar)lastIndex;
      else
        std::memset(row + x * scale, lastIndex, (std::size_t)scale);
    }
    for (int copy = 1; copy < scale; ++copy)
      std::memcpy(indexed.scanLine(y * scale + copy), row, (std::size_t)(width * scale));
  }
  indexed.setColorTable(QList<QRgb>(colours, colours + count));
  return true;
}

// zlib's fastest level (Qt maps quality 80 to it): the picture's long runs of one colour
// compress nearly as well as at the default level, in a fraction of the time.
constexpr int FastPngQuality = 80;

}  // namespace

bool TSurface::EncodePng(std::string& out, int scale) const {
  if (scale < 1) PlatformFault("TSurface::EncodePng: scale %d is below 1", scale);
  const QImage& image = impl_->Image;
  QImage encoded;
  if (!PaletteImage(image, scale, encoded))
    encoded = scale == 1 ? image
                         : image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!encoded.save(&buffer, "PNG", FastPngQuality)) return false;
  out.assign(bytes.constData(), (std::size_t)bytes.size());
  return true;
}
