// TFileDialog on Qt: the file dialogs of templates 32512 (open) and 32513 (save). The
// name edit, the current directory, the files of the current pattern (32512
// only) and the subdirectories. The dialog works in the process's current directory,
// so the next file dialog starts where the last one ended.
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <functional>

#include "platform/fault.h"
#include "platform/qt_bridge.h"
#include "platform/resource.h"
#include "platform/user.h"
#include "platform/window_impl.h"

namespace {

constexpr int PathBytes = 79;  // the caller's buffer holds 80 bytes with the zero

// The file pattern of the running dialog's file list (one file dialog runs at a time).
QString currentSpec = QStringLiteral("*.jjy");

template <class W>
W* ControlOf(HWND window, int id) {
  auto it = window->Controls.find(id);
  return it == window->Controls.end() ? nullptr : qobject_cast<W*>(it->second.data());
}

bool HasWildcards(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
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

// Fills the directory static and the two lists from the current directory.
void List(HWND window) {
  QDir dir = QDir::current();
  if (auto* label = ControlOf<QLabel>(window, IDC_FILEPATH))
    label->setText(QDir::toNativeSeparators(dir.absolutePath()));
  if (auto* files = ControlOf<QListWidget>(window, IDC_FILELIST)) {
    files->clear();
    for (const QString& name : dir.entryList({currentSpec}, QDir::Files)) files->addItem(new ListItem(name));
  }
  if (auto* dirs = ControlOf<QListWidget>(window, IDC_DIRLIST)) {
    dirs->clear();
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!dir.isRoot()) names.prepend(QStringLiteral(".."));
    for (const QString& name : names) {
      auto* item = new ListItem(QLatin1Char('[') + name + QLatin1Char(']'), name == QStringLiteral(".."));
      item->setData(Qt::UserRole, name);
      dirs->addItem(item);
    }
  }
}

void SetName(HWND window, const QString& text) {
  if (auto* edit = ControlOf<QLineEdit>(window, IDC_FILENAME)) edit->setText(text);
}

// Moves into a directory and lists it; the name edit shows the file pattern again.
void ChangeDirectory(HWND window, const QString& path) {
  if (QDir::setCurrent(path)) List(window);
  SetName(window, currentSpec);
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

void Refuse(HWND window, const char* caption, const QString& text) {
  MessageBox(window, ToCp932(text).constData(), caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

TFileDialog::TFileDialog(TWindow* parent, int templateNumber, char* filePath)
    : TDialog(parent, templateNumber), filePath_(filePath) {
  if (!filePath_) PlatformFault("file dialog %d without a path buffer", templateNumber);
}

void TFileDialog::SetupWindow() {
  HWND window = HWindow;
  QWidget* frame = window->Widget;

  // The caller's buffer holds the initial file pattern, "*.jjy"; a directory part
  // in it names the directory to start in.
  QString initial = FromCp932(filePath_, (int)strnlen(filePath_, PathBytes));
  if (HasWildcards(initial)) {
    QFileInfo info(QDir::current().absoluteFilePath(initial));
    currentSpec = info.fileName();
    if (info.dir().exists()) QDir::setCurrent(info.path());
    initial = currentSpec;
  }
  auto* edit = ControlOf<QLineEdit>(window, IDC_FILENAME);
  auto* ok = ControlOf<QPushButton>(window, IDOK);
  if (!edit || !ok) PlatformFault("file dialog template %d without its name edit and OK button", Template()->Number);
  edit->setValidator(NewCp932Validator(PathBytes, edit));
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
    ChangeDirectory(HWindow, QDir::current().absoluteFilePath(item->data(Qt::UserRole).toString()));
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
  if (edit->text().isEmpty()) return;
  QString text = edit->text();
  QString path = QDir::cleanPath(QDir::current().absoluteFilePath(text));
  QFileInfo info(path);
  const char* caption = Template()->Caption;

  // A file pattern: its directory part, if any, is entered; its name lists the files.
  if (HasWildcards(text)) {
    if (HasWildcards(info.path()) || !info.dir().exists()) {
      Refuse(HWindow, caption, QStringLiteral(u"ﾃﾞｨﾚｸﾄﾘが見つかりません."));
      return;
    }
    currentSpec = info.fileName();
    ChangeDirectory(HWindow, info.path());
    return;
  }
  if (info.isDir()) {
    ChangeDirectory(HWindow, path);
    return;
  }
  // The program keeps the path in 80 bytes of CP932: a path it cannot hold whole is
  // refused here rather than cut or garbled.
  bool cp932 = false;
  QByteArray bytes = ToCp932(path, &cp932);
  if (!cp932) {
    Refuse(HWindow, caption, QStringLiteral(u"ﾊﾟｽ名にｼﾌﾄJISで表せない文字があります.\n%1").arg(path));
    return;
  }
  if (bytes.size() > PathBytes) {
    Refuse(HWindow, caption,
           QStringLiteral(u"ﾊﾟｽ名が長すぎます (%1ﾊﾞｲﾄ).\n79ﾊﾞｲﾄまでにしてください.").arg(bytes.size()));
    return;
  }
  std::memcpy(filePath_, bytes.constData(), (std::size_t)bytes.size());
  filePath_[bytes.size()] = 0;
  CloseDialog(IDOK);
}
