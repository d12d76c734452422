// TSurface: a 32-bit top-down DIB section, drawn on through a memory device context of
// its own for each GetDC, so that every context starts fresh; PNG through the Windows
// Imaging Component.
#include "platform/win32/handles.h"

#include <cstring>
#include <vector>

#include "platform/fault.h"

// Bits points into the memory of the DIB section behind Bitmap, so it is valid just as long as
// Bitmap exists and is not freed on its own.
struct TSurface::Impl {
  int Width, Height;
  ::HBITMAP Bitmap;
  std::uint32_t* Bits;  // 0x00RRGGBB, top row first
};

// The negative height makes row 0 the top one, so pixel (x, y) lies at Bits[y * Width + x]; 32-bit
// rows need no padding. The final Fill gives a new surface a defined colour.
TSurface::TSurface(int width, int height) : impl_(new Impl{width, height, nullptr, nullptr}) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  impl_->Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!impl_->Bitmap) PlatformFault("TSurface: no bitmap of %d x %d", width, height);
  impl_->Bits = static_cast<std::uint32_t*>(bits);
  Fill(SystemWindowColor);
}

// Contexts from GetDC must be released first: GDI does not delete a bitmap that is still selected
// into a device context.
TSurface::~TSurface() {
  ::DeleteObject(impl_->Bitmap);
  delete impl_;
}

int TSurface::Width() const { return impl_->Width; }
int TSurface::Height() const { return impl_->Height; }

// GDI may hold drawing calls back in a batch, so GdiFlush comes before the direct write; otherwise
// an earlier call could land on top of the fill. A COLORREF has red in its low byte and the bitmap
// has blue there, so the two swap: RGB(255, 128, 0) is 0x000080FF and becomes 0x00FF8000.
void TSurface::Fill(ProgramColorref color) {
  GdiFlush();
  std::uint32_t pixel = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  std::fill(impl_->Bits, impl_->Bits + (std::size_t)impl_->Width * impl_->Height, pixel);
}

// The caller keeps x in 0 to Width - 1 and y in 0 to Height - 1; nothing is checked here.
ProgramColorref TSurface::Pixel(int x, int y) const {
  GdiFlush();
  std::uint32_t p = impl_->Bits[(std::size_t)y * impl_->Width + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A bitmap can be selected into one device context at a time, so release a context before getting
// the next. The context's first bitmap is kept for ReleaseDC to put back.
ProgramHdc TSurface::GetDC() {
  ::HDC memory = CreateCompatibleDC(nullptr);
  ::HGDIOBJ old = ::SelectObject(memory, impl_->Bitmap);
  return WrapContext(DeviceContext{memory, nullptr, false, impl_->Bitmap, old});
}

void TSurface::ReleaseDC(ProgramHdc dc) {
  if (!dc) return;
  GdiFlush();
  ::SelectObject(dc->Hdc, dc->OldBitmap);
  DeleteDC(dc->Hdc);
  delete dc;
}

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
struct ComPtr {
  T* P = nullptr;
  ~ComPtr() {
    if (P) P->Release();
  }
  // Meant for out-parameters while P is still null: a pointer already held would be overwritten
  // without its Release.
  T** operator&() { return &P; }
  T* operator->() const { return P; }
};

}  // namespace

bool TSurface::EncodePng(std::string& out, int scale) const {
  if (scale < 1) PlatformFault("TSurface::EncodePng: scale %d is below 1", scale);
  GdiFlush();
  const UINT width = (UINT)(impl_->Width * scale), height = (UINT)(impl_->Height * scale);
  // The picture enlarged, each pixel a scale x scale square, as 24-bit BGR rows.
  const UINT stride = (width * 3 + 3) & ~3u;
  // Each row is padded to a multiple of four bytes, so a width of 5 takes 15 bytes and a stride of
  // 16; the padding stays zero.
  std::vector<BYTE> rows((std::size_t)stride * height);
  for (UINT y = 0; y < height; ++y) {
    const std::uint32_t* source = impl_->Bits + (std::size_t)(y / (UINT)scale) * impl_->Width;
    BYTE* row = rows.data() + (std::size_t)y * stride;
    for (UINT x = 0; x < width; ++x) {
      std::uint32_t p = source[x / (UINT)scale];
      row[3 * x] = (BYTE)(p & 0xFF);
      row[3 * x + 1] = (BYTE)((p >> 8) & 0xFF);
      row[3 * x + 2] = (BYTE)((p >> 16) & 0xFF);
    }
  }

  // S_FALSE, for COM already started on this thread, counts as success and needs its
  // CoUninitialize too. After a failure there is none to balance.
  bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  bool ok = false;
  {
    // The inner block ends before CoUninitialize, so that the interfaces are released while COM is
    // still running.
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // SetPixelFormat writes back the format the encoder chose, hence the comparison afterwards:
    // the rows are laid out for 24-bit BGR alone.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&factory))) &&
         SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream.P, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
         SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
         SUCCEEDED(frame->WritePixels(height, stride, (UINT)rows.size(), rows.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    if (ok) {
      HGLOBAL memory = nullptr;
      ok = SUCCEEDED(GetHGlobalFromStream(stream.P, &memory));
      // The memory block can be larger than the PNG in it, so the length comes from the stream.
      // The stream owns the block and frees it on release.
      STATSTG stat{};
      ok = ok && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME));
      const void* bytes = ok ? GlobalLock(memory) : nullptr;
      if (bytes) {
        out.assign(static_cast<const char*>(bytes), (std::size_t)stat.cbSize.QuadPart);
        GlobalUnlock(memory);
      }
      ok = bytes != nullptr;
    }
  }
  if (comStarted) CoUninitialize();
  return ok;
}
