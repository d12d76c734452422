// The platform's start for programs without a main loop (taxapp-cli, tests), and the
// fonts shipped with the program: loaded for this process alone from the folder "fonts"
// beside the executable, so the picture and the dialogs never depend on what the
// machine has installed.
#include "platform/win32/handles.h"

#include <cstdio>
#include <string>

namespace {

// Unifont-JP draws the client area's cells; IPA Gothic and IPA P Mincho the dialogs.
constexpr const wchar_t* ProgramFonts[] = {L"unifont_jp.otf", L"ipag.ttf", L"ipamp.ttf"};

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n < MAX_PATH ? n : 0);
  std::size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

}  // namespace

bool LoadProgramFonts() {
  static bool tried = false, loaded = true;
  if (tried) return loaded;
  tried = true;
  std::wstring folder = ProgramFolder() + L"fonts\\";
  for (const wchar_t* name : ProgramFonts) {
    std::wstring path = folder + name;
    if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) == 0) {
      std::fprintf(stderr, "taxapp: font file \"%ls\" could not be loaded\n", path.c_str());
      loaded = false;
    }
  }
  return loaded;
}

void PlatformStart() { LoadProgramFonts(); }

// A drawing without the program's fonts would not be the window's.
bool PlatformStartDrawing(const char*, TDrawingFonts) { return LoadProgramFonts(); }
