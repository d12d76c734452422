// Window-system services the program calls: message boxes, formatted text,
// dialog item texts, icons and window device contexts.
#pragma once
#include "types.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Formats as the window system's wsprintf does: at most 1024 bytes with the terminating
// zero (a longer text is cut there), so dest must hold 1024 bytes or the whole text.
int wsprintf(char* dest, const char* format, ...);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Moves a dialog's focus to one of its controls as the dialog's own keys do: an edit
// control's whole text is selected.
void SetDlgItemFocus(HWND dialog, int id);
// An icon of the program's resources by name; the icon must be there.
HICON LoadIcon(HINSTANCE instance, const char* name);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Starts the window system for a program without a main loop (taxapp-cli, tests).
// Uses Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
void PlatformStart();
// The fonts a drawing program reads: all of the system's, or only the client area's cell
// font, for a drawing of nothing but cells (the picture), which then starts much sooner.
enum class TDrawingFonts { System, CellFontOnly };
// Starts only what drawing on surfaces needs, for a program that shows no window (the
// picture renderer): no widgets, no plugin search beyond the platform's own (a folder
// "plugins" of only the offscreen platform beside the program, where the build put
// one). Qt's critical messages go to standard error as lines "programName: message";
// its warnings are dropped. CellFontOnly falls back to the system's fonts where the cell font is not
// where the build found it, or where FONTCONFIG_FILE, FONTCONFIG_PATH or
// FONTCONFIG_SYSROOT choose a configuration of the user's own.
void PlatformStartDrawing(const char* programName, TDrawingFonts fonts);

// The program's entry function, called by the platform once at start.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
