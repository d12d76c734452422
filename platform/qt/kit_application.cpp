// TApplication on Qt: the main window, the message loop, the session manager's close
// query and modal dialogs.
#include <QApplication>
#include <QSessionManager>

#include "platform/kit.h"
#include "platform/common/kit_backend.h"
#include "platform/qt/desktop_start.h"
#include "platform/user.h"
#include "platform/qt/window_impl.h"

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name), hInstance(instance), hPrevInstance(prevInstance), lpCmdLine(cmdLine),
      nCmdShow(cmdShow) {
  StartDesktopProgram();  // the desktop program's application; nothing for the others
  PlatformStart();
  RegisterApplication(this);
  QApplication::setApplicationName(QString::fromLatin1(name));
  // Logging out asks the main window's close query; a refusal cancels the logout where
  // the session manager allows it.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
    TApplication* app = GetApplicationObject();
    if (!app || !app->MainWindow) return;
    if (manager.allowsInteraction()) {
      BOOL allow = app->MainWindow->CanClose();
      manager.release();
      if (!allow) manager.cancel();
    }
  });
}

int RunMessageLoop() {
  QApplication::setQuitOnLastWindowClosed(true);
  return QApplication::exec();
}
