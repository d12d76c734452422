// The shapes of the program's resources: menus, dialog templates and icons.
// The program defines its resources as tables of these (resources/); the platform
// layer builds menus, dialogs and icons from them.
#pragma once
#include "types.h"

struct MenuItemResource {
  const char* Text;  // CP932, "&" marks the mnemonic; nullptr for a separator
  int Command;       // 0 for a separator
  UINT Type = 0;     // MFT_RADIOCHECK: with the radio items next to it, a group of which one is checked
};

struct PopupResource {
  const char* Text;
  const MenuItemResource* Items;
  int Count;
  bool HelpBreak;  // this popup and those after it stand at the right end of the bar
};

struct MenuResource {
  int Id;
  const PopupResource* Popups;
  int Count;
};

struct ControlResource {
  const char* Class;  // "BUTTON", "STATIC", "EDIT" or "LISTBOX"
  int Id;
  const char* Text;   // CP932; for an icon static, the icon's resource name
  int X, Y, W, H;     // dialog units
  DWORD Style;        // WS_* and the class's own style bits
};

struct DialogResource {
  const char* Name;  // template name, or nullptr when the template is known by number only
  int Number;        // resource number
  const char* Caption;
  int X, Y, W, H;    // dialog units
  DWORD Style;
  const char* FontName;  // nullptr: the system font
  int FontPoints;
  const ControlResource* Controls;
  int Count;
};

struct IconResource {
  const char* Name;
  const char* const* Xpm;  // the image as XPM lines
};

// A key of a window's accelerator table: Ctrl and a letter run a command.
struct AcceleratorResource {
  char Letter;  // 'A' to 'Z'
  int Command;
};

struct AcceleratorTableResource {
  int Id;
  const AcceleratorResource* Keys;
  int Count;
};

struct ResourceTable {
  const MenuResource* Menus;
  int MenuCount;
  const DialogResource* Dialogs;
  int DialogCount;
  const IconResource* Icons;
  int IconCount;
  const AcceleratorTableResource* Accelerators;
  int AcceleratorCount;
};

// Defined by the program, like the resources bound into its executable.
extern const ResourceTable ProgramResources;

// A resource of the program's by its id, name or number; nullptr where it has none.
const MenuResource* FindMenuResource(int id);
const AcceleratorTableResource* FindAcceleratorResource(int id);
const DialogResource* FindDialogResource(const char* name);
const DialogResource* FindDialogResource(int number);
// The control a static text's mnemonic moves to (its index in the template): an edit
// or list box beside it on the right, else the next edit or list box in template
// order; -1 for none.
int LabelledControl(const DialogResource& resource, int index);
