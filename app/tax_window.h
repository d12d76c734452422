// The main window: all state of the running program and the operations of its menu.
#pragma once
#include <cstdint>

#include "app/preconditions.h"
#include "engine/result_sheet.h"
#include "platform/kit.h"

constexpr int FileNameSize = 80;

enum : int {
  CM_FILENEW = 24329,
  CM_FILEOPEN = 24330,
  CM_FILESAVE = 24333,
  CM_FILESAVEAS = 24334,
  CM_INPUT = 201,
  CM_RESULTS = 202,
  CM_ABOUT = 203,
  CM_GRAPH = 204,
};

class TTaxWindow : public TWindow {
public:
  TTaxWindow(TWindow* parent, const char* title);
  ~TTaxWindow() override;

  char FileName[FileNameSize];
  std::int16_t Untitled;
  std::int16_t Modified;
  std::int16_t NoResults;
  TResultSheet ResultSheet;
  char Preconditions[AmountCount][AmountTextSize];

  BOOL CanClose() override;
  bool Command(int id) override;

  // File menu (files/file_commands.cpp).
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  std::int16_t ReadScenario(const char* path);
  std::int16_t WriteScenario(const char* path);

  // Input (app/input_dialog.cpp).
  void EditPreconditions();
  void ShowInputSummary();

  // Results (engine/window_results.cpp).
  void CalculateResults();
  void StoreResults(const double (&figures)[SlotCount]);

  // Drawing (views/window_views.cpp).
  void DrawResultTable(HDC dc);
  void ShowResultTable();
  void DrawGraph(HDC dc);
  void ShowGraph();

  void ShowAbout();

  // Sets the caption to "事業用譲渡税額: [無題]" or to the file's name and extension.
  void SetUntitledCaption();
  void SetFileCaption(const char* path);

protected:
  void GetWindowClass(TWindowClass& windowClass) override;
  void Paint(HDC dc) override;
};
