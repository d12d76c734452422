// Window-system services on Qt: message boxes, bounded formatting, dialog item texts,
// icons and window device contexts.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fault.h"
#include "platform/qt_bridge.h"
#include "platform/resource.h"
#include "platform/user.h"
#include "platform/window_impl.h"

// Carries the program's window-system calls over to Qt, converting text between the program's
// CP932 bytes and QString on the way in and out. Dialog item texts are found through the window's
// map of controls, and a context from GetDC draws on the window's own surface until ReleaseDC
// destroys it. A program with no QApplication of its own must call PlatformStart before anything
// here makes a widget or a pixmap.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  QMessageBox box(WidgetOf(owner));
  box.setWindowTitle(FromCp932(caption));
  box.setTextFormat(Qt::PlainText);  // file names and typed texts are never markup
  box.setText(FromCp932(text));
  switch (type & 0xF0) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // With Yes and No shown, Qt takes No as the escape button, so Escape answers IDNO.
  if ((type & 0x0F) == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  box.setWindowModality(Qt::ApplicationModal);
  int answer = box.exec();
  if (answer == QMessageBox::Yes) return IDYES;
  if (answer == QMessageBox::No) return IDNO;
  return IDOK;
}

int wsprintf(char* dest, int destSize, const char* format, ...) {
  if (!dest || destSize <= 0) return 0;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(dest, (size_t)destSize, format, args);
  va_end(args);
  if (n < 0) {
    dest[0] = 0;
    return 0;
  }
  // vsnprintf returns the length of the uncut text: 20 characters into 16 bytes give 20, and 15 is
  // returned.
  return n < destSize ? n : destSize - 1;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied before the lookups, so a missing dialog or control still leaves a terminated text.
  buffer[0] = 0;
  if (!dialog) return 0;
  auto it = dialog->Controls.find(id);
  if (it == dialog->Controls.end() || !it->second) return 0;
  QWidget* control = it->second;
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    text = edit->text();
  else if (auto* label = qobject_cast<QLabel*>(control))
    text = label->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    text = button->text();
  QByteArray bytes = ToCp932(text);
  // At most size - 1 bytes, never half of a double-byte character.
  int n = 0;
  while (n < bytes.size()) {
    int step = Cp932CharBytes((unsigned char)bytes[n]);
    // With size 4 and two double-byte characters, the first ends at 2, the second would end at 4,
    // past 3, so n stays 2.
    if (n + step > size - 1 || n + step > bytes.size()) break;
    n += step;
  }
  std::memcpy(buffer, bytes.constData(), (size_t)n);
  buffer[n] = 0;
  return n;
}

HICON LoadIcon(HINSTANCE, const char* name) {
  for (int i = 0; name && i < ProgramResources.IconCount; ++i)
    if (std::strcmp(ProgramResources.Icons[i].Name, name) == 0) return &ProgramResources.Icons[i];
  // A null name skips the search and is reported here as an empty one.
  PlatformFault("icon \"%s\" is not among the resources", name ? name : "");
}

QIcon IconFrom(HICON icon) {
  if (!icon) return QIcon();
  return QIcon(QPixmap(icon->Xpm));
}

HDC GetDC(HWND window) {
  if (!window) return nullptr;
  return CreateContext(&window->Surface, window->Client);
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  DestroyContext(dc);  // shows what was drawn
  return 1;
}

void InvalidateWindow(HWND window) {
  if (window) window->PaintRequest();
}

void PlatformStart() {
  if (QCoreApplication::instance()) return;
  // Set before the QApplication is made, since Qt chooses its platform while constructing it.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}
