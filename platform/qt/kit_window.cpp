// TWindow on Qt: a main frame with the menu of the window's menu resource and a client
// widget that shows the retained client surface.
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QAbstractNativeEventFilter>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/qt/accessible.h"
#include "platform/qt/context_menu.h"
#include "platform/fault.h"
#include "platform/common/kit_backend.h"
#include "platform/qt/icon.h"
#include "platform/qt/menu_items.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"
#include "platform/qt/window_impl.h"

namespace {

class ClientWidget : public QWidget {
public:
  explicit ClientWidget(PlatformWindow* window) : window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, window_->Surface);
  }
  void resizeEvent(QResizeEvent*) override {
    if (window_->Surface.size() == size()) return;
    window_->Surface = QImage(size(), QImage::Format_RGB32);
    if (isVisible()) window_->PaintRequest();
  }
  void showEvent(QShowEvent*) override {
    if (!shown_) {
      shown_ = true;
      window_->PaintRequest();
    }
  }

private:
  PlatformWindow* window_;
  bool shown_ = false;
};

class MainFrame : public QMainWindow {
public:
  explicit MainFrame(PlatformWindow* window) : window_(window) {}

protected:
  void closeEvent(QCloseEvent* event) override {
    if (window_->Owner->CanClose())
      event->accept();
    else
      event->ignore();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if ((old & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        window_->PaintRequest();
    }
    QMainWindow::changeEvent(event);
  }

private:
  PlatformWindow* window_;
};

void AddPopup(QMenuBar* bar, const PopupResource& popup, TWindow* owner, QWidget* frame) {
  FillMenu(bar->addMenu(FromCp932(popup.Text)), popup, owner, frame);
}

// Lays out the popups after a separator at the right end of the bar: the original's
// help break, in the one bar that the arrow keys and the accessibility tree walk.
class HelpBreakStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

void BuildMenu(QMainWindow* frame, const MenuResource& resource, TWindow* owner) {
  QMenuBar* bar = frame->menuBar();
  bool broken = false;
  for (int i = 0; i < resource.Count; ++i) {
    const PopupResource& popup = resource.Popups[i];
    if (popup.HelpBreak && !broken) {
      broken = true;
      auto* style = new HelpBreakStyle;
      style->setParent(bar);
      bar->setStyle(style);
      bar->addSeparator();
    }
    AddPopup(bar, popup, owner, frame);
  }
}

// The window's keys: Ctrl and a letter run a command while the window is the active one
// (not under a modal dialog or an open menu), after the key's event has been handled.
void InstallAccelerators(QWidget* frame, const AcceleratorTableResource& table, TWindow* owner) {
  for (int i = 0; i < table.Count; ++i) {
    const AcceleratorResource& key = table.Keys[i];
    if (key.Letter < 'A' || key.Letter > 'Z')
      PlatformFault("accelerator table %d: '%c' is not a capital letter", table.Id, key.Letter);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + (key.Letter - 'A'))), frame);
    shortcut->setContext(Qt::WindowShortcut);
    int id = key.Command;
    QObject::connect(shortcut, &QShortcut::activated, frame, [owner, frame, id] {
      QTimer::singleShot(0, frame, [owner, id] { owner->Command(id); });
    });
  }
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, (std::uint16_t)std::strlen(name), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : (xcb_atom_t)XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

// The Motif window-manager hints of a window without a sizing border on X11: it moves,
// minimizes, maximizes and closes, but its edges do not resize it. Qt's own hints
// always allow resizing, so they are replaced on the native window. A window manager
// that cannot maximize such a window says so in the actions it allows; the maximize
// button is then taken away rather than left doing nothing.
class FixedBorderHints : public QObject, public QAbstractNativeEventFilter {
public:
  FixedBorderHints(QWidget* frame, xcb_connection_t* connection, bool minimize, bool maximize)
      : QObject(frame), connection_(connection), window_((xcb_window_t)frame->winId()),
        motif_(Atom(connection, "_MOTIF_WM_HINTS")), allowed_(Atom(connection, "_NET_WM_ALLOWED_ACTIONS")),
        maximizeAction_(Atom(connection, "_NET_WM_ACTION_MAXIMIZE_HORZ")), minimize_(minimize), maximize_(maximize) {
    Write();
    if (maximize_) QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~FixedBorderHints() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (!maximize_ || type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // Asked again at each change of the window's properties and at its mapping, until
    // the window manager has said what it allows.
    xcb_window_t window = XCB_WINDOW_NONE;
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
      window = reinterpret_cast<xcb_property_notify_event_t*>(event)->window;
    else if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
      window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    if (window == window_ && !AllowsMaximize()) {
      maximize_ = false;
      Write();
    }
    return false;
  }

private:
  enum : std::uint32_t {
    HintsFunctions = 1, HintsDecorations = 2,
    FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32,
    DecorBorder = 2, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32, DecorMaximize = 64,
  };

  void Write() {
    std::uint32_t functions = FuncMove | FuncClose, decorations = DecorBorder | DecorTitle | DecorMenu;
    if (minimize_) {
      functions |= FuncMinimize;
      decorations |= DecorMinimize;
    }
    if (maximize_) {
      functions |= FuncMaximize;
      decorations |= DecorMaximize;
    }
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, functions, decorations, 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, motif_, motif_, 32, 5, hints);
    xcb_flush(connection_);
  }

  // False once the window manager lists the actions it allows and maximize is not
  // among them.
  bool AllowsMaximize() {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window_, allowed_, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool allows = true;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) > 0) {
      auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      int count = xcb_get_property_value_length(reply) / 4;
      allows = std::find(atoms, atoms + count, maximizeAction_) != atoms + count;
    }
    std::free(reply);
    return allows;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t motif_, allowed_, maximizeAction_;
  bool minimize_, maximize_;
};

void SetFixedBorderHints(QWidget* frame, bool minimize, bool maximize) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->connection()) new FixedBorderHints(frame, x11->connection(), minimize, maximize);
}

}  // namespace

void PlatformWindow::PaintRequest() {
  if (Surface.isNull()) return;
  Surface.fill(ToQColor(Background));
  HDC dc = CreateContext(&Surface, Client);
  Paint(Owner, dc);
  DestroyContext(dc);  // shows what was drawn
}

TWindow::~TWindow() {
  if (HWindow) {
    delete HWindow->Widget.data();
    delete HWindow;
  }
  delete[] Title;
}

void ShowCaption(TWindow* window, const char* caption) {
  if (window->HWindow && window->HWindow->Widget) window->HWindow->Widget->setWindowTitle(FromCp932(caption));
}

void TWindow::CloseWindow() {
  if (HWindow && HWindow->Widget) HWindow->Widget->close();
}

bool CreatePlatformWindow(TWindow* owner, const TWindowClass& windowClass, const MenuResource* menuBar) {
  const TWindowAttr& attr = owner->Attr;
  auto* window = new PlatformWindow;
  window->Owner = owner;
  window->Background = windowClass.Background;
  auto* frame = new MainFrame(window);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  window->Widget = frame;
  // Thin border: the user cannot resize the window; minimize and maximize stay.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (attr.Style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (attr.Style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  frame->setWindowFlags(flags);
  if (windowClass.Icon) frame->setWindowIcon(IconFrom(windowClass.Icon));
  frame->setWindowTitle(FromCp932(owner->Title));
  if (menuBar) BuildMenu(frame, *menuBar, owner);

  if (attr.Accelerators) {
    const AcceleratorTableResource* keys = FindAcceleratorResource(attr.Accelerators);
    if (!keys) PlatformFault("accelerator table %d is not among the resources", attr.Accelerators);
    InstallAccelerators(frame, *keys, owner);
  }

  auto* client = new ClientWidget(window);
  window->Client = client;
  frame->setCentralWidget(client);
  if (attr.ContextMenu) InstallContextMenu(window, attr.ContextMenu);
  InstallAccessibleClient(window);
  const TClientSize size = ClientSizeOf(attr);
  QSize clientSize(size.Width, size.Height);
  client->setMinimumSize(clientSize);
  frame->move(attr.X, attr.Y);
  frame->adjustSize();
  if (!(attr.Style & WS_THICKFRAME)) {
    // A thin border: the edges do not resize the window, while maximize may still
    // change its size. On X11 the window-manager hints say so; a platform without
    // edges to drag (offscreen) needs nothing; elsewhere the size is fixed, and the
    // maximize button, which could then do nothing, is left out.
    QSize outer = frame->sizeHint().expandedTo(frame->minimumSizeHint());
    frame->setMinimumSize(outer);
    QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
      SetFixedBorderHints(frame, attr.Style & WS_MINIMIZEBOX, attr.Style & WS_MAXIMIZEBOX);
    } else if (platform != QLatin1String("offscreen")) {
      frame->setMaximumSize(outer);
      frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    }
  }
  owner->HWindow = window;
  return true;
}

void TWindow::Show(int cmdShow) {
  if (!HWindow || !HWindow->Widget) return;
  QWidget* w = HWindow->Widget;
  switch (cmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMINIMIZED: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    default: w->show(); break;
  }
}

QWidget* WidgetOf(HWND window) { return window ? window->Widget.data() : nullptr; }
QImage* ClientImageOf(HWND window) { return window ? &window->Surface : nullptr; }
