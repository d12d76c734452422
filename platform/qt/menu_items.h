// The items of a popup resource as a Qt menu's actions (menu_items.cpp): the menu bar's
// popups and the context menu both are filled so.
#pragma once

class QMenu;
class QObject;
class TWindow;
struct PopupResource;

// Fills a menu with the items of a popup resource; a chosen item runs the owner's
// command through a timer of context once the menu has closed.
void FillMenu(QMenu* menu, const PopupResource& popup, TWindow* owner, QObject* context);
