/*
 * Searches the ProgramResources tables from the front and returns a pointer into the table itself,
 * so the first of duplicate entries wins and the caller frees nothing.
 */
#include "platform/resource.h"

#include <cstring>

const MenuResource* FindMenuResource(int id) {
  for (int i = 0; i < ProgramResources.MenuCount; ++i)
    if (ProgramResources.Menus[i].Id == id) return &ProgramResources.Menus[i];
  return nullptr;
}

const DialogResource* FindDialogResource(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < ProgramResources.DialogCount; ++i) {
    const DialogResource& d = ProgramResources.Dialogs[i];
    // Templates known by number only have a null Name, which must not reach strcmp; the match is
    // case-sensitive.
    if (d.Name && std::strcmp(d.Name, name) == 0) return &d;
  }
  return nullptr;
}

const DialogResource* FindDialogResource(int number) {
  for (int i = 0; i < ProgramResources.DialogCount; ++i)
    if (ProgramResources.Dialogs[i].Number == number) return &ProgramResources.Dialogs[i];
  return nullptr;
}
