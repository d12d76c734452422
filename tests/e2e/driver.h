// Drives the real main window as a user does: menus through their keyboard mnemonics,
// modal dialogs and message boxes answered in the order they appear.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <initializer_list>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/tax_app.h"
#include "app/tax_window.h"
#include "resources/resource_ids.h"
#include "platform/qt/testing.h"
#include "platform/user.h"

namespace e2e {

// End-to-end tests include Qt, whose headers do not compile with the CP932 execution
// character set, so they are compiled as UTF-8 and write the program's texts as u"..."
// literals: Cp(u"...") gives the CP932 bytes that the program stores.

// CP932 bytes of a Qt text, as the program would store it.
inline std::string Bytes(const QString& text) { return ToCp932(text).toStdString(); }
inline std::string Cp(const char16_t* text) { return Bytes(QString::fromUtf16(text)); }

// What a message box showed.
struct Shown {
  std::string Caption;  // CP932 bytes
  std::string Text;     // CP932 bytes
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

inline Shown Read(QMessageBox* box) {
  return {Bytes(box->windowTitle()), Bytes(box->text()), box->icon(), box->standardButtons()};
}

// Answers modal windows in turn. Each handler gets the active modal widget; the next
// handler gets the next modal window that is active while no handler runs for it (a
// dialog that stays open after its handler returned gets the next handler too).
class ModalDriver {
public:
  using Handler = std::function<void(QWidget*)>;

  void Then(Handler handler) {
    handlers_.push_back(std::move(handler));
    Arm();
  }

  // Answers the next modal window, which must be a message box, with a button; stores
  // what it showed.
  void ThenMessage(Shown* shown, QMessageBox::StandardButton button = QMessageBox::Ok) {
    Then([shown, button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr) << "expected a message box, got " << w->metaObject()->className();
      if (shown) *shown = Read(box);
      box->button(button) ? box->button(button)->click() : box->done(button);
    });
  }

  // Processes events until every handler has run and no modal window is left.
  // Fails the test on a time-out or on a modal window that nobody expected.
  void Finish(int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    int quiet = 0;
    while (timer.elapsed() < timeoutMs) {
      QTest::qWait(10);
      bool idle = handlers_.empty() && !QApplication::activeModalWidget() &&
                  !QApplication::activePopupWidget();
      quiet = idle ? quiet + 1 : 0;
      if (quiet >= 3) return;
    }
    ADD_FAILURE() << "time-out: " << handlers_.size() << " handler(s) left, modal window: "
                  << (QApplication::activeModalWidget() ? "open" : "none");
    handlers_.clear();
    while (QWidget* w = QApplication::activeModalWidget()) {
      if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected); else w->close();
      QTest::qWait(10);
    }
  }

  // Drops the handlers that no modal window has taken.
  void Forget() { handlers_.clear(); }

private:
  void Arm() {
    if (armed_) return;
    armed_ = true;
    QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
  void Poll() {
    armed_ = false;
    QWidget* w = QApplication::activeModalWidget();
    if (w && busy_.count(w) == 0 && w->isVisible()) {
      if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << Bytes(w->windowTitle());
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
      } else {
        Handler handler = std::move(handlers_.front());
        handlers_.pop_front();
        busy_.insert(w);
        // Keys, focus and selection belong to the active window, and on a loaded machine
        // the platform may not have activated a new modal window yet. (Not the desktop's
        // file dialog: active, it opens its name completion over the handler's answer.)
        if (!w->isActiveWindow() && !qobject_cast<QFileDialog*>(w)) QApplication::setActiveWindow(w);
        Arm();  // a new timer, so that modal windows opened by the handler are answered
        handler(w);
        busy_.erase(w);
      }
    }
    if (!handlers_.empty() || QApplication::activeModalWidget()) Arm();
  }

  QObject context_;  // pending polls end with the driver
  std::deque<Handler> handlers_;
  std::set<QWidget*> busy_;
  bool armed_ = false;
};

// The controls of a dialog by their template ids.
inline QLineEdit* Edit(QWidget* dialog, int id) { return dialog->findChild<QLineEdit*>(ControlObjectName(id)); }
inline QListWidget* List(QWidget* dialog, int id) { return dialog->findChild<QListWidget*>(ControlObjectName(id)); }
inline QAbstractButton* Button(QWidget* dialog, int id) {
  return dialog->findChild<QAbstractButton*>(ControlObjectName(id));
}
inline QLabel* Static(QWidget* dialog, int id) { return dialog->findChild<QLabel*>(ControlObjectName(id)); }

// Types a text into the focused control key by key. Characters beyond ASCII arrive as
// key events carrying their text, as a keyboard layout or input method delivers them.
inline void Keys(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Replaces the text of an edit control by typing, as a user does.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  Keys(edit, text);
}

// The running program in the test process: the application object, its main window
// created and shown, without the message loop (the tests drive it).
class Program : public ::testing::Test {
protected:
  void SetUp() override {
    app_ = std::make_unique<TTaxApp>("TaxApp", nullptr, nullptr, "", SW_SHOWNORMAL, TCommandLine{});
    ASSERT_TRUE(app_->InitInstance());
    window = static_cast<TTaxWindow*>(app_->MainWindow);
    frame = static_cast<QMainWindow*>(WidgetOf(window->HWindow));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  }
  void TearDown() override {
    modal.Finish();
    window->Modified = 0;  // no close query while the test shuts the program down
    app_.reset();
    QTest::qWait(1);
  }

  // The offscreen platform leaves the activation on a closed popup: the main window is
  // made active again, for the window system as well as for the widgets.
  void ActivateFrame() {
    if (QApplication::activeWindow() == frame) return;
    QApplication::setActiveWindow(frame);
    frame->windowHandle()->requestActivate();
    (void)QTest::qWaitForWindowActive(frame);
  }

  // Chooses a menu item through the keyboard: Alt + the popup's mnemonic, then the item's.
  void Menu(Qt::Key popup, Qt::Key item) {
    ActivateFrame();
    QTest::keyClick(frame, popup, Qt::AltModifier);
    QWidget* menu = nullptr;
    for (int i = 0; i < 100 && !(menu = QApplication::activePopupWidget()); ++i) QTest::qWait(5);
    ASSERT_NE(menu, nullptr) << "the popup did not open";
    QTest::keyClick(menu, item);
  }

  // Chooses a menu item and answers its modal windows with what was queued on `modal`.
  void Choose(Qt::Key popup, Qt::Key item) {
    Menu(popup, item);
    modal.Finish();
  }

  // The client area's context menu: opened by Shift+F10 (or another key) and returned.
  QMenu* OpenMenu(Qt::Key key = Qt::Key_F10, Qt::KeyboardModifiers modifiers = Qt::ShiftModifier) {
    ActivateFrame();
    QTest::keyClick(frame, key, modifiers);
    return WaitForMenu();
  }
  static QMenu* WaitForMenu() {
    QWidget* popup = nullptr;
    for (int i = 0; i < 100 && !(popup = QApplication::activePopupWidget()); ++i) QTest::qWait(5);
    return qobject_cast<QMenu*>(popup);
  }
  // Chooses an item of the context menu with these keys (its mnemonic; a mnemonic two
  // items share moves to the next of them with each press, and Enter chooses) and
  // answers what it opens.
  void ChooseFromMenu(std::initializer_list<Qt::Key> keys) {
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    for (Qt::Key key : keys) QTest::keyClick(menu, key);
    modal.Finish();
  }
  static void CloseMenu(QMenu* menu) {
    QTest::keyClick(menu, Qt::Key_Escape);
    for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i) QTest::qWait(5);
  }
  QWidget* ClientWidget() const { return frame->centralWidget(); }

  // The retained client surface as the window shows it.
  QImage Client() const { return *ClientImageOf(window->HWindow); }

  std::string Caption() const { return Bytes(frame->windowTitle()); }

  std::unique_ptr<TTaxApp> app_;
  TTaxWindow* window = nullptr;
  QMainWindow* frame = nullptr;
  ModalDriver modal;
};

// The user's settings of the program under test: a configuration folder of the test
// process's own, inside the one the test runs with (the build's, see tests/CMakeLists.txt)
// or else in the temporary folder, so that no test reads or writes the settings of the
// user running it or of a test running beside it. Set before the platform starts, since
// Qt reads the folder once.
inline QString SettingsFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
inline QString SettingsFile() { return SettingsFolder() + QStringLiteral("/TaxApp.ini"); }

// A main() for end-to-end test programs: the platform on Qt's offscreen platform.
#define E2E_MAIN()                                                                            \
  int main(int argc, char** argv) {                                                           \
    ::testing::InitGoogleTest(&argc, argv);                                                   \
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::tempPath());                 \
    QTemporaryDir settings(base + QStringLiteral("/taxapp-e2e-settings-XXXXXX"));             \
    if (!settings.isValid()) return 1;                                                        \
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));                           \
    PlatformStart();                                                                          \
    return RUN_ALL_TESTS();                                                                   \
  }

}  // namespace e2e
