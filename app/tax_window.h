// The main window: all state of the running program and the operations of its menu.
#pragma once
#include <cstdint>

#include "engine/amounts.h"
#include "engine/result_sheet.h"
#include "engine/rule_set.h"
#include "platform/kit.h"
#include "platform/page.h"

constexpr int FileNameSize = 80;

class TTaxWindow : public TWindow {
public:
  TTaxWindow(TWindow* parent, const char* title);
  ~TTaxWindow() override;

  char FileName[FileNameSize];
  std::int16_t Untitled;
  std::int16_t Modified;
  std::int16_t NoResults;
  TResultSheet ResultSheet;
  TAmountTexts Preconditions;
  // The rule set the results command follows, and the amounts the shown results were
  // computed from: choosing another rule set recomputes those, not amounts typed since.
  TRules Rules;
  TAmountTexts ResultAmounts;

  BOOL CanClose() override;
  bool Command(int id) override;

  // File menu (tax_window_files.cpp).
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  // The file named at start (in the file system's encoding), opened as Open opens a
  // chosen file.
  void OpenNamedFile(const char* nativePath);
  std::int16_t ReadScenario(const char* path);
  std::int16_t WriteScenario(const char* path);

  // Input (tax_window_input.cpp).
  void EditPreconditions();
  void ShowInputSummary();

  // Results (tax_window_results.cpp).
  void CalculateResults();
  void StoreResults(const double (&figures)[SlotCount]);

  // Drawing (tax_window_views.cpp).
  void DrawResultTable(HDC dc);
  void ShowResultTable();
  void DrawGraph(HDC dc);
  void ShowGraph();

  void ShowAbout();

  // The client area's context menu and what a screen reader reads of it
  // (tax_window_report.cpp): each command only reads the results.
  bool CommandEnabled(int id) override;
  bool DescribeClient(TClientTable& client) const override;
  void CopyTable();
  void CopyPicture();
  void PrintReport();
  void SaveReportPdf();
  // The report page of the results: the caption, today's date, the preconditions and
  // the sheet. Print and PDF both draw it.
  void DrawReport(HPAGE page);

  // The rule set (tax_window_rules.cpp): the context menu's two radio items choose it
  // and keep the choice in the user's settings; UseRules takes one for this run only.
  bool CommandChecked(int id) override;
  void ChooseRules(TRules rules);
  void UseRules(TRules rules);
  // The caption of the current file with the rule set's suffix.
  void ShowCaption();

  // The scenario's file from now on: its path, or nullptr for none. Sets FileName,
  // Untitled and the caption ("事業用譲渡税額: [無題]" or the file's name and
  // extension), and Modified to 0: the texts are those of the file, or new.
  void SetCurrentFile(const char* path);

protected:
  void GetWindowClass(TWindowClass& windowClass) override;
  void Paint(HDC dc) override;
};

// The rule set the user chose last in the context menu; the default before any choice.
TRules SavedRules();
