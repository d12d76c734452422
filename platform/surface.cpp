#include <QBuffer>
#include <QImage>

#include "platform/gdi.h"
#include "platform/qt_bridge.h"
#include "platform/user.h"

struct TSurface::Impl {
  QImage Image;
};

TSurface::TSurface(int width, int height) : impl_(new Impl{QImage(width, height, QImage::Format_RGB32)}) {
  Fill(0x00FFFFFF);
}

TSurface::~TSurface() { delete impl_; }

int TSurface::Width() const { return impl_->Image.width(); }
int TSurface::Height() const { return impl_->Image.height(); }

void TSurface::Resize(int width, int height) {
  if (width == Width() && height == Height()) return;
  impl_->Image = QImage(width, height, QImage::Format_RGB32);
  Fill(0x00FFFFFF);
}

void TSurface::Fill(COLORREF color) {
  impl_->Image.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

COLORREF TSurface::Pixel(int x, int y) const {
  QRgb p = impl_->Image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

HDC TSurface::GetDC() { return CreateContext(&impl_->Image, nullptr); }
void TSurface::ReleaseDC(HDC dc) { DestroyContext(dc); }

bool TSurface::EncodePng(std::string& out) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!impl_->Image.save(&buffer, "PNG")) return false;
  out.assign(bytes.constData(), (std::size_t)bytes.size());
  return true;
}

void* TSurface::Native() { return &impl_->Image; }
