// The File menu of the main window: New, Open, Save and Save As, and the two file
// operations behind them. Each is a few lines over the codec and the platform's file
// roles; a failure changes nothing and is reported in a message box.
#include <cstring>

#include "app/file_messages.h"
#include "app/tax_window.h"
#include "files/scenario_codec.h"
#include "files/scenario_file.h"
#include "platform/crt.h"
#include "platform/user.h"

namespace {

constexpr int MessageSize = 128;  // a 79-byte path and the message around it
constexpr UINT FileMessageType = MB_OK | MB_ICONEXCLAMATION;  // 0x0030

const char InitialSpec[] = "*.jjy";
const char OpenFailure[] = "%s が\n見つかりません.";
const char OpenCaption[] = "ﾌｧｲﾙ:ｵｰﾌﾟﾝ";
const char SaveCaption[] = "ﾌｧｲﾙ：新規保存";    // full-width colon
const char SaveAsCaption[] = "ﾌｧｲﾙ:新規保存";  // ASCII colon

void ShowFileMessage(TTaxWindow& window, const char* format, const char* path, const char* caption) {
  char message[MessageSize];
  wsprintf(message, format, path);
  MessageBox(window.HWindow, message, caption, FileMessageType);
}

// Runs a file dialog on "*.jjy"; true with the chosen path when it ends with OK.
bool ChooseFile(TTaxWindow& window, int dialog, char (&path)[FileNameSize]) {
  std::memcpy(path, InitialSpec, sizeof InitialSpec);
  return window.GetApplication()->ExecDialog(new TFileDialog(&window, dialog, path)) == IDOK;
}

// Save with a name chosen in the save dialog; the create-failure message with the
// given caption when the file cannot be written.
void SaveToChosenFile(TTaxWindow& window, const char* failureCaption) {
  char path[FileNameSize];
  if (!ChooseFile(window, FileSaveTemplate, path)) return;
  if (!window.WriteScenario(path)) ShowFileMessage(window, CreateFailure, path, failureCaption);
}

// Reads the chosen file; the open-failure message when it cannot be read.
void OpenChosenFile(TTaxWindow& window, const char* path) {
  if (!window.ReadScenario(path)) ShowFileMessage(window, OpenFailure, path, OpenCaption);
}

}  // namespace

const char CreateFailure[] = "%s を\n作成できません.";

std::int16_t TTaxWindow::ReadScenario(const char* path) {
  if (!LoadScenario(path, Preconditions)) return 0;
  SetCurrentFile(path);
  return 1;
}

std::int16_t TTaxWindow::WriteScenario(const char* path) {
  char bytes[ScenarioMaxBytes];
  int size = EncodeScenario(Preconditions, bytes);
  // The previous file is replaced only once the new one is completely written.
  if (!CrtSaveFile(path, bytes, size)) return 0;
  SetCurrentFile(path);
  return 1;
}

void TTaxWindow::FileNew() {
  std::memset(Preconditions, 0, sizeof Preconditions);
  SetCurrentFile(nullptr);
  // The input dialog on the empty texts, as the Input command runs it: on OK the
  // summary follows and Modified becomes 1; on Cancel the scenario stays empty.
  EditPreconditions();
}

void TTaxWindow::FileOpen() {
  char path[FileNameSize];
  if (ChooseFile(*this, FileOpenTemplate, path)) OpenChosenFile(*this, path);
}

void TTaxWindow::OpenNamedFile(const char* nativePath) {
  char path[FileNameSize];
  if (ProgramPathOf(HWindow, nativePath, path)) OpenChosenFile(*this, path);
}

void TTaxWindow::FileSave() {
  if (Untitled) {
    SaveToChosenFile(*this, SaveCaption);
    return;
  }
  if (!WriteScenario(FileName)) ShowFileMessage(*this, CreateFailure, FileName, SaveCaption);
}

void TTaxWindow::FileSaveAs() { SaveToChosenFile(*this, SaveAsCaption); }
