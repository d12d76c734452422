// The client area's context menu: built from a menu resource each time it opens, with
// the items the owner does not allow greyed and its radio items checked as the owner says. A chosen command runs after the menu has
// closed, as a command of the menu bar does.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "platform/qt/context_menu.h"
#include "platform/fault.h"
#include "platform/qt/menu_items.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"
#include "platform/qt/window_impl.h"

namespace {

// A mnemonic looks only at the items that can be chosen: the one enabled item with it is
// chosen at once; where several enabled items share it, each press moves to the next of
// them and Enter chooses. A greyed item never takes the key from an enabled one.
class ContextMenu : public QMenu {
public:
  using QMenu::QMenu;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber() || (event->modifiers() & ~Qt::ShiftModifier)) {
      QMenu::keyPressEvent(event);
      return;
    }
    const int key = text[0].toUpper().unicode();
    QList<QAction*> matching;
    for (QAction* action : actions()) {
      if (!action->isEnabled() || action->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());  // Alt and the key
      if (!mnemonic.isEmpty() && (mnemonic[0].toCombined() & 0xffff) == key) matching << action;
    }
    if (matching.isEmpty()) {
      QMenu::keyPressEvent(event);
      return;
    }
    if (matching.size() == 1) {
      close();
      matching[0]->trigger();
      return;
    }
    qsizetype current = matching.indexOf(activeAction());
    setActiveAction(matching[(current + 1) % matching.size()]);
  }
};

void OpenContextMenu(PlatformWindow* window, const PopupResource& popup, QPoint at) {
  QWidget* client = window->Client;
  // The Menu key can arrive twice: as a key and as the window system's menu request.
  if (!client || QApplication::activePopupWidget()) return;
  auto* menu = new ContextMenu(client);
  menu->setObjectName(QStringLiteral("ContextMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  TWindow* owner = window->Owner;
  FillMenu(menu, popup, owner, client);
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    int id = action->data().toInt();
    action->setEnabled(owner->CommandEnabled(id));
    if (action->isCheckable()) action->setChecked(owner->CommandChecked(id));
  }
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
