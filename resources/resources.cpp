// The program's resources: menu 200, the dialog templates, the icon and the main
// window's keys.
#include <array>
#include <string>

#include "platform/kit.h"
#include "platform/resource.h"
#include "resources/amount_texts.h"
#include "resources/icon_1.xpm"
#include "resources/resource_ids.h"
#include "taxapp_version.h"

namespace {

// The number of entries of a table, as the resource shapes count them.
template <class T, int N>
constexpr int CountOf(const T (&)[N]) {
  // N comes from the array's type, so a count follows its table. A std::array does not match,
  // which is why ResultItems gives its own size().
  return N;
}

constexpr DWORD ChildVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD LText = ChildVisible | SS_LEFT;
constexpr DWORD CText = ChildVisible | SS_CENTER;
constexpr DWORD PushButton = ChildVisible | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD DefPushButton = ChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON;
// No WS_GROUP or WS_TABSTOP here: in Win32 their bits are also WS_MINIMIZEBOX and WS_MAXIMIZEBOX,
// which is how a window with a caption would read them.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Menu 200.
const MenuItemResource FileItems[] = {
    {"新規作成(&N)", CM_FILENEW},   {"オープン(&O)", CM_FILEOPEN}, {"保管(&S)", CM_FILESAVE},
    {"新規保管(&A)", CM_FILESAVEAS}, {nullptr, 0},                 {"終了(&X)", CM_EXIT},
};
const MenuItemResource InputItems[] = {{"前提条件(&E)", CM_INPUT}};
const MenuItemResource CheckItems[] = {{"計算結果(&W)", CM_RESULTS}};
const MenuItemResource GraphItems[] = {{"総合グラフ(&T)", CM_GRAPH}};
const MenuItemResource HelpItems[] = {{"Vumoについて(&A)", CM_ABOUT}};
const PopupResource MainPopups[] = {
    {"ﾌｧｲﾙ(&F)", FileItems, CountOf(FileItems), false},
    {"入力(&I)", InputItems, CountOf(InputItems), false},
    {"確認(&D)", CheckItems, CountOf(CheckItems), false},
    {"ｸﾞﾗﾌ(&G)", GraphItems, CountOf(GraphItems), false},
    {"ﾍﾙﾌﾟ(&H)", HelpItems, CountOf(HelpItems), true},
};
// The 6 counts the {nullptr, 0} entry before Exit: five commands and one entry without text.
static_assert(CountOf(MainPopups) == 5 && CountOf(FileItems) == 6);

// Menu 300: the client area's context menu, one popup without a text of its own.
// Its radio items, one per row of the rule sets' table: the name, then its key digit
// after "&".
const std::array<std::string, RulesCount> RulesItemTexts = [] {
  std::array<std::string, RulesCount> texts;
  for (int row = 0; row < RulesCount; ++row)
    texts[(std::size_t)row] = std::string(RuleSets[row].Name) + "(&" + RuleSets[row].Key + ")";
  return texts;
}();
// Defined after RulesItemTexts because initialisers in one file run from top to bottom, and the
// items keep pointers into those strings. The strings must stay unchanged as long as the menu is
// in use.
const std::array<MenuItemResource, 6 + RulesCount> ResultItems = [] {
  std::array<MenuItemResource, 6 + RulesCount> items = {{
      {"表をコピー(&C)", CM_COPYTABLE},
      {"図をコピー(&P)", CM_COPYPICTURE},
      {nullptr, 0},
      {"印刷(&R)...", CM_PRINT},
      {"PDFに保存(&D)...", CM_SAVEPDF},
      {nullptr, 0},
  }};
  // The 6 is the number of fixed entries above, as in the array's size; one more fixed entry has
  // to raise it in all three places, or the first rule set overwrites that entry. Row 1 lands in
  // items[7] with command 305 + 1 = 306, which RulesOfCommand turns back into row 1.
  for (int row = 0; row < RulesCount; ++row)
    items[(std::size_t)(6 + row)] = {RulesItemTexts[(std::size_t)row].c_str(), RulesCommand(RulesAt(row)), MFT_RADIOCHECK};
  return items;
}();
const PopupResource ResultPopups[] = {{"", ResultItems.data(), (int)ResultItems.size(), false}};

const MenuResource Menus[] = {{MainMenu, MainPopups, CountOf(MainPopups)},
                              {ResultMenu, ResultPopups, CountOf(ResultPopups)}};

// "ABOUT", dialog 1.
const ControlResource AboutControls[] = {
    {"BUTTON", 1, "&OK", 36, 90, 34, 14, PushButton},
    {"STATIC", -1, "Vumoral", 7, 5, 90, 10, CText | WS_GROUP},
    {"STATIC", -1, MainIcon, 43, 27, 21, 20, ChildVisible | SS_ICON},
    {"STATIC", -1, "事業用資産の譲渡税試算", 7, 50, 90, 10, CText | WS_GROUP},
    {"STATIC", -1, "MIT License", 7, 76, 90, 10, CText | WS_GROUP},
    {"STATIC", -1, "TaxApp " TAXAPP_VERSION " (c) 2026", 7, 64, 90, 10, CText | WS_GROUP},
    {"STATIC", -1, "Vumo ver 0.1", 7, 16, 90, 10, CText | WS_GROUP},
};

// "INPUTDATA", dialog 2. Its labels: the mnemonic letters A to E and the amounts' names.
const std::array<std::string, AmountCount> InputLabels = [] {
  std::array<std::string, AmountCount> labels;
  // AmountNames holds only literals, so it is filled before any initialiser runs and can be read
  // here. For i = 2 the label is "&C 取得費".
  for (int i = 0; i < AmountCount; ++i) labels[(std::size_t)i] = std::string("&") + (char)('A' + i) + " " + AmountNames[i];
  return labels;
}();
constexpr DWORD AmountEdit = ChildVisible | WS_BORDER | WS_TABSTOP | ES_LEFT;  // 0x50810000
// Five rows 15 units apart, the label at y = 5 + 15i and the edit at 3 + 15i: the third row has 35
// and 33, and edit number 103. The rows are written out, so another AmountCount needs rows, button
// positions and the dialog's height changed by hand. Button ids 1 and 2 are the values of IDOK and
// IDCANCEL.
const ControlResource InputControls[] = {
    {"STATIC", -1, InputLabels[0].c_str(), 12, 5, 50, 9, LText},
    {"STATIC", -1, InputLabels[1].c_str(), 12, 20, 50, 9, LText},
    {"STATIC", -1, InputLabels[2].c_str(), 12, 35, 50, 9, LText},
    {"STATIC", -1, InputLabels[3].c_str(), 12, 50, 50, 9, LText},
    {"STATIC", -1, InputLabels[4].c_str(), 12, 65, 50, 9, LText},
    {"EDIT", IDC_FIRSTAMOUNT + 0, "", 67, 3, 35, 12, AmountEdit},
    {"EDIT", IDC_FIRSTAMOUNT + 1, "", 67, 18, 35, 12, AmountEdit},
    {"EDIT", IDC_FIRSTAMOUNT + 2, "", 67, 33, 35, 12, AmountEdit},
    {"EDIT", IDC_FIRSTAMOUNT + 3, "", 67, 48, 35, 12, AmountEdit},
    {"EDIT", IDC_FIRSTAMOUNT + 4, "", 67, 63, 35, 12, AmountEdit},
    {"STATIC", -1, "千円", 106, 5, 17, 9, LText | WS_GROUP},
    {"STATIC", -1, "千円", 106, 20, 17, 9, LText | WS_GROUP},
    {"STATIC", -1, "千円", 106, 35, 17, 9, LText | WS_GROUP},
    {"STATIC", -1, "千円", 106, 50, 17, 9, LText | WS_GROUP},
    {"STATIC", -1, "千円", 106, 65, 17, 9, LText | WS_GROUP},
    {"BUTTON", 1, "&OK", 26, 79, 35, 12, DefPushButton},
    {"BUTTON", 2, "&Cancel", 66, 79, 36, 12, PushButton},
};

// File dialogs 32512 (open) and 32513 (save).
constexpr DWORD NameEdit = ChildVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// LBS_NOTIFY has the list tell the dialog about selections and double clicks. With LBS_SORT an
// added string goes to its sorted place, so its index is not the order of adding.
constexpr DWORD ListBox = ChildVisible | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY;
const ControlResource OpenControls[] = {
    {"STATIC", -1, "ﾌｧｲﾙ名(&N):", 6, 8, 42, 10, LText},
    {"EDIT", IDC_FILENAME, "", 48, 6, 92, 12, NameEdit},
    {"STATIC", -1, "ﾃﾞｨﾚｸﾄﾘ名:", 6, 20, 42, 10, LText},
    {"STATIC", IDC_FILEPATH, "", 48, 20, 92, 10, LText},
    {"STATIC", -1, "ﾌｧｲﾙ一覧(&F):", 6, 32, 64, 10, LText},
    {"LISTBOX", IDC_FILELIST, "", 6, 44, 64, 82, ListBox},
    {"STATIC", -1, "ﾃﾞｨﾚｸﾄﾘ一覧(&D):", 76, 32, 64, 10, LText},
    {"LISTBOX", IDC_DIRLIST, "", 76, 44, 64, 82, ListBox},
    {"BUTTON", 1, "&OK", 146, 5, 50, 14, DefPushButton},
    {"BUTTON", 2, "&Cancel", 146, 23, 50, 14, PushButton},
};
// The directory list stands where the open dialog has its file list, so a lookup of IDC_FILELIST
// finds no control here. The other numbers are those of OpenControls.
const ControlResource SaveControls[] = {
    {"STATIC", -1, "ﾌｧｲﾙ名(&N):", 6, 8, 42, 10, LText},
    {"EDIT", IDC_FILENAME, "", 48, 6, 92, 12, NameEdit},
    {"STATIC", -1, "ﾃﾞｨﾚｸﾄﾘ名:", 6, 20, 42, 10, LText},
    {"STATIC", IDC_FILEPATH, "", 48, 20, 92, 10, LText},
    {"STATIC", -1, "ﾃﾞｨﾚｸﾄﾘ一覧(&D):", 6, 32, 64, 10, LText},
    {"LISTBOX", IDC_DIRLIST, "", 6, 44, 64, 82, ListBox},
    {"BUTTON", 1, "&OK", 146, 5, 50, 14, DefPushButton},
    {"BUTTON", 2, "&Cancel", 146, 23, 50, 14, PushButton},
};

// The file dialogs have nullptr for a name, so only their number can find them. DS_SETFONT goes
// with a font name and size; the input dialog leaves out all three.
const DialogResource Dialogs[] = {
    {AboutTemplate, 1, "Vumoについて", 120, 36, 104, 111, DialogStyle | DS_SETFONT, "Tms Rmn", 10,
     AboutControls, CountOf(AboutControls)},
    {InputTemplate, 2, "前提条件入力", 60, 33, 130, 94, DialogStyle, nullptr, 0, InputControls,
     CountOf(InputControls)},
    {nullptr, FileOpenTemplate, "ﾌｧｲﾙ:ｵｰﾌﾟﾝ", 20, 24, 202, 130, DialogStyle | DS_SETFONT, "System", 12,
     OpenControls, CountOf(OpenControls)},
    {nullptr, FileSaveTemplate, "ﾌｧｲﾙ:新規保管", 20, 24, 202, 130, DialogStyle | DS_SETFONT, "System",
     12, SaveControls, CountOf(SaveControls)},
};
static_assert(CountOf(AboutControls) == 7 && CountOf(InputControls) == 17 &&
              CountOf(OpenControls) == 10 && CountOf(SaveControls) == 8);

// The About box's SS_ICON control gives this name as its text, so table and control both take it
// from MainIcon.
const IconResource Icons[] = {{MainIcon, icon_1_xpm}};

// The main window's keys, beside menu 200: Ctrl+N, Ctrl+O and Ctrl+S run New, Open and
// Save. The menu's texts do not show them.
const AcceleratorResource MainKeyItems[] = {{'N', CM_FILENEW}, {'O', CM_FILEOPEN}, {'S', CM_FILESAVE}};
// An entry holds the bare letter and the command; nothing in it says Ctrl. MainKeys has the same
// number as MainMenu, 200, but in a table of another kind.
const AcceleratorTableResource Accelerators[] = {{MainKeys, MainKeyItems, CountOf(MainKeyItems)}};

}  // namespace

// Holds pointers to the tables above, no copies. ResultItems and InputControls get their texts
// only when this file's initialisers run, so an initialiser of another file must not read them
// through this table.
const ResourceTable ProgramResources = {Menus,         CountOf(Menus),        Dialogs,
                                        CountOf(Dialogs), Icons,               CountOf(Icons),
                                        Accelerators,  CountOf(Accelerators)};
