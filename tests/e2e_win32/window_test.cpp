// The main window on the real Win32 API under Wine: the window, its menu bar, the input
// dialog, Windows' message boxes, the close query and the file dialogs, driven as a
// user drives them (menu commands, characters typed into the focused control, buttons
// pressed), and the client area's pixels against the same drawing on a memory surface.
#include <gtest/gtest.h>

#include "platform/win32/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/win32/program_names.h"
#include "app/tax_app.h"
#include "platform/dialog_font.h"
#include "platform/resource.h"
#include "tests/e2e/paste_cases.h"
#include "app/tax_window.h"
#include "resources/resource_ids.h"
#include "views/picture.h"
#include "platform/win32/windows_names.h"

namespace {

// A modal window the test expects, by its caption, and what the user does in it.
struct TStep {
  std::wstring Caption;
  std::function<void(::HWND)> Act;
};

std::deque<TStep> steps;
std::vector<std::wstring> unexpected;
// What the user does once a popup menu is open (one time), and whether one opened.
std::function<void()> inMenu;
bool menuOpened = false;

std::wstring TextOf(::HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The first 64 bytes of a file (a scenario file is shorter); "(none)" when it cannot be
// opened.
std::string FileBytes(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return "(none)";
  char bytes[64] = {};
  std::size_t n = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  return std::string(bytes, n);
}

// A visible window of this thread of a system class ("#32770" a dialog, "#32768" a
// popup menu), and enabled where asked; nullptr for none.
::HWND ThreadWindowOfClass(const wchar_t* windowClass, bool enabled) {
  struct Search {
    const wchar_t* Class;
    bool Enabled;
    ::HWND Found;
  } search{windowClass, enabled, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](::HWND w, LPARAM out) -> BOOL {
        auto* s = reinterpret_cast<Search*>(out);
        wchar_t cls[32] = {};
        GetClassNameW(w, cls, 32);
        if (std::wstring(cls) != s->Class || !IsWindowVisible(w) || (s->Enabled && !IsWindowEnabled(w))) return 1;
        s->Found = w;
        return 0;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The dialog the user can act in now: a visible, enabled dialog of this thread.
::HWND ActiveDialog() { return ThreadWindowOfClass(L"#32770", true); }

bool MenuIsOpen() { return ThreadWindowOfClass(L"#32768", false) != nullptr; }

// Runs inside every modal loop: acts on the dialog that is up, or closes one that no
// step expects, so that a fault never leaves the test waiting.
void CALLBACK Watch(::HWND, UINT, UINT_PTR, DWORD) {
  static bool busy = false;
  if (busy) return;
  if (MenuIsOpen()) {
    menuOpened = true;
    if (inMenu) {
      busy = true;
      std::function<void()> act = std::move(inMenu);
      inMenu = nullptr;
      act();
      busy = false;
    }
    return;
  }
  ::HWND dialog = ActiveDialog();
  if (!dialog) return;
  busy = true;
  if (!steps.empty() && TextOf(dialog) == steps.front().Caption) {
    TStep step = steps.front();
    steps.pop_front();
    step.Act(dialog);
  } else {
    unexpected.push_back(TextOf(dialog));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  busy = false;
}

// What the user does.
void Press(::HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(dialog, button));
}
// Types characters into a control, one WM_CHAR each, as the keyboard gives them; the
// control's text is first selected, as the dialog selects it on reaching it.
void Type(::HWND dialog, int id, const std::wstring& text) {
  ::HWND control = GetDlgItem(dialog, id);
  SendMessageW(control, EM_SETSEL, 0, -1);
  for (wchar_t c : text) SendMessageW(control, WM_CHAR, c, 0);
}
// Dispatches what is waiting as a dialog's own loop does: through IsDialogMessageW.
void PumpDialog(::HWND dialog) {
  MSG message;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    Sleep(5);
  }
}
// A key pressed and let go on the focused control, as the keyboard posts it (the
// character comes from TranslateMessage); with alt, Alt is held over it.
void Key(::HWND dialog, UINT vk, bool alt = false) {
  auto post = [](UINT message, UINT key, LPARAM flags) {
    LPARAM scan = (LPARAM)MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16;
    PostMessageW(GetFocus(), message, key, 1 | scan | flags);
  };
  constexpr LPARAM Context = 1 << 29, Up = (LPARAM)0xC0000000;
  if (alt) post(WM_SYSKEYDOWN, VK_MENU, Context);
  post(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, alt ? Context : 0);
  PumpDialog(dialog);
  post(alt ? WM_SYSKEYUP : WM_KEYUP, vk, Up | (alt ? Context : 0));
  if (alt) post(WM_KEYUP, VK_MENU, Up);
  PumpDialog(dialog);
}
// Keys through the system's input (SendInput), as the keyboard gives them.
void SendKeys(const std::vector<std::pair<WORD, bool>>& keys) {
  std::vector<INPUT> inputs;
  for (auto [vk, up] : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = (WORD)MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
  }
  SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}
std::wstring ItemText(::HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
// The text of one of Windows' message boxes.
std::wstring BoxText(::HWND box) { return ItemText(box, 0xFFFF); }

// A literal of this file (CP932, as the program's) as the window shows it.
std::wstring Wide(const char* cp932) {
  wchar_t out[512] = {};
  MultiByteToWideChar(932, 0, cp932, -1, out, 512);
  return out;
}

// The pixels of a window's client area as the screen shows them, 0x00BBGGRR, top row
// first.
std::vector<COLORREF> ClientPixels(::HWND window, int& width, int& height) {
  RECT client;
  GetClientRect(window, &client);
  width = client.right;
  height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ::HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ::HDC screen = ::GetDC(window), memory = CreateCompatibleDC(screen);
  ::HGDIOBJ old = ::SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<COLORREF> pixels((std::size_t)width * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::uint32_t p = static_cast<const std::uint32_t*>(bits)[i];
    pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  ::SelectObject(memory, old);
  DeleteDC(memory);
  ::ReleaseDC(window, screen);
  ::DeleteObject(bitmap);
  return pixels;
}

// The client picture of a sheet as taxapp-cli --png draws it, at 96 DPI.
struct TDrawing {
  explicit TDrawing(const TResultSheet& sheet) : Surface(ClientWidth, ClientHeight) {
    ProgramHdc dc = Surface.GetDC();
    DrawClientPicture(dc, sheet);
    Surface.ReleaseDC(dc);
  }
  COLORREF At(int x, int y) const { return (COLORREF)Surface.Pixel(x, y); }
  TSurface Surface;
};

// Holds the window's client area to the drawing at a DPI: the whole drawing, scaled by
// dpi / 96. At a whole multiple of 96 it is the drawing enlarged pixel for pixel (as
// taxapp-cli --png --scale); otherwise it shows only the drawing's colours (text never
// smoothed), and the middle of each of the drawing's pixels whose neighbours have its
// colour (the drawing without its edges and glyph strokes) has that colour.
void ExpectTheDrawingAt(::HWND window, int dpi, const TResultSheet& sheet) {
  SCOPED_TRACE(testing::Message() << dpi << " DPI");
  int width = 0, height = 0;
  std::vector<COLORREF> shown = ClientPixels(window, width, height);
  ASSERT_EQ(width, MulDiv(ClientWidth, dpi, 96));
  ASSERT_EQ(height, MulDiv(ClientHeight, dpi, 96));
  TDrawing drawing(sheet);
  int differing = 0;
  if (dpi % 96 == 0) {
    const int scale = dpi / 96;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        differing += shown[(std::size_t)y * width + x] != drawing.At(x / scale, y / scale);
    EXPECT_EQ(differing, 0) << "of " << width * height << " pixels";
    return;
  }
  std::vector<COLORREF> colours;
  for (int y = 0; y < ClientHeight; ++y)
    for (int x = 0; x < ClientWidth; ++x)
      if (std::find(colours.begin(), colours.end(), drawing.At(x, y)) == colours.end())
        colours.push_back(drawing.At(x, y));
  int foreign = 0;
  for (COLORREF p : shown) foreign += std::find(colours.begin(), colours.end(), p) == colours.end();
  EXPECT_EQ(foreign, 0) << "pixels of colours the drawing does not have";
  int checked = 0;
  for (int y = 1; y + 1 < ClientHeight; ++y)
    for (int x = 1; x + 1 < ClientWidth; ++x) {
      const COLORREF colour = drawing.At(x, y);
      bool uniform = true;
      for (int dy = -1; dy <= 1 && uniform; ++dy)
        for (int dx = -1; dx <= 1 && uniform; ++dx) uniform = drawing.At(x + dx, y + dy) == colour;
      if (!uniform) continue;
      ++checked;
      const int middleX = (2 * x + 1) * dpi / 192, middleY = (2 * y + 1) * dpi / 192;
      differing += shown[(std::size_t)middleY * width + middleX] != colour;
    }
  EXPECT_EQ(differing, 0) << "of " << checked << " pixels' middles";
}

class Window : public testing::Test {
protected:
  void SetUp() override {
    steps.clear();
    unexpected.clear();
    app_ = new TTaxApp("TaxApp", nullptr, nullptr, "", 1, TCommandLine{});
    ASSERT_TRUE(app_->InitInstance());
    window_ = static_cast<TTaxWindow*>(app_->MainWindow);
    hwnd_ = window_->HWindow->Hwnd;
    timer_ = SetTimer(nullptr, 0, 20, Watch);
    Pump();
  }
  void TearDown() override {
    KillTimer(nullptr, timer_);
    window_->Modified = 0;  // no close query when the window goes
    delete app_;
    EXPECT_TRUE(unexpected.empty()) << "a dialog no step expected: " << unexpected.size();
  }
  // Dispatches what is waiting (paints, posted commands, keys) as the program's loop does.
  void Pump() {
    MSG message;
    for (int round = 0; round < 5; ++round) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchProgramMessage(message);
      Sleep(10);
    }
  }
  // A menu command as the menu gives it; returns once its dialogs have all ended.
  void Command(int id) {
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
    EXPECT_TRUE(steps.empty()) << "steps left undone: " << steps.size();
  }
  void Input(const std::vector<std::wstring>& amounts) {
    steps.push_back({Wide("前提条件入力"), [amounts](::HWND d) {
                       for (int i = 0; i < (int)amounts.size(); ++i) Type(d, IDC_FIRSTAMOUNT + i, amounts[i]);
                       Press(d, IDOK);
                     }});
    steps.push_back({Wide("入力情報"), [](::HWND box) { Press(box, IDOK); }});
    Command(CM_INPUT);
  }

  TTaxApp* app_ = nullptr;
  TTaxWindow* window_ = nullptr;
  ::HWND hwnd_ = nullptr;
  UINT_PTR timer_ = 0;
};

TEST_F(Window, StartsUntitledWithTheMenuBarAndItsHelpPopupAtTheRight) {
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: [無題]"));
  EXPECT_EQ(GetWindowLongW(hwnd_, GWL_STYLE) & 0x00FF0000, 0x00CB0000);
  ::HMENU bar = GetMenu(hwnd_);
  ASSERT_EQ(GetMenuItemCount(bar), 5);
  const char* popups[] = {"ﾌｧｲﾙ(&F)", "入力(&I)", "確認(&D)", "ｸﾞﾗﾌ(&G)", "ﾍﾙﾌﾟ(&H)"};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(bar, (UINT)i, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), Wide(popups[i]));
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(bar, (UINT)i, TRUE, &info);
    EXPECT_EQ((info.fType & MFT_RIGHTJUSTIFY) != 0, i == 4) << i;
  }
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 0), (UINT)CM_INPUT);
  EXPECT_NE(GetClassLongPtrW(hwnd_, GCLP_HICON), 0);
}

// The program's icons as its executable carries them: ICON_1 and the scenario file
// type's document icon (resource 2, "taxapp.exe,-2"), each at 16, 32 and 48 pixels as
// bitmaps and at 256 as a PNG, which Windows picks for that size and reads.
TEST(Icons, ProgramAndDocumentIconsCarryTheLargeSizeAsPng) {
#pragma pack(push, 2)
  struct TGroupEntry {
    BYTE Width, Height, Colors, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
  };
  struct TGroup {
    WORD Reserved, Type, Count;
    TGroupEntry Entries[1];
  };
#pragma pack(pop)
  HMODULE module = GetModuleHandleW(nullptr);
  std::vector<std::string> pngs;
  const wchar_t* const names[] = {L"ICON_1", MAKEINTRESOURCEW(2)};
  for (const wchar_t* name : names) {
    SCOPED_TRACE(IS_INTRESOURCE(name) ? "resource 2" : "ICON_1");
    HRSRC found = FindResourceW(module, name, RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    auto* group = static_cast<const TGroup*>(LockResource(LoadResource(module, found)));
    std::vector<int> sizes;
    WORD large = 0;
    for (int i = 0; i < group->Count; ++i) {
      const TGroupEntry& e = group->Entries[i];
      sizes.push_back(e.Width ? e.Width : 256);
      HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(e.Id), RT_ICON);
      ASSERT_NE(image, nullptr);
      std::string bytes(static_cast<const char*>(LockResource(LoadResource(module, image))), SizeofResource(module, image));
      bool png = bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
      EXPECT_EQ(png, e.Width == 0) << "the " << sizes.back() << " pixel image";
      if (e.Width == 0) {
        large = e.Id;
        pngs.push_back(bytes);
      }
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
    // Windows' own choice for 256 pixels, and the icon it makes of it.
    int chosen = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(const_cast<TGroup*>(group)), TRUE, 256, 256, 0);
    EXPECT_EQ(chosen, large);
    HICON icon = (HICON)LoadImageW(module, name, IMAGE_ICON, 256, 256, 0);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 256);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  ASSERT_EQ(pngs.size(), 2u);
  EXPECT_NE(pngs[0], pngs[1]) << "the document icon is a picture of its own";
}

TEST_F(Window, InputChecksTheAmountsAndKeepsThemWithinSevenBytes) {
  // OK with nothing typed: the completeness message, owned by the dialog, which stays.
  std::wstring shown;
  steps.push_back({Wide("前提条件入力"), [](::HWND d) { Press(d, IDOK); }});
  steps.push_back({Wide("入力エラー"), [&shown](::HWND box) {
                     shown = BoxText(box);
                     Press(box, IDOK);
                   }});
  std::wstring kept, wide;
  steps.push_back({Wide("前提条件入力"), [&kept, &wide](::HWND d) {
                     // An eighth byte is refused; a double-byte character counts two.
                     Type(d, IDC_FIRSTAMOUNT, L"12345678");
                     kept = ItemText(d, IDC_FIRSTAMOUNT);
                     Type(d, IDC_FIRSTAMOUNT + 1, Wide("あいうえ"));
                     wide = ItemText(d, IDC_FIRSTAMOUNT + 1);
                     Press(d, IDCANCEL);
                   }});
  Command(CM_INPUT);
  EXPECT_EQ(shown, Wide("全ての項目を入力してください"));
  EXPECT_EQ(kept, L"1234567");
  EXPECT_EQ(wide, Wide("あいう"));
  EXPECT_EQ(window_->Modified, 0);  // Cancel changes nothing
  EXPECT_EQ(window_->Preconditions[0][0], 0);
}

// Puts a text on the clipboard, as another program copies it.
void CopyText(::HWND owner, std::u16string_view text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* units = static_cast<char16_t*>(GlobalLock(data));
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = 0;
  GlobalUnlock(data);
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

// Chooses the paste item (P, in every language) of the edit's context menu once it is
// open, from within the menu's own loop.
UINT_PTR menuChooser = 0;
void CALLBACK ChoosePaste(::HWND, UINT, UINT_PTR, DWORD) {
  if (!MenuIsOpen()) return;
  KillTimer(nullptr, menuChooser);
  menuChooser = 0;
  SendKeys({{'P', false}, {'P', true}});
}

// A paste into an amount by the keyboard's paste keys, Ctrl+V and Shift+Insert, and by
// the edit's own context menu (opened by Shift+F10): the table of cases the Linux
// build's test runs, with the same texts and beeps.
TEST_F(Window, PasteGoesInWholeUpToItsFirstControlCharacterOrNotAtAll) {
  const std::function<void()> roads[] = {
      [] { SendKeys({{VK_CONTROL, false}, {'V', false}, {'V', true}, {VK_CONTROL, true}}); },
      [] { SendKeys({{VK_SHIFT, false}, {VK_INSERT, false}, {VK_INSERT, true}, {VK_SHIFT, true}}); },
      [] {
        menuChooser = SetTimer(nullptr, 0, 20, ChoosePaste);
        SendKeys({{VK_SHIFT, false}, {VK_F10, false}, {VK_F10, true}, {VK_SHIFT, true}});
      },
  };
  struct Seen {
    std::wstring After;
    int Beeps;
  };
  std::vector<std::vector<Seen>> seen(std::size(roads));
  steps.push_back({Wide("前提条件入力"), [&](::HWND d) {
                     ::HWND edit = GetDlgItem(d, IDC_FIRSTAMOUNT);
                     SendMessageW(d, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
                     PumpDialog(d);
                     for (std::size_t r = 0; r < std::size(roads); ++r)
                       for (const TPasteCase& c : PasteCases) {
                         CopyText(d, c.Pasted);
                         SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(c.Before));
                         SendMessageW(edit, EM_SETSEL, 0, c.Selected ? -1 : 0);
                         int before = BeepCount();
                         roads[r]();
                         PumpDialog(d);
                         for (int wait = 0; wait < 20 && menuChooser; ++wait) PumpDialog(d);
                         if (menuChooser) {
                           KillTimer(nullptr, menuChooser);
                           menuChooser = 0;
                           ADD_FAILURE() << "the edit's context menu did not open";
                         }
                         PumpDialog(d);
                         seen[r].push_back({TextOf(edit), BeepCount() - before});
                       }
                     Press(d, IDCANCEL);
                   }});
  Command(CM_INPUT);
  for (std::size_t r = 0; r < std::size(roads); ++r) {
    ASSERT_EQ(seen[r].size(), std::size(PasteCases));
    for (std::size_t i = 0; i < std::size(PasteCases); ++i) {
      SCOPED_TRACE(testing::Message() << "road " << r << ", case " << i);
      EXPECT_EQ(seen[r][i].After, reinterpret_cast<const wchar_t*>(PasteCases[i].After));
      EXPECT_EQ(seen[r][i].Beeps > 0, PasteCases[i].Beeps);
    }
  }
}

// The client area is the whole drawing, made from the system's caption, frame and menu
// bar (whatever their size: the suite runs this also with a caption and a menu bar 30
// pixels tall) at the system's DPI (and at 144 and 192 DPI).
TEST_F(Window, ResultsAndGraphDrawTheLinuxPicturePixelForPixel) {
  const int dpi = (int)GetDpiForWindow(hwnd_);
  EXPECT_EQ(WindowDpi(window_->HWindow), dpi);
  MENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetMenuBarInfo(hwnd_, OBJID_MENU, 0, &bar));
  const int menuBar = bar.rcBar.bottom - bar.rcBar.top, caption = GetSystemMetricsForDpi(SM_CYCAPTION, (UINT)dpi);
  std::printf("%d DPI: a caption of %d pixels, a menu bar of %d\n", dpi, caption, menuBar);
  // The suite's run with taller metrics says how tall (at 96 DPI).
  if (const char* tall = std::getenv("TAXAPP_TEST_METRICS_HEIGHT")) {
    EXPECT_GE(caption, MulDiv(std::atoi(tall), dpi, 96));
    EXPECT_GE(menuBar, MulDiv(std::atoi(tall), dpi, 96));
  }
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  EXPECT_STREQ(window_->Preconditions[4], "20000");
  EXPECT_EQ(window_->Modified, 1);
  Command(CM_RESULTS);
  Command(CM_GRAPH);
  // The client area as the window shows it, against the same sheet drawn on a surface.
  ExpectTheDrawingAt(hwnd_, dpi, window_->ResultSheet);
  // Restored after a maximize, it is the drawing's size again.
  ShowWindow(hwnd_, SW_MAXIMIZE);
  Pump();
  ShowWindow(hwnd_, SW_RESTORE);
  Pump();
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, MulDiv(ClientWidth, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(ClientHeight, dpi, 96));
}

// Moved to a monitor of another DPI (WM_DPICHANGED, as Windows sends it to a program
// aware of each monitor's DPI): the window takes the new DPI's size around the whole
// drawing, scaled to it, and back.
TEST_F(Window, DpiChangeScalesTheDrawing) {
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  Command(CM_GRAPH);
  const int system = (int)GetDpiForWindow(hwnd_);
  for (int dpi : {192, 144, 120, system}) {
    RECT suggested;
    GetWindowRect(hwnd_, &suggested);
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)&suggested);
    Pump();
    EXPECT_EQ(WindowDpi(window_->HWindow), dpi);
    ExpectTheDrawingAt(hwnd_, dpi, window_->ResultSheet);
  }
}

// The program's own dialogs are built at the window's DPI: the input dialog's font is
// its template's, scaled from 96 DPI as Windows scales it.
TEST_F(Window, DialogsScaleWithTheDpi) {
  const int dpi = (int)GetDpiForWindow(hwnd_);
  const DialogResource* input = FindDialogResource(InputTemplate);
  ASSERT_NE(input, nullptr);
  const TDialogFace face = DialogFaceOf(input->FontName, input->FontPoints);
  LOGFONTW font{};
  steps.push_back({Wide("前提条件入力"), [&font](::HWND d) {
                     GetObjectW((HGDIOBJ)SendMessageW(d, WM_GETFONT, 0, 0), sizeof font, &font);
                     Press(d, IDCANCEL);
                   }});
  Command(CM_INPUT);
  EXPECT_EQ(std::abs(font.lfHeight), MulDiv(face.Pixels * 72 / 96, dpi, 72));
}

// The input dialog's keys through Windows' own dialog manager: each label's mnemonic
// reaches the edit beside it; C, shared by "&C 取得費" and "&Cancel", is searched from
// the focused control on and wraps, so it reaches 取得費 from before it and presses
// Cancel from 取得費 on; a letter alone does the same while a push button has the
// focus; Tab goes down the edits, then to OK and Cancel.
TEST_F(Window, InputDialogMnemonicsAndTabOrder) {
  constexpr int Pressed = -1;  // the key pressed Cancel: the dialog is gone
  struct TCase {
    int From;
    wchar_t Letter;
    bool Alt;  // else the letter alone, which a push button leaves to the dialog
    int Lands;
  };
  const int First = IDC_FIRSTAMOUNT;
  const TCase cases[] = {
      {First, 'A', true, First},         {First, 'B', true, First + 1},     {First, 'C', true, First + 2},
      {First, 'D', true, First + 3},     {First, 'E', true, First + 4},     {First + 1, 'C', true, First + 2},
      {First + 2, 'C', true, Pressed},   {First + 3, 'C', true, Pressed},   {First + 4, 'C', true, Pressed},
      {IDOK, 'C', true, Pressed},        {IDOK, 'C', false, Pressed},       {IDOK, 'B', false, First + 1},
      // Here the search looks at the focused control first (the Linux build starts after
      // it, and from Cancel reaches 取得費).
      {IDCANCEL, 'C', true, Pressed},
      {First, 'C', false, First},      // an edit takes the letter as text
  };
  for (const TCase& c : cases) {
    int landed = 0;
    steps.push_back({Wide("前提条件入力"), [&c, &landed](::HWND d) {
                       SendMessageW(d, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(d, c.From), TRUE);
                       PumpDialog(d);
                       Key(d, c.Letter, c.Alt);
                       landed = IsWindowVisible(d) ? GetDlgCtrlID(GetFocus()) : Pressed;
                       if (landed != Pressed) Press(d, IDCANCEL);
                     }});
    Command(CM_INPUT);
    EXPECT_EQ(landed, c.Lands) << (c.Alt ? "Alt+" : "") << (char)c.Letter << " from " << c.From;
  }

  std::vector<int> order;
  steps.push_back({Wide("前提条件入力"), [&order](::HWND d) {
                     for (int i = 0; i < 7; ++i) {
                       order.push_back(GetDlgCtrlID(GetFocus()));
                       Key(d, VK_TAB);
                     }
                     order.push_back(GetDlgCtrlID(GetFocus()));
                     Press(d, IDCANCEL);
                   }});
  Command(CM_INPUT);
  EXPECT_EQ(order, (std::vector<int>{First, First + 1, First + 2, First + 3, First + 4, IDOK, IDCANCEL, First}));
}

// What a screen reader gets of the client area: the table named "計算結果", its 15
// rows of three cells, and the graph in words.
TEST_F(Window, ScreenReaderReadsTheTableAndTheGraph) {
  CoInitialize(nullptr);
  auto client = [this]() -> IAccessible* {
    LRESULT answer = SendMessageW(hwnd_, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    IAccessible* table = nullptr;
    HRESULT got = answer > 0 ? ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&table)) : E_FAIL;
    if (!table) std::fprintf(stderr, "WM_GETOBJECT gave %lld, ObjectFromLresult %lx\n", (long long)answer, (unsigned long)got);
    return table;
  };
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  IAccessible* empty = client();
  ASSERT_NE(empty, nullptr);
  long rows = -1;
  empty->get_accChildCount(&rows);
  EXPECT_EQ(rows, 0);  // nothing computed yet
  empty->Release();

  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  IAccessible* table = client();
  ASSERT_NE(table, nullptr);
  BSTR name = nullptr, description = nullptr;
  table->get_accName(self, &name);
  EXPECT_EQ(std::wstring(name ? name : L""), Wide("計算結果"));
  table->get_accChildCount(&rows);
  EXPECT_EQ(rows, 15);
  table->get_accDescription(self, &description);
  EXPECT_FALSE(std::wstring(description ? description : L"").empty());
  // The third row: the short-term transfer income, now and at the target.
  VARIANT third;
  third.vt = VT_I4;
  third.lVal = 3;
  IDispatch* rowDispatch = nullptr;
  ASSERT_EQ(table->get_accChild(third, &rowDispatch), S_OK);
  IAccessible* row = nullptr;
  rowDispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&row));
  std::wstring cells;
  for (long column = 1; column <= 3; ++column) {
    VARIANT cell;
    cell.vt = VT_I4;
    cell.lVal = column;
    BSTR text = nullptr;
    row->get_accName(cell, &text);
    cells += std::wstring(text ? text : L"") + L"|";
    SysFreeString(text);
  }
  EXPECT_NE(cells.find(L"|26000|50193|"), std::wstring::npos) << "cells of row 3";
  row->Release();
  rowDispatch->Release();
  SysFreeString(name);
  SysFreeString(description);
  table->Release();
  CoUninitialize();
}

// Where a screen reader finds each part on the screen, and how it moves between them:
// a cell's place is its own rectangle (the pixels of its text lie inside it), a row's
// spans its cells, and accNavigate goes along a row, up and down a column, down the
// rows and on to the graph's description.
TEST_F(Window, ScreenReaderFindsEachCellAndMovesBetweenThem) {
  CoInitialize(nullptr);
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  Command(CM_GRAPH);
  IAccessible* table = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(hwnd_, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&table)),
            S_OK);
  ASSERT_NE(table, nullptr);
  auto id = [](long value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
  };
  auto nameOf = [&](IAccessible* object, long child = CHILDID_SELF) {
    if (!object) return std::wstring(L"(nothing that way)");
    BSTR text = nullptr;
    object->get_accName(id(child), &text);
    std::wstring name = text ? text : L"(none)";
    SysFreeString(text);
    return name;
  };
  auto placeOf = [&](IAccessible* object, long child = CHILDID_SELF) {
    long x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(object->accLocation(&x, &y, &w, &h, id(child)), S_OK);
    return RECT{x, y, x + w, y + h};
  };
  // Moves from an object; nullptr where nothing lies that way.
  std::vector<IAccessible*> held;
  auto go = [&](IAccessible* from, long direction) -> IAccessible* {
    VARIANT end;
    VariantInit(&end);
    if (from->accNavigate(direction, id(CHILDID_SELF), &end) != S_OK || end.vt != VT_DISPATCH) return nullptr;
    IAccessible* to = nullptr;
    end.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&to));
    end.pdispVal->Release();
    if (to) held.push_back(to);
    return to;
  };
  POINT corner{0, 0};
  ClientToScreen(hwnd_, &corner);
  // A place of the drawing on the screen, at the window's DPI.
  const int dpi = WindowDpi(window_->HWindow);
  auto onScreen = [&](RECT r) {
    return RECT{corner.x + MulDiv(r.left, dpi, 96), corner.y + MulDiv(r.top, dpi, 96),
                corner.x + MulDiv(r.right, dpi, 96), corner.y + MulDiv(r.bottom, dpi, 96)};
  };

  // The third row, 譲渡所得金額 on the line at y 60: its label without the indent, then the
  // columns at 158 and 240, seven character cells each.
  IAccessible* first = go(table, NAVDIR_FIRSTCHILD);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(nameOf(first), Wide("単位：千円"));
  IAccessible* second = go(first, NAVDIR_NEXT);
  ASSERT_NE(second, nullptr);
  IAccessible* row = go(second, NAVDIR_DOWN);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(nameOf(row), Wide("譲渡所得金額"));
  const RECT cells[] = {{36, 60, 132, 76}, {158, 60, 214, 76}, {240, 60, 296, 76}};
  ::HDC screen = ::GetDC(hwnd_);
  for (long column = 1; column <= 3; ++column) {
    RECT place = placeOf(row, column), expected = onScreen(cells[column - 1]);
    EXPECT_TRUE(EqualRect(&place, &expected)) << "cell " << column << " at " << place.left << "," << place.top << " "
                                              << place.right - place.left << "x" << place.bottom - place.top;
    // The text's white pixels on the blue panel: inside the cell, and some of them.
    int inside = 0, outside = 0;
    for (int y = expected.top - corner.y; y < expected.bottom - corner.y; ++y)
      for (int x = expected.left - corner.x - 8; x < expected.right - corner.x + 8; ++x) {
        if ((GetPixel(screen, x, y) & 0xFFFFFF) != RGB(255, 255, 255)) continue;
        POINT at{x + corner.x, y + corner.y};
        (PtInRect(&place, at) ? inside : outside)++;
      }
    EXPECT_GT(inside, 0) << "cell " << column;
    EXPECT_EQ(outside, 0) << "cell " << column;
  }
  ::ReleaseDC(hwnd_, screen);
  RECT whole = placeOf(row), spanned = onScreen({36, 60, 296, 76});
  EXPECT_TRUE(EqualRect(&whole, &spanned));

  // Along the row, then down and up its figures' column.
  IAccessible* cell = go(row, NAVDIR_FIRSTCHILD);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(nameOf(cell), Wide("譲渡所得金額"));
  IAccessible* current = go(cell, NAVDIR_NEXT);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(nameOf(current), L"26000");
  RECT currentPlace = placeOf(current), expected = onScreen(cells[1]);
  EXPECT_TRUE(EqualRect(&currentPlace, &expected));
  IAccessible* target = go(current, NAVDIR_RIGHT);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(nameOf(target), L"50193");
  EXPECT_EQ(go(target, NAVDIR_NEXT), nullptr);
  EXPECT_EQ(nameOf(go(target, NAVDIR_LEFT)), L"26000");
  EXPECT_EQ(nameOf(go(current, NAVDIR_DOWN)), L"30000");  // 譲渡収入
  EXPECT_EQ(nameOf(go(current, NAVDIR_UP)), L"");        // 短期譲渡の場合 has no figures

  // Down the rows to the last, then on to the graph, whose name is its description.
  IAccessible* last = go(table, NAVDIR_LASTCHILD);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(nameOf(last), Wide("希望手取額"));
  IAccessible* graph = go(last, NAVDIR_NEXT);
  ASSERT_NE(graph, nullptr);
  BSTR description = nullptr;
  table->get_accDescription(id(CHILDID_SELF), &description);
  EXPECT_EQ(nameOf(graph), std::wstring(description ? description : L"?"));
  SysFreeString(description);
  VARIANT role;
  graph->get_accRole(id(CHILDID_SELF), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CHART);
  RECT graphPlace = placeOf(graph), frame = onScreen({317, 10, 602, 330});
  EXPECT_TRUE(EqualRect(&graphPlace, &frame));
  EXPECT_EQ(nameOf(go(graph, NAVDIR_PREVIOUS)), Wide("希望手取額"));
  EXPECT_EQ(nameOf(go(row, NAVDIR_RIGHT)), nameOf(graph));

  for (IAccessible* object : held) object->Release();
  table->Release();
  CoUninitialize();
}

// The context menu's copies: the table as text and as HTML, the picture as a bitmap.
TEST_F(Window, ContextMenuCopiesTheTableAndThePicture) {
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  Command(CM_GRAPH);
  Command(CM_COPYTABLE);
  ASSERT_TRUE(OpenClipboard(hwnd_));
  HANDLE text = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(text, nullptr);
  std::wstring plain = static_cast<const wchar_t*>(GlobalLock(text));
  GlobalUnlock(text);
  HANDLE html = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"));
  ASSERT_NE(html, nullptr);
  std::string markup = static_cast<const char*>(GlobalLock(html));
  GlobalUnlock(html);
  CloseClipboard();
  EXPECT_NE(plain.find(L"\t26000\t50193\r\n"), std::wstring::npos);
  EXPECT_EQ(plain.find(L'\n'), plain.find(L"\r\n") + 1);
  EXPECT_EQ(markup.rfind("Version:0.9", 0), 0u);
  EXPECT_NE(markup.find("<td>26000</td><td>50193</td>"), std::string::npos);

  Command(CM_COPYPICTURE);
  ASSERT_TRUE(OpenClipboard(hwnd_));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  EXPECT_EQ(header->biWidth, ClientWidth);
  // The table panel's blue at (12, 325), in the bottom-up rows of 24-bit pixels.
  const BYTE* bits = reinterpret_cast<const BYTE*>(header + 1);
  long stride = (header->biWidth * 3 + 3) & ~3L;
  const BYTE* pixel = bits + (header->biHeight - 1 - 325) * stride + 12 * 3;
  EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), RGB(0, 0, 255));
  GlobalUnlock(dib);
  CloseClipboard();
}

// 図をコピー copies the drawing itself, as taxapp-cli --png draws it, at its own
// resolution: not what the screen shows, which here is half off the screen and under
// another window, at any DPI, and before the graph command has drawn the graph.
TEST_F(Window, CopiedPictureIsTheDrawingWhereverTheWindowIs) {
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  RECT frame;
  GetWindowRect(hwnd_, &frame);
  SetWindowPos(hwnd_, nullptr, -(frame.right - frame.left) / 2, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 60, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
  Pump();
  Command(CM_COPYPICTURE);
  DestroyWindow(cover);
  ASSERT_TRUE(OpenClipboard(hwnd_));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  ASSERT_EQ(header->biWidth, ClientWidth);
  ASSERT_EQ(header->biHeight, ClientHeight);
  ASSERT_EQ(header->biBitCount, 24);
  const BYTE* bits = reinterpret_cast<const BYTE*>(header + 1);
  const long stride = (header->biWidth * 3 + 3) & ~3L;
  TDrawing drawing(window_->ResultSheet);
  int differing = 0;
  for (int y = 0; y < ClientHeight; ++y)
    for (int x = 0; x < ClientWidth; ++x) {
      const BYTE* p = bits + (ClientHeight - 1 - y) * stride + x * 3;
      differing += RGB(p[2], p[1], p[0]) != drawing.At(x, y);
    }
  GlobalUnlock(dib);
  CloseClipboard();
  EXPECT_EQ(differing, 0) << "of " << ClientWidth * ClientHeight << " pixels";
}

// The context menu opened as the user opens it, by Shift+F10, by the Menu key and by the
// right button over the client area, and its item chosen by its mnemonic: C copies the
// table to the clipboard.
TEST_F(Window, ContextMenuOpensByItsKeysAndTheRightButton) {
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  auto rightClick = [this] {
    POINT at{100, 100};
    ClientToScreen(hwnd_, &at);
    INPUT in[3] = {};
    for (INPUT& i : in) {
      i.type = INPUT_MOUSE;
      i.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
      i.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
  };
  const struct {
    const char* Way;
    std::function<void()> Open;
  } ways[] = {
      {"Shift+F10", [] { SendKeys({{VK_SHIFT, false}, {VK_F10, false}, {VK_F10, true}, {VK_SHIFT, true}}); }},
      {"the Menu key", [] { SendKeys({{VK_APPS, false}, {VK_APPS, true}}); }},
      {"the right button", rightClick},
  };
  for (const auto& way : ways) {
    ASSERT_TRUE(OpenClipboard(hwnd_));
    EmptyClipboard();
    CloseClipboard();
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    Pump();
    menuOpened = false;
    inMenu = [] { SendKeys({{'C', false}, {'C', true}}); };
    way.Open();
    bool copied = false;
    for (int wait = 0; wait < 40 && !copied; ++wait) {
      Pump();
      copied = IsClipboardFormatAvailable(CF_UNICODETEXT);
    }
    EXPECT_TRUE(menuOpened) << way.Way;
    EXPECT_TRUE(copied) << way.Way;
    if (menuOpened && !copied) {
      SendKeys({{VK_ESCAPE, false}, {VK_ESCAPE, true}});  // the menu must not stay open
      Pump();
    }
    inMenu = nullptr;
  }
  ASSERT_TRUE(OpenClipboard(hwnd_));
  HANDLE text = GetClipboardData(CF_UNICODETEXT);
  std::wstring plain = text ? static_cast<const wchar_t*>(GlobalLock(text)) : L"";
  if (text) GlobalUnlock(text);
  CloseClipboard();
  EXPECT_NE(plain.find(L"\t26000\t50193\r\n"), std::wstring::npos);
}

// A menu's items as Windows holds them: text, command, radio item and check.
struct TMenuItem {
  std::wstring Text;
  UINT Command;
  bool Radio, Checked;
};
std::vector<TMenuItem> ItemsOf(::HMENU menu) {
  std::vector<TMenuItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 128;
    GetMenuItemInfoW(menu, (UINT)i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) continue;
    items.push_back({text, info.wID, (info.fType & MFT_RADIOCHECK) != 0, (info.fState & MFS_CHECKED) != 0});
  }
  return items;
}
// The popup menu that is open now.
::HMENU OpenPopupMenu() {
  ::HWND found = ThreadWindowOfClass(L"#32768", false);
  return found ? (::HMENU)SendMessageW(found, MN_GETHMENU, 0, 0) : nullptr;
}
// Each item's mnemonic, the letter after "&", is its own within the menu.
void ExpectOwnKeys(const std::wstring& menu, const std::vector<TMenuItem>& items) {
  std::map<wchar_t, std::wstring> seen;
  for (const TMenuItem& item : items) {
    std::size_t at = item.Text.find(L'&');
    ASSERT_NE(at, std::wstring::npos) << "no mnemonic in an item of " << menu.size();
    wchar_t key = (wchar_t)towupper(item.Text[at + 1]);
    EXPECT_TRUE(seen.emplace(key, item.Text).second) << "a shared key in a menu: " << (char)key;
  }
  EXPECT_FALSE(items.empty());
}

class RulesWindow : public Window {
protected:
  // The context menu opened by Shift+F10, read while it is open, then acted on with keys
  // (Escape when none are given).
  std::vector<TMenuItem> ContextMenu(std::vector<std::pair<WORD, bool>> keys = {{VK_ESCAPE, false}, {VK_ESCAPE, true}}) {
    std::vector<TMenuItem> items;
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    Pump();
    menuOpened = false;
    inMenu = [&items, keys] {
      if (::HMENU menu = OpenPopupMenu()) items = ItemsOf(menu);
      SendKeys(keys);
    };
    SendKeys({{VK_SHIFT, false}, {VK_F10, false}, {VK_F10, true}, {VK_SHIFT, true}});
    for (int wait = 0; wait < 40 && (inMenu || MenuIsOpen()); ++wait) Pump();
    inMenu = nullptr;
    EXPECT_TRUE(menuOpened);
    return items;
  }
  // The radio items, one per rule set with its year's digit, the one in use checked.
  void ExpectRulesItems(const std::vector<TMenuItem>& items, TRules rules) {
    const char* const texts[] = {"平成4年の税制(&4)", "令和7年の税制(&7)", "令和9年の税制(&9)"};
    static_assert(std::size(texts) == RulesCount);
    ASSERT_EQ(items.size(), 4u + RulesCount);
    for (int row = 0; row < RulesCount; ++row) {
      const TMenuItem& item = items[4 + (std::size_t)row];
      EXPECT_EQ(item.Text, Wide(texts[row]));
      EXPECT_EQ(item.Command, (UINT)RulesCommand(RulesAt(row)));
      EXPECT_TRUE(item.Radio);
      EXPECT_EQ(item.Checked, RulesAt(row) == rules) << row;
    }
  }
  void Restart() {
    KillTimer(nullptr, timer_);
    delete app_;
    app_ = new TTaxApp("TaxApp", nullptr, nullptr, "", 1, TCommandLine{});
    ASSERT_TRUE(app_->InitInstance());
    window_ = static_cast<TTaxWindow*>(app_->MainWindow);
    hwnd_ = window_->HWindow->Hwnd;
    timer_ = SetTimer(nullptr, 0, 20, Watch);
    Pump();
  }
};

// The rule set chosen by its key in the context menu is kept in
// HKEY_CURRENT_USER\Software\TaxApp and holds in the next window.
TEST_F(RulesWindow, RuleSetIsKeptInTheRegistryForTheNextStart) {
  auto saved = []() -> std::wstring {
    wchar_t value[32] = {};
    DWORD bytes = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\TaxApp", L"Rules", RRF_RT_REG_SZ, nullptr, value, &bytes) !=
        ERROR_SUCCESS)
      return L"(none)";
    return value;
  };
  Command(RulesCommand(RulesNamed("2025")));
  EXPECT_EQ(saved(), L"2025");
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: [無題]（令和7年の税制）"));
  // The law from 2027 by its digit, with results shown.
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  ExpectRulesItems(ContextMenu({{'9', false}, {'9', true}}), RulesNamed("2025"));
  Pump();
  EXPECT_EQ(window_->Rules, RulesNamed("2027"));
  EXPECT_EQ(saved(), L"2027");
  std::wstring caption = TextOf(hwnd_);
  EXPECT_EQ(caption.substr(caption.size() - Wide("（令和9年の税制）").size()), Wide("（令和9年の税制）"));
  ExpectRulesItems(ContextMenu(), RulesNamed("2027"));
  // A new start takes the kept choice.
  Restart();
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: [無題]（令和9年の税制）"));
  EXPECT_EQ(window_->Rules, RulesNamed("2027"));
  ExpectRulesItems(ContextMenu(), RulesNamed("2027"));
  // The rules of 1992 by their digit, without results.
  ContextMenu({{'4', false}, {'4', true}});
  Pump();
  EXPECT_EQ(saved(), L"1992");
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: [無題]"));
}

// Only Yes closes: Escape (which Windows' Yes/No box answers with Cancel), the box's own
// close and No keep the window and its input.
TEST_F(Window, CloseQueryClosesOnlyOnYes) {
  Input({L"1", L"2", L"3", L"4", L"5"});
  const struct {
    const char* Answer;
    std::function<void(::HWND)> Give;
    bool Closes;
  } answers[] = {
      {"Escape", [](::HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }, false},
      {"the box's close", [](::HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, false},
      {"No", [](::HWND box) { Press(box, IDNO); }, false},
      {"Yes", [](::HWND box) { Press(box, IDYES); }, true},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.Answer);
    bool asked = false;
    steps.push_back({Wide("前提条件が変更されています"), [&](::HWND box) {
                       asked = true;
                       answer.Give(box);
                     }});
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(IsWindow(hwnd_) != 0, !answer.Closes);
    if (!answer.Closes) {
      EXPECT_EQ(window_->Modified, 1);
      EXPECT_STREQ(window_->Preconditions[4], "5");
    }
  }
}

// Every menu of the window, the bar's popups and the context menu with and without
// results: no two items of one menu share a mnemonic.
TEST_F(RulesWindow, NoTwoItemsOfAMenuShareAKey) {
  ::HMENU bar = GetMenu(hwnd_);
  ExpectOwnKeys(L"the menu bar", ItemsOf(bar));
  for (int i = 0; i < GetMenuItemCount(bar); ++i) ExpectOwnKeys(L"a popup", ItemsOf(GetSubMenu(bar, i)));
  ExpectOwnKeys(L"the context menu", ContextMenu());
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  Command(CM_RESULTS);
  ExpectOwnKeys(L"the context menu with results", ContextMenu());
}

TEST_F(Window, CloseQueryAsksAfterInputAndNoKeepsTheWindow) {
  Input({L"1", L"2", L"3", L"4", L"5"});
  std::wstring asked;
  steps.push_back({Wide("前提条件が変更されています"), [&asked](::HWND box) {
                     asked = BoxText(box);
                     Press(box, IDNO);
                   }});
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(asked, Wide("終了してよろしいですか？"));
  EXPECT_TRUE(IsWindow(hwnd_));
  // Ending the session asks too; No keeps Windows running.
  steps.push_back({Wide("前提条件が変更されています"), [](::HWND box) { Press(box, IDNO); }});
  EXPECT_EQ(SendMessageW(hwnd_, WM_QUERYENDSESSION, 0, 0), FALSE);
  Pump();
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(IsWindow(hwnd_));
}

TEST_F(Window, SaveAsAndOpenThroughTheFileDialogs) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"taxapp-e2e-" + std::to_wstring(GetCurrentProcessId()) + L".jjy";
  DeleteFileW(path.c_str());
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  std::wstring firstName;
  steps.push_back({Wide("ﾌｧｲﾙ:新規保管"), [&](::HWND d) {
                     firstName = ItemText(d, IDC_FILENAME);
                     Type(d, IDC_FILENAME, path);
                     Press(d, IDOK);
                   }});
  Command(CM_FILESAVEAS);
  EXPECT_EQ(firstName, L"*.jjy");
  std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: ") + name);
  EXPECT_EQ(window_->Modified, 0);
  // The file: each text and one line feed, nothing else.
  EXPECT_EQ(FileBytes(path), "5000\n30000\n3000\n1000\n20000\n");

  // A new scenario, then the file opened again through the open dialog.
  steps.push_back({Wide("前提条件入力"), [](::HWND d) { Press(d, IDCANCEL); }});
  Command(CM_FILENEW);
  EXPECT_EQ(window_->Preconditions[0][0], 0);
  steps.push_back({Wide("ﾌｧｲﾙ:ｵｰﾌﾟﾝ"), [&](::HWND d) {
                     Type(d, IDC_FILENAME, path);
                     Press(d, IDOK);
                   }});
  Command(CM_FILEOPEN);
  EXPECT_STREQ(window_->Preconditions[1], "30000");
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: ") + name);
  // The path the program holds is the lower-case full path.
  std::string held = window_->FileName;
  EXPECT_EQ(held.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << held;
  DeleteFileW(path.c_str());
}

// Ctrl+N, Ctrl+O and Ctrl+S run New, Open and Save, through the window's accelerator
// table in the program's loop; Save on an untitled scenario asks for a name as Save As
// does, and then saves under it without asking.
TEST_F(Window, CtrlNOAndSRunNewOpenAndSave) {
  auto ctrl = [this](WORD letter) {
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    Pump();
    SendKeys({{VK_CONTROL, false}, {letter, false}, {letter, true}, {VK_CONTROL, true}});
    for (int wait = 0; wait < 40 && !steps.empty(); ++wait) Pump();
    Pump();
    EXPECT_TRUE(steps.empty()) << "Ctrl+" << (char)letter << " left steps undone: " << steps.size();
    steps.clear();
  };
  steps.push_back({Wide("前提条件入力"), [](::HWND d) {
                     const wchar_t* amounts[] = {L"5000", L"30000", L"3000", L"1000", L"20000"};
                     for (int i = 0; i < 5; ++i) Type(d, IDC_FIRSTAMOUNT + i, amounts[i]);
                     Press(d, IDOK);
                   }});
  steps.push_back({Wide("入力情報"), [](::HWND box) { Press(box, IDOK); }});
  ctrl('N');
  EXPECT_STREQ(window_->Preconditions[1], "30000");

  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"taxapp-keys-" + std::to_wstring(GetCurrentProcessId()) + L".jjy";
  DeleteFileW(path.c_str());
  steps.push_back({Wide("ﾌｧｲﾙ:新規保管"), [&](::HWND d) {
                     Type(d, IDC_FILENAME, path);
                     Press(d, IDOK);
                   }});
  ctrl('S');
  std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: ") + name);
  EXPECT_EQ(window_->Modified, 0);
  // Titled now: Ctrl+S writes the changed amounts without a dialog.
  std::strcpy(window_->Preconditions[0], "6000");
  window_->Modified = 1;
  ctrl('S');
  EXPECT_EQ(window_->Modified, 0);
  EXPECT_EQ(FileBytes(path), "6000\n30000\n3000\n1000\n20000\n");

  std::wstring offered;
  steps.push_back({Wide("ﾌｧｲﾙ:ｵｰﾌﾟﾝ"), [&offered](::HWND d) {
                     offered = ItemText(d, IDC_FILENAME);
                     Press(d, IDCANCEL);
                   }});
  ctrl('O');
  EXPECT_EQ(offered, L"*.jjy");
  DeleteFileW(path.c_str());
}

// After a folder change the name edit's pattern is selected, so that the name typed
// next replaces it: a folder typed and Enter, then a name typed and Enter, saves there.
TEST_F(Window, FileDialogSelectsThePatternAfterAFolderChange) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"taxapp-e2e-folder-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  std::wstring name = Wide("ケース1.jjy");
  CreateDirectoryW(folder.c_str(), nullptr);
  Input({L"5000", L"30000", L"3000", L"1000", L"20000"});
  std::wstring entered, typed;
  DWORD start = 1, end = 0;
  steps.push_back({Wide("ﾌｧｲﾙ:新規保管"), [&](::HWND d) {
                     Type(d, IDC_FILENAME, folder);
                     Press(d, IDOK);
                     PumpDialog(d);
                     entered = ItemText(d, IDC_FILENAME);
                     SendDlgItemMessageW(d, IDC_FILENAME, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
                     // Typed as it comes, without selecting anything first.
                     for (wchar_t c : name) SendDlgItemMessageW(d, IDC_FILENAME, WM_CHAR, c, 0);
                     typed = ItemText(d, IDC_FILENAME);
                     Press(d, IDOK);
                   }});
  Command(CM_FILESAVEAS);
  EXPECT_EQ(entered, L"*.jjy");
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(typed, name);
  EXPECT_NE(GetFileAttributesW((folder + name).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(TextOf(hwnd_), Wide("事業用譲渡税額: ") + name);
  SetCurrentDirectoryW(temp);  // the dialog left the process in the folder
  DeleteFileW((folder + name).c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
