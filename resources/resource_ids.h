// The numbers and names by which the program and the platform find the resources:
// menu 200 and its commands, the dialog templates and the controls the program reads,
// and the icon. The resource tables, the main window's command table and the tests
// all use these.
#pragma once
#include "engine/rule_set.h"

// Menu 200 of the main window.
constexpr int MainMenu = 200;

// Its commands. Exit (CM_EXIT) is the kit's own command.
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

// The main window's accelerator table: keys of the File menu's commands, an addition
// that the menu's texts do not show.
constexpr int MainKeys = 200;

// The context menu of the client area, an addition beside menu 200: its first commands
// only read the results (copy, print, PDF) and are greyed while there are none; the
// last ones choose the rule set, always, one per row of the rule sets' table.
constexpr int ResultMenu = 300;
enum : int {
  CM_COPYTABLE = 301,
  CM_COPYPICTURE = 302,
  CM_PRINT = 303,
  CM_SAVEPDF = 304,
  CM_RULES = 305,  // the first rule set's; the others follow in the table's order
};
constexpr int RulesCommand(TRules rules) { return CM_RULES + (int)rules; }
// The rule set a command chooses; false for any other command.
constexpr bool RulesOfCommand(int id, TRules* rules) {
  if (id < CM_RULES || id >= CM_RULES + RulesCount) return false;
  *rules = RulesAt(id - CM_RULES);
  return true;
}

// Dialog templates by name; 32512 and 32513 are the kit's file dialogs.
inline constexpr const char AboutTemplate[] = "ABOUT";
inline constexpr const char InputTemplate[] = "INPUTDATA";

// The edit controls of "INPUTDATA", one per amount in record order.
constexpr int IDC_FIRSTAMOUNT = 101;

// The class icon of the main window and the icon of the About box.
inline constexpr const char MainIcon[] = "ICON_1";
