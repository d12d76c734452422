// The program-facing names that windows.h also declares, renamed while the layer's
// headers (or a test's program headers) are read after windows.h; windows_names.h
// gives the names back to windows.h. No include guard: each use renames again.
#define HWND ProgramHwnd
#define HDC ProgramHdc
#define HGDIOBJ ProgramHgdiobj
#define HBRUSH ProgramHbrush
#define HPEN ProgramHpen
#define HICON ProgramHicon
#define HINSTANCE ProgramHinstance
#define RECT ProgramRect
#define DWORD ProgramDword
#define COLORREF ProgramColorref
// The program's entry function is the C entry WinMain itself (MinGW's start-up calls it
// with the real start-up values); windows.h declares it with Windows' own types.
#define WinMain ProgramWinMain
