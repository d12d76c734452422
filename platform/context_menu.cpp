// The client area's context menu: built from a menu resource each time it opens, with
// the items the owner does not allow greyed. A chosen command runs after the menu has
// closed, as a command of the menu bar does.
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "platform/client_hooks.h"
#include "platform/fault.h"
#include "platform/qt_bridge.h"
#include "platform/resource.h"
#include "platform/window_impl.h"

namespace {

void OpenContextMenu(PlatformWindow* window, const PopupResource& popup, QPoint at) {
  QWidget* client = window->Client;
  // The Menu key can arrive twice: as a key and as the window system's menu request.
  if (!client || QApplication::activePopupWidget()) return;
  auto* menu = new QMenu(client);
  menu->setObjectName(QStringLiteral("ContextMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  TWindow* owner = window->Owner;
  FillMenu(menu, popup, owner, client);
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) action->setEnabled(owner->CommandEnabled(action->data().toInt()));
  menu->popup(client->mapToGlobal(at));
}

}  // namespace

void InstallContextMenu(PlatformWindow* window, int menuResource) {
  const MenuResource* menu = FindMenuResource(menuResource);
  if (!menu || menu->Count < 1) PlatformFault("context menu %d is not among the resources", menuResource);
  const PopupResource* popup = &menu->Popups[0];
  QWidget* client = window->Client;
  client->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(client, &QWidget::customContextMenuRequested, client,
                   [window, popup](QPoint at) { OpenContextMenu(window, *popup, at); });
  // From the keyboard, wherever the focus is in the window: at the client's corner.
  for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
    auto* shortcut = new QShortcut(keys, window->Widget);
    QObject::connect(shortcut, &QShortcut::activated, client,
                     [window, popup] { OpenContextMenu(window, *popup, QPoint(0, 0)); });
  }
}
