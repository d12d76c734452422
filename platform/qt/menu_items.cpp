// The items of a popup resource as a Qt menu's actions.
#include "platform/qt/menu_items.h"

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include "platform/kit.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"

void FillMenu(QMenu* menu, const PopupResource& popup, TWindow* owner, QObject* context) {
  QActionGroup* radios = nullptr;  // the group of the radio items just before
  for (int i = 0; i < popup.Count; ++i) {
    const MenuItemResource& item = popup.Items[i];
    if (!item.Text) {
      menu->addSeparator();
      radios = nullptr;
      continue;
    }
    QAction* action = menu->addAction(FromCp932(item.Text));
    int id = item.Command;
    action->setData(id);
    if (item.Type & MFT_RADIOCHECK) {
      if (!radios) radios = new QActionGroup(menu);
      action->setCheckable(true);
      radios->addAction(action);
    } else {
      radios = nullptr;
    }
    // Commands run after the menu has closed, one at a time on the UI thread.
    QObject::connect(action, &QAction::triggered, context, [owner, context, id] {
      QTimer::singleShot(0, context, [owner, id] { owner->Command(id); });
    });
  }
}
