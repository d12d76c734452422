// Window-system services on Qt: message boxes, bounded formatting, dialog item texts,
// icons and window device contexts.
#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/desktop_start.h"
#include "platform/fault.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"
#include "platform/unicode.h"
#include "platform/user.h"
#include "platform/qt/window_impl.h"

namespace {

// Button texts of the Japanese desktop: the letters answer without Alt.
constexpr char16_t YesText[] = u"はい(&Y)";
constexpr char16_t NoText[] = u"いいえ(&N)";
constexpr char16_t OkText[] = u"OK";
// What a window manager's title bar takes beside the caption: the system menu, the
// buttons and the margins.
constexpr int TitleBarRoom = 120;

// The width at which the title bar shows the whole caption.
int CaptionWidth(const QString& caption) {
  QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  return metrics.horizontalAdvance(caption) + TitleBarRoom;
}

}  // namespace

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
  if ((type & 0x0F) == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf16(YesText));
    box.button(QMessageBox::No)->setText(QString::fromUtf16(NoText));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QString::fromUtf16(OkText));
    box.setEscapeButton(QMessageBox::Ok);
  }
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());  // texts only, as on the original
  // The box sizes itself from its layout: a spacer as wide as the title bar needs keeps
  // the caption whole, and the text and buttons still widen it further.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.setWindowModality(Qt::ApplicationModal);
  int answer = box.exec();
  if (answer == QMessageBox::Yes) return IDYES;
  if (answer == QMessageBox::No) return IDNO;
  return IDOK;
}

int wsprintf(char* dest, const char* format, ...) {
  constexpr int destSize = 1024;  // the window system's own limit
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(dest, (size_t)destSize, format, args);
  va_end(args);
  if (n < 0) {
    dest[0] = 0;
    return 0;
  }
  return n < destSize ? n : destSize - 1;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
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
  int n = Cp932Fit(bytes, size - 1);
  std::memcpy(buffer, bytes.constData(), (size_t)n);
  buffer[n] = 0;
  return n;
}

void SetDlgItemFocus(HWND dialog, int id) {
  if (!dialog) PlatformFault("focus to control %d of no dialog", id);
  auto it = dialog->Controls.find(id);
  if (it == dialog->Controls.end() || !it->second) PlatformFault("dialog has no control %d to give the focus to", id);
  it->second->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(it->second.data())) edit->selectAll();
}

namespace {
int beeps = 0;
}

void RefusalBeep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }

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

bool WriteProgramText(const char* text, bool error) {
  std::FILE* stream = error ? stderr : stdout;
  const std::string utf8 = Cp932ToUtf8(text ? text : "");
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() && std::fflush(stream) == 0;
}

// Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
void PlatformStart() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  StartDesktopApplication(argc, argv).release();  // for the life of the process
}
