// The user-interface kit the program is written against: application, windows,
// dialogs built from templates, edit controls and the file dialog.
#pragma once
#include <string>
#include <string_view>

#include "text_table.h"
#include "types.h"

class TWindow;
class TDialog;

// What a window class step fills in.
struct TWindowClass {
  HICON Icon = nullptr;
  COLORREF Background = SystemWindowColor;
};

struct TWindowAttr {
  DWORD Style = WS_OVERLAPPEDWINDOW;
  int X = 0, Y = 0;   // outer position
  int W = 0, H = 0;   // outer size as the original platform counts it (frame, caption, menu)
  int Menu = 0;       // menu resource number, 0 for none
  int ContextMenu = 0;  // the client area's context menu (first popup of a menu resource), 0 for none
  int Accelerators = 0;  // the window's keys (an accelerator table resource), 0 for none
};

// The application: start-up values, the main window, the message loop and modal dialogs.
class TApplication {
public:
  TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
               int cmdShow);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates the main window, shows it with the show command and runs the message loop
  // until the main window has closed. Status then holds the exit status.
  void Run();
  // The first part of Run without the loop: create the main window and show it.
  // Returns false when there is no main window.
  virtual bool InitInstance();
  // Runs a dialog modally, disposes of it and returns its result (IDCANCEL for no dialog).
  int ExecDialog(TDialog* dialog);

  const char* Name;
  HINSTANCE hInstance;
  HINSTANCE hPrevInstance;
  const char* lpCmdLine;
  int nCmdShow;
  int Status = 0;
  TWindow* MainWindow = nullptr;

protected:
  virtual void InitMainWindow();  // the step that creates MainWindow
};

// The application object that is running, or nullptr.
TApplication* GetApplicationObject();

// A window with its attributes, caption, close query, class step, paint hook and
// command table.
class TWindow {
public:
  TWindow(TWindow* parent, const char* title);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  void AssignMenu(int menuResource) { Attr.Menu = menuResource; }
  // Keeps a copy of the caption and shows it at once when the window exists.
  void SetCaption(const char* caption);
  const char* GetCaption() const { return Title; }
  TApplication* GetApplication() const { return GetApplicationObject(); }

  // The close query: asked before the window closes on every road.
  virtual BOOL CanClose() { return TRUE; }
  // Closes the window through the close query, as the Exit command and Close do.
  void CloseWindow();

  // Creates the platform window (the class step runs first); true once it exists.
  virtual bool Create();
  void Show(int cmdShow);

  TWindow* Parent;
  char* Title = nullptr;
  TWindowAttr Attr;
  HWND HWindow = nullptr;

  // Routes a menu command; returns false when the window has no operation for it.
  virtual bool Command(int id);
  // Asked as the context menu opens: false greys the command's item, true checks a
  // radio item's.
  virtual bool CommandEnabled(int) { return true; }
  virtual bool CommandChecked(int) { return false; }
  // What assistive technology reads of the client area; false: a picture and no more.
  virtual bool DescribeClient(TClientTable&) const { return false; }

protected:
  virtual void GetWindowClass(TWindowClass& windowClass);
  // Draws the client area on a fresh context over the class background.
  virtual void Paint(HDC dc);

private:
  friend struct PlatformWindow;
};

// A command table: command number to member operation of a window class.
template <class W>
struct TCommandEntry {
  int Id;
  void (W::*Operation)();
};

template <class W, int N>
bool DispatchCommand(W* window, const TCommandEntry<W> (&table)[N], int id) {
  for (const auto& entry : table)
    if (entry.Id == id) {
      (window->*entry.Operation)();
      return true;
    }
  return false;
}

// The kit's Exit command: closes the main window through its close query.
constexpr int CM_EXIT = 24340;

// The kit's file dialogs: their templates and the controls of both.
constexpr int FileOpenTemplate = 32512;
constexpr int FileSaveTemplate = 32513;
enum : int {
  IDC_FILENAME = 4095,  // the name edit
  IDC_FILEPATH = 4094,  // the current directory
  IDC_FILELIST = 4093,  // the files of the current pattern (open only)
  IDC_DIRLIST = 4092,   // the subdirectories and ".."
};

// A modal dialog built from a template of the program's resources.
class TDialog : public TWindow {
public:
  // The template must be one of the program's resources.
  TDialog(TWindow* parent, const char* templateName);
  TDialog(TWindow* parent, int templateNumber);
  ~TDialog() override;

  // Copied into the child edit controls when the dialog opens and out of them on OK,
  // each control's TextLen bytes in turn.
  void* TransferBuffer = nullptr;

  // Runs the dialog modally and returns its result; used by TApplication::ExecDialog.
  virtual int Execute();
  // Button 1: ends the dialog with IDOK when the close query allows, after the transfer out.
  virtual void Ok();
  // Button 2, Escape and Close: ends the dialog with IDCANCEL at once.
  virtual void Cancel();
  // Ends a running dialog with the given result.
  void CloseDialog(int result);

protected:
  const struct DialogResource* Template() const { return template_; }
  // Called once the controls exist, before the dialog is shown.
  virtual void SetupWindow() {}

private:
  friend class TEdit;
  friend struct PlatformWindow;
  static constexpr int MaxEdits = 16;
  const struct DialogResource* template_;
  class TEdit* edits_[MaxEdits] = {};
  int editCount_ = 0;
};

// An edit control of a dialog template, holding at most TextLen - 1 bytes of CP932. The
// template must have an edit control of this id; a dialog holds at most 16 of them.
class TEdit {
public:
  // Turns what is typed or pasted (CP932) into what the control holds, character by
  // character; nullptr keeps it as it is.
  using TFilter = std::string (*)(std::string_view);
  TEdit(TDialog* parent, int resourceId, int textLen, TFilter filter = nullptr);
  int ResourceId;
  int TextLen;
  TFilter Filter;
};

// The file dialog of templates 32512 (open) and 32513 (save): fills the caller's 80-byte
// buffer with the chosen path.
class TFileDialog : public TDialog {
public:
  TFileDialog(TWindow* parent, int templateNumber, char* filePath);
  // OK: a directory or a name with wildcards changes the listing; a file name ends the
  // dialog with its full path.
  void Ok() override;

protected:
  // Fills the name edit, the directory and the lists, and wires the lists.
  void SetupWindow() override;

private:
  char* filePath_;
};

// A path named in the file system's encoding (as the command line gives it) as the
// open dialog would hand it on: absolute, in CP932, at most 79 bytes. A path the
// program cannot hold is refused with the open dialog's message, owned by owner.
bool ProgramPathOf(HWND owner, const char* nativePath, char (&path)[80]);
