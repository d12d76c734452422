// Window-system services the program calls: message boxes, formatted text,
// dialog item texts, icons and window device contexts.
#pragma once
#include "types.h"

// A modal message box owned by a window, with the buttons and icon of type; the button
// pressed (IDOK, IDYES, IDNO).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Formats as the window system's wsprintf does: at most 1024 bytes with the terminating
// zero (a longer text is cut there), so dest must hold 1024 bytes or the whole text.
int wsprintf(char* dest, const char* format, ...);
// A dialog control's text as CP932, at most size - 1 bytes and a zero; its length.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Moves a dialog's focus to one of its controls as the dialog's own keys do: an edit
// control's whole text is selected.
void SetDlgItemFocus(HWND dialog, int id);
// An icon of the program's resources by name; the icon must be there.
HICON LoadIcon(HINSTANCE instance, const char* name);
// A context on a window's client surface, and its release, which shows what was drawn.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Starts the window system for a program without a main loop (taxapp-cli, tests), with
// the program's fonts; where the window system can run without a display it does so,
// unless the environment names one.
void PlatformStart();
// What a drawing program draws with: only the client area's cell font (the picture,
// which then starts much sooner), or the cell font and the report page's font.
enum class TDrawingFonts { CellFontOnly, CellAndPageFonts };
// Starts only what drawing on surfaces needs, for a program that shows no window (the
// picture renderer): no display and the program's own fonts, whatever the environment
// says, so that what it draws is what the window draws, and nothing of the window
// system beyond that. The window system's critical messages go to standard error as
// lines "programName: message"; its warnings are dropped. False, after a line on
// standard error, where a font of the drawing is not installed.
bool PlatformStartDrawing(const char* programName, TDrawingFonts fonts);

// The program's arguments as the platform's start received them, argv[0] the program:
// on Windows taken from the UTF-16 command line as UTF-8 (the native file roles' form
// of a file name), on Linux as the C library gives them.
void ProgramArguments(int& argc, char**& argv);
// Writes a text of the program (CP932) as a command-line program answers: on standard
// output, or on standard error for an error; where the program has neither (a window
// program started from the desktop on Windows) in a message box. False when not all of
// it arrived.
bool WriteProgramText(const char* text, bool error);

// The program's entry function, called by the platform once at start.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
