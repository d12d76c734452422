// The File menu of the main window: New, Open, Save and Save As, and the two file
// operations behind them. Each is a few lines over the codec and the platform's file
// roles; a failure changes nothing and is reported in a message box.
#include <cstring>

#include "app/tax_window.h"
#include "files/scenario_codec.h"
#include "files/scenario_file.h"
#include "platform/crt.h"
#include "platform/user.h"

namespace {

constexpr int OpenDialog = 32512;
constexpr int SaveDialog = 32513;
constexpr int CaptionSize = 208;  // "事業用譲渡税額: " and a name and extension of a 79-byte path
constexpr int MessageSize = 128;  // a 79-byte path and the message around it
constexpr UINT FileMessageType = MB_OK | MB_ICONEXCLAMATION;  // 0x0030

const char* const InitialSpec = "*.jjy";
const char* const OpenFailure = "%s が\n見つかりません.";
const char* const CreateFailure = "%s を\n作成できません.";
const char* const OpenCaption = "ﾌｧｲﾙ:ｵｰﾌﾟﾝ";
const char* const SaveCaption = "ﾌｧｲﾙ：新規保存";    // full-width colon
const char* const SaveAsCaption = "ﾌｧｲﾙ:新規保存";  // ASCII colon

// Copies a path of at most 79 bytes into FileName; the path may be FileName itself.
void StorePath(char (&fileName)[FileNameSize], const char* path) {
  if (path == fileName) return;
  std::size_t n = strnlen(path, FileNameSize - 1);
  std::memmove(fileName, path, n);
  fileName[n] = 0;
}

void ShowFileMessage(TTaxWindow& window, const char* format, const char* path, const char* caption) {
  char message[MessageSize];
  wsprintf(message, sizeof message, format, path);
  MessageBox(window.HWindow, message, caption, FileMessageType);
}

// Runs a file dialog on "*.jjy"; true with the chosen path when it ends with OK.
bool ChooseFile(TTaxWindow& window, int dialog, char (&path)[FileNameSize]) {
  std::strcpy(path, InitialSpec);
  return window.GetApplication()->ExecDialog(new TFileDialog(&window, dialog, path)) == IDOK;
}

// Save with a name chosen in dialog 32513: the file's caption on success, the
// create-failure message with the given caption otherwise.
void SaveToChosenFile(TTaxWindow& window, const char* failureCaption) {
  char path[FileNameSize];
  if (!ChooseFile(window, SaveDialog, path)) return;
  if (window.WriteScenario(path))
    window.SetFileCaption(path);
  else
    ShowFileMessage(window, CreateFailure, path, failureCaption);
}

}  // namespace

std::int16_t TTaxWindow::ReadScenario(const char* path) {
  if (!LoadScenario(path, Preconditions)) return 0;
  StorePath(FileName, path);
  Modified = 0;
  Untitled = 0;
  return 1;
}

std::int16_t TTaxWindow::WriteScenario(const char* path) {
  char bytes[ScenarioMaxBytes];
  int size = EncodeScenario(Preconditions, bytes);
  // The previous file is replaced only once the new one is completely written.
  if (!CrtSaveFile(path, bytes, size)) return 0;
  StorePath(FileName, path);
  Modified = 0;
  Untitled = 0;
  return 1;
}

void TTaxWindow::FileNew() {
  FileName[0] = 0;
  std::memset(Preconditions, 0, sizeof Preconditions);
  SetUntitledCaption();
  Modified = 0;
  Untitled = 1;
  // The input dialog on the empty texts, as the Input command runs it: on OK the
  // summary follows and Modified becomes 1; on Cancel the scenario stays empty.
  EditPreconditions();
}

void TTaxWindow::FileOpen() {
  char path[FileNameSize];
  if (!ChooseFile(*this, OpenDialog, path)) return;
  if (ReadScenario(path))
    SetFileCaption(path);
  else
    ShowFileMessage(*this, OpenFailure, path, OpenCaption);
}

void TTaxWindow::FileSave() {
  if (Untitled) {
    SaveToChosenFile(*this, SaveCaption);
    return;
  }
  if (!WriteScenario(FileName)) ShowFileMessage(*this, CreateFailure, FileName, SaveCaption);
}

void TTaxWindow::FileSaveAs() { SaveToChosenFile(*this, SaveAsCaption); }

void TTaxWindow::SetFileCaption(const char* path) {
  char name[FileNameSize];
  char extension[FileNameSize];
  SplitCaptionName(path, name, sizeof name, extension, sizeof extension);
  char caption[CaptionSize];
  wsprintf(caption, sizeof caption, "事業用譲渡税額: %s%s", name, extension);
  SetCaption(caption);
}
