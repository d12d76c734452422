// The look-ups in the program's resources: menus, accelerator tables, dialog templates,
// and the control a dialog's label names.
#include "platform/resource.h"

#include <cstring>

// The result points into ProgramResources itself, so callers hold it without freeing it; with
// duplicate ids the first entry wins.
const MenuResource* FindMenuResource(int id) {
  for (int i = 0; i < ProgramResources.MenuCount; ++i)
    if (ProgramResources.Menus[i].Id == id) return &ProgramResources.Menus[i];
  return nullptr;
}

const AcceleratorTableResource* FindAcceleratorResource(int id) {
  for (int i = 0; i < ProgramResources.AcceleratorCount; ++i)
    if (ProgramResources.Accelerators[i].Id == id) return &ProgramResources.Accelerators[i];
  return nullptr;
}

const DialogResource* FindDialogResource(const char* name) {
  // A null name must stop here, before strcmp; TDialog's constructor turns the nullptr into a
  // fault.
  if (!name) return nullptr;
  for (int i = 0; i < ProgramResources.DialogCount; ++i) {
    const DialogResource& d = ProgramResources.Dialogs[i];
    // Templates without a name are passed over and can be found only by number.
    if (d.Name && std::strcmp(d.Name, name) == 0) return &d;
  }
  return nullptr;
}

const DialogResource* FindDialogResource(int number) {
  for (int i = 0; i < ProgramResources.DialogCount; ++i)
    if (ProgramResources.Dialogs[i].Number == number) return &ProgramResources.Dialogs[i];
  return nullptr;
}

namespace {
bool IsInput(const ControlResource& c) {
  return std::strcmp(c.Class, "EDIT") == 0 || std::strcmp(c.Class, "LISTBOX") == 0;
}
}  // namespace

// Returns an index into resource.Controls, not a control's Id, or -1; index must be below Count.
int LabelledControl(const DialogResource& resource, int index) {
  const ControlResource& label = resource.Controls[index];
  int best = -1;
  for (int i = 0; i < resource.Count; ++i) {
    const ControlResource& c = resource.Controls[i];
    // Measured from the label's middle, so a control may overlap its right half: X 10 and W 40
    // admit controls from X 30.
    if (!IsInput(c) || c.X < label.X + label.W / 2) continue;
    // Rows that merely touch do not overlap: a label at Y 20 with H 8 misses a control at Y 28.
    bool overlaps = c.Y < label.Y + label.H && label.Y < c.Y + c.H;
    // The leftmost candidate wins; on equal X the earlier one stays.
    if (overlaps && (best < 0 || c.X < resource.Controls[best].X)) best = i;
  }
  if (best >= 0) return best;
  // With nothing beside the label, template order decides: the next input after it.
  for (int i = index + 1; i < resource.Count; ++i)
    if (IsInput(resource.Controls[i])) return i;
  return -1;
}
