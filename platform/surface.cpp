// TSurface: a QImage of its own, drawn on through device contexts like a window's surface.
#include <QBuffer>
#include <QImage>

#include "platform/fault.h"
#include "platform/gdi.h"
#include "platform/qt_bridge.h"
#include "platform/user.h"

struct TSurface::Impl {
  QImage Image;
};

// QImage leaves new pixels uninitialised, so the fill gives every surface a defined start.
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

// The context draws straight into Image, so it must be released before the surface is destroyed.
// With nullptr, no widget is updated on release.
HDC TSurface::GetDC() { return CreateContext(&impl_->Image, nullptr); }
void TSurface::ReleaseDC(HDC dc) { DestroyContext(dc); }

bool TSurface::EncodePng(std::string& out, int scale) const {
  if (scale < 1) PlatformFault("TSurface::EncodePng: scale %d is below 1", scale);
  const QImage& image = impl_->Image;
  // Fast transformation repeats pixels without blending: 100 x 50 at scale 3 becomes 300 x 150,
  // each pixel a 3 x 3 block of its exact colour.
  QImage scaled = scale == 1 ? image
                             : image.scaled(image.width() * scale, image.height() * scale,
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A buffer has no file name to tell the format from, so it is named here. On failure out keeps
  // its old content.
  if (!scaled.save(&buffer, "PNG")) return false;
  out.assign(bytes.constData(), (std::size_t)bytes.size());
  return true;
}
