// Gives windows.h its names back after program_names.h. No include guard.
#undef HWND
#undef HDC
#undef HGDIOBJ
#undef HBRUSH
#undef HPEN
#undef HICON
#undef HINSTANCE
#undef RECT
#undef DWORD
#undef COLORREF
#undef WinMain
