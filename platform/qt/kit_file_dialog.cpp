// TFileDialog on Qt: the file dialogs of templates 32512 (open) and 32513 (save). The
// name edit, the current directory, the files of the current pattern (32512 only) and
// the subdirectories. The dialog keeps its folder as a native path of its own and makes
// it the process's current directory too, so the next file dialog starts where the
// last one ended; a name is joined to that path, never to a current directory that
// may no longer exist. Folders are read with readdir, so a name that is not UTF-8 (a
// CP932 name from an old disk) is listed, read as CP932.
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/crt_names.h"
#include "platform/fault.h"
#include "platform/file_dialog_texts.h"
#include "platform/qt/kit_dialog.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"
#include "platform/qt/window_impl.h"

namespace {

// The running dialog's file pattern and folder (one file dialog runs at a time).
QString currentSpec = QString::fromUtf16(FirstPattern);
QByteArray currentFolder;

template <class W>
W* ControlOf(HWND window, int id) {
  auto it = window->Controls.find(id);
  return it == window->Controls.end() ? nullptr : qobject_cast<W*>(it->second.data());
}

bool HasWildcards(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// "*" any run of characters, "?" any one character, letters in either case.
bool Matches(const QString& pattern, const QString& name) {
  qsizetype p = 0, n = 0, star = -1, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
      ++p;
      ++n;
    } else if (star >= 0) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  return p == pattern.size();
}

bool IsFolder(const QByteArray& native) {
  struct stat st;
  return stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute native path without "." and ".." components.
QByteArray Clean(const QByteArray& path) {
  QList<QByteArray> parts;
  for (const QByteArray& part : path.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    if (part == "..") {
      if (!parts.isEmpty()) parts.removeLast();
    } else {
      parts.append(part);
    }
  }
  return "/" + parts.join('/');
}

QByteArray FolderAbove(const QByteArray& path) { return Clean(path + "/.."); }

// A native path as the user reads it, component by component.
QString PathText(const QByteArray& native) {
  QStringList parts;
  for (const QByteArray& part : native.split('/')) parts.append(NativeNameText(part));
  QString text = parts.join(QLatin1Char('/'));
  return text.isEmpty() ? QStringLiteral("/") : text;
}

// A native path as the program's CP932 path; false when CP932 cannot hold a component.
bool Cp932PathOf(const QByteArray& native, QByteArray& cp932) {
  QList<QByteArray> parts;
  for (const QByteArray& part : native.split('/')) {
    QByteArray bytes;
    if (!NativeNameToCp932(part, bytes)) return false;
    parts.append(bytes);
  }
  cp932 = parts.join('/');
  return true;
}

QByteArray HomeFolder() {
  const char* home = std::getenv("HOME");
  return Clean(home && *home ? QByteArray(home) : QByteArray("/"));
}

// The folder a dialog starts in: the current directory; where that is gone, the
// nearest folder above the one the last dialog knew that still exists.
QByteArray StartFolder() {
  if (char* cwd = getcwd(nullptr, 0)) {
    QByteArray folder(cwd);
    std::free(cwd);
    return folder;
  }
  QByteArray folder = currentFolder.isEmpty() ? HomeFolder() : currentFolder;
  while (!IsFolder(folder) && folder != "/") folder = FolderAbove(folder);
  return folder;
}

// A list entry that sorts as the original list boxes do: ignoring case, with "[..]"
// always first in the directory list.
class ListItem : public QListWidgetItem {
public:
  ListItem(const QString& text, bool first = false) : QListWidgetItem(text, nullptr, UserType), first_(first) {}
  bool operator<(const QListWidgetItem& other) const override {
    bool otherFirst = other.type() == UserType && static_cast<const ListItem&>(other).first_;
    if (first_ != otherFirst) return first_;
    int order = QString::compare(text(), other.text(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : text() < other.text();
  }

private:
  bool first_;
};

// Fills the directory static and the two lists from the dialog's folder. Hidden
// entries are not listed; a link lists as what it names.
void List(HWND window) {
  if (auto* label = ControlOf<QLabel>(window, IDC_FILEPATH)) label->setText(PathText(currentFolder));
  auto* files = ControlOf<QListWidget>(window, IDC_FILELIST);
  auto* dirs = ControlOf<QListWidget>(window, IDC_DIRLIST);
  if (files) files->clear();
  if (dirs) dirs->clear();
  if (dirs && currentFolder != "/") {
    auto* up = new ListItem(QStringLiteral("[..]"), true);
    up->setData(Qt::UserRole, QByteArray(".."));
    dirs->addItem(up);
  }
  DIR* folder = opendir(currentFolder.constData());
  if (!folder) return;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    QByteArray native(entry->d_name);
    struct stat st;
    if (stat(JoinNative(currentFolder, native).constData(), &st) != 0) continue;
    QString text = NativeNameText(native);
    if (S_ISDIR(st.st_mode) && dirs) {
      auto* item = new ListItem(QLatin1Char('[') + text + QLatin1Char(']'));
      item->setData(Qt::UserRole, native);
      dirs->addItem(item);
    } else if (S_ISREG(st.st_mode) && files && Matches(currentSpec, text)) {
      files->addItem(new ListItem(text));
    }
  }
  closedir(folder);
}

// The name edit's text after a folder change: the pattern, selected, so that the name
// typed next replaces it.
void SetName(HWND window, const QString& text) {
  if (auto* edit = ControlOf<QLineEdit>(window, IDC_FILENAME)) {
    edit->setText(text);
    edit->selectAll();
  }
}

// A message of the dialog, owned by it, with its caption and type 0x30. Its text is
// Unicode, so a character that CP932 lacks shows as itself.
void Refuse(HWND window, const char* caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, FromCp932(caption), text, QMessageBox::Ok, window->Widget);
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// The program keeps a path in 80 bytes of CP932: a path it cannot hold whole is
// refused with the dialog's message rather than cut or garbled.
bool HoldPath(HWND window, const char* caption, const QByteArray& native, char* path) {
  QByteArray bytes;
  if (!Cp932PathOf(native, bytes)) {
    Refuse(window, caption, QString::fromUtf16(NotCp932).arg(PathText(native)));
    return false;
  }
  if (bytes.size() > PathBytes) {
    Refuse(window, caption, QString::fromUtf16(TooLong).arg(bytes.size()));
    return false;
  }
  std::memcpy(path, bytes.constData(), (std::size_t)bytes.size());
  path[bytes.size()] = 0;
  return true;
}

// Moves into a folder and lists it: a folder that is gone or cannot be read is
// refused with the dialog's message, and the dialog stays where it was.
bool EnterFolder(HWND window, const char* caption, const QByteArray& folder) {
  QByteArray target = Clean(folder);
  if (!IsFolder(target)) {
    Refuse(window, caption, QString::fromUtf16(FolderNotFound));
    return false;
  }
  DIR* readable = opendir(target.constData());
  if (!readable || chdir(target.constData()) != 0) {
    if (readable) closedir(readable);
    Refuse(window, caption, QString::fromUtf16(FolderUnreadable).arg(PathText(target)));
    return false;
  }
  closedir(readable);
  currentFolder = target;
  List(window);
  return true;
}

// Enter on a list acts on its current item instead of pressing the default button.
class EnterKey : public QObject {
public:
  EnterKey(QListWidget* list, std::function<void(QListWidgetItem*)> act)
      : QObject(list), list_(list), act_(std::move(act)) {
    list->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !list_->currentItem()) return false;
    act_(list_->currentItem());
    return true;
  }

private:
  QListWidget* list_;
  std::function<void(QListWidgetItem*)> act_;
};

}  // namespace

void TFileDialog::SetupWindow() {
  HWND window = HWindow;
  QWidget* frame = window->Widget;
  currentFolder = StartFolder();
  if (chdir(currentFolder.constData()) != 0) {
    // The folder above a vanished one exists but cannot be entered: it is listed as
    // far as it can be, and OK still joins names to it.
  }

  // The caller's buffer holds the initial file pattern, "*.jjy"; a directory part
  // in it names the folder to start in.
  QString initial = FromCp932(filePath_, (int)strnlen(filePath_, PathBytes));
  qsizetype slash = initial.lastIndexOf(QLatin1Char('/'));
  if (HasWildcards(initial.mid(slash + 1))) {
    currentSpec = initial.mid(slash + 1);
    if (slash >= 0) {
      QByteArray folder = slash == 0 ? QByteArray("/") : NativePathOf(ToCp932(initial.left(slash)).constData());
      if (!folder.startsWith('/')) folder = JoinNative(currentFolder, folder);
      if (IsFolder(folder) && chdir(folder.constData()) == 0) currentFolder = Clean(folder);
    }
    initial = currentSpec;
  }
  auto* edit = ControlOf<QLineEdit>(window, IDC_FILENAME);
  auto* ok = ControlOf<QPushButton>(window, IDOK);
  if (!edit || !ok) PlatformFault("file dialog template %d without its name edit and OK button", Template()->Number);
  edit->setValidator(NewCp932Validator(TypedBytes, edit));
  edit->setText(initial);
  ok->setEnabled(!edit->text().isEmpty());
  QObject::connect(edit, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
  edit->setFocus();
  edit->selectAll();
  // A file picked in the list goes into the name edit; a double-click or Enter on it
  // chooses it. A double-click or Enter on a directory enters it.
  auto* files = ControlOf<QListWidget>(window, IDC_FILELIST);
  auto* dirs = ControlOf<QListWidget>(window, IDC_DIRLIST);
  auto choose = [this, edit](QListWidgetItem* item) {
    if (!HWindow || !item) return;
    edit->setText(item->text());
    Ok();
  };
  auto enter = [this](QListWidgetItem* item) {
    if (!HWindow || !item) return;
    QByteArray folder = JoinNative(currentFolder, item->data(Qt::UserRole).toByteArray());
    if (EnterFolder(HWindow, Template()->Caption, folder)) SetName(HWindow, currentSpec);
  };
  if (files) {
    QObject::connect(files, &QListWidget::currentItemChanged, edit, [edit](QListWidgetItem* item) {
      if (item) edit->setText(item->text());
    });
    QObject::connect(files, &QListWidget::itemDoubleClicked, frame, choose);
    new EnterKey(files, choose);
  }
  if (dirs) {
    QObject::connect(dirs, &QListWidget::itemDoubleClicked, frame, enter);
    new EnterKey(dirs, enter);
  }
  List(window);
}

void TFileDialog::Ok() {
  if (!HWindow) return;
  auto* edit = ControlOf<QLineEdit>(HWindow, IDC_FILENAME);
  QString text = edit->text();
  if (text.isEmpty()) return;
  const char* caption = Template()->Caption;

  // The folder the name is joined to: the home folder for "~", the root for "/",
  // else the dialog's folder, which must still exist.
  QByteArray folder = currentFolder;
  QString rest = text;
  if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))) {
    folder = HomeFolder();
    rest = text.mid(1);
  } else if (text.startsWith(QLatin1Char('/'))) {
    folder = "/";
  } else if (!IsFolder(currentFolder)) {
    // Gone from under the dialog: it says so and stays open, with the typed text, on
    // the nearest folder above that exists.
    Refuse(HWindow, caption, QString::fromUtf16(FolderNotFound));
    QByteArray above = currentFolder;
    while (!IsFolder(above) && above != "/") above = FolderAbove(above);
    EnterFolder(HWindow, caption, above);
    return;
  }

  // Every component but the last names a folder; only the last may be a pattern.
  QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString last = rest.endsWith(QLatin1Char('/')) || parts.isEmpty() ? QString() : parts.takeLast();
  for (const QString& part : parts) folder = Clean(JoinNative(folder, ResolveName(folder, part)));
  if (HasWildcards(last)) {
    if (!IsFolder(folder)) {
      Refuse(HWindow, caption, QString::fromUtf16(FolderNotFound));
      return;
    }
    currentSpec = last;
    if (EnterFolder(HWindow, caption, folder)) SetName(HWindow, currentSpec);
    return;
  }
  QByteArray path = last.isEmpty() ? folder : Clean(JoinNative(folder, ResolveName(folder, last)));
  if (IsFolder(path)) {
    if (EnterFolder(HWindow, caption, path)) SetName(HWindow, currentSpec);
    return;
  }
  // A path the program cannot hold is refused, and the typed text stays.
  if (HoldPath(HWindow, caption, path, filePath_)) CloseDialog(IDOK);
}

bool ProgramPathOf(HWND owner, const char* nativePath, char (&path)[80]) {
  QByteArray native(nativePath);
  if (!native.startsWith('/')) native = JoinNative(StartFolder(), native);
  const DialogResource* open = FindDialogResource(FileOpenTemplate);
  return HoldPath(owner, open->Caption, Clean(native), path);
}
