// The File menu's end-to-end fixture: the running program started in a fresh scenario
// folder, the window's state as one value, the files on disk, and answers to the file
// dialogs, the input dialog and the message boxes.
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "tests/e2e/driver.h"
#include "tests/platform/disk_fixtures.h"

namespace e2e {

struct State {
  std::string FileName;
  int Untitled;
  int Modified;
  std::vector<std::string> Preconditions;
  std::string Caption;
  bool operator==(const State&) const = default;
};

inline void PrintTo(const State& s, std::ostream* os) {
  *os << "{FileName \"" << s.FileName << "\", Untitled " << s.Untitled << ", Modified " << s.Modified
      << ", Preconditions";
  for (const auto& p : s.Preconditions) *os << " \"" << p << "\"";
  *os << ", caption \"" << s.Caption << "\"}";
}

const std::vector<std::string> Empty = {"", "", "", "", ""};
const std::vector<std::string> Example = {"5000", "30000", "5000", "1000", "20000"};

class Files : public Program {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = QDir(dir.path()).canonicalPath();
    // The program is started in the scenario folder: the first file dialog opens there.
    ASSERT_TRUE(QDir::setCurrent(root));
    Program::SetUp();
  }
  void TearDown() override {
    Program::TearDown();
    disk::RemoveTree(QFile::encodeName(dir.path()));  // names that are not UTF-8 too
  }

  State Now() const {
    State s{window->FileName, window->Untitled, window->Modified, {}, Caption()};
    for (const auto& p : window->Preconditions) s.Preconditions.emplace_back(p, strnlen(p, 8));
    return s;
  }
  static std::string Titled(const QString& nameAndExtension) {
    return Cp(u"事業用譲渡税額: ") + Bytes(nameAndExtension);
  }
  static std::string Untitled() { return Cp(u"事業用譲渡税額: [無題]"); }

  // The CP932 path of a name in the scenario folder, as the dialog yields it.
  std::string PathOf(const QString& name) const { return Bytes(FilePath(name)); }
  QByteArray Contents(const QString& name) const {
    QFile f(FilePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Put(const QString& name, const QByteArray& bytes) {
    QFile f(FilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Answers the next file dialog: checks its caption, types the name and presses OK.
  void ThenFileDialog(const char16_t* caption, const QString& name) {
    modal.Then([caption, name](QWidget* w) {
      EXPECT_EQ(Bytes(w->windowTitle()), Cp(caption));
      EXPECT_EQ(Edit(w, IDC_FILENAME)->text(), QStringLiteral("*.jjy")) << "the dialog starts on *.jjy";
      Type(Edit(w, IDC_FILENAME), name);
      QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
    });
  }
  void ThenCancel(const char16_t* caption) {
    modal.Then([caption](QWidget* w) {
      EXPECT_EQ(Bytes(w->windowTitle()), Cp(caption));
      QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton);
    });
  }
  // Answers the input dialog with five texts and OK (then the summary), or Cancel.
  void ThenInput(const std::vector<std::string>& texts, std::vector<std::string>* shown = nullptr) {
    modal.Then([texts, shown](QWidget* w) {
      EXPECT_EQ(Bytes(w->windowTitle()), Cp(u"前提条件入力"));
      for (int i = 0; i < 5; ++i) {
        if (shown) shown->push_back(Bytes(Edit(w, IDC_FIRSTAMOUNT + i)->text()));
        Type(Edit(w, IDC_FIRSTAMOUNT + i), QString::fromStdString(texts[(std::size_t)i]));
      }
      QTest::mouseClick(Button(w, IDOK), Qt::LeftButton);
    });
    modal.ThenMessage(nullptr);
  }
  void ThenInputCancel(std::vector<std::string>* shown) {
    modal.Then([shown](QWidget* w) {
      for (int i = 0; i < 5; ++i) shown->push_back(Bytes(Edit(w, IDC_FIRSTAMOUNT + i)->text()));
      QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton);
    });
  }

public:
  void New() { Choose(Qt::Key_F, Qt::Key_N); }
  void Open() { Choose(Qt::Key_F, Qt::Key_O); }
  void Save() { Choose(Qt::Key_F, Qt::Key_S); }
  void SaveAs() { Choose(Qt::Key_F, Qt::Key_A); }
  void Input() { Choose(Qt::Key_I, Qt::Key_E); }

protected:

  QString FilePath(const QString& name) const { return root + QLatin1Char('/') + name; }

  QTemporaryDir dir;
  QString root;  // the folder's path as the file dialog sees it
};

// The file dialog itself, over a folder of files and subfolders.
class FileDialog : public Files {
protected:
  void SetUp() override {
    Files::SetUp();
    for (const char* name : {"b.jjy", "a.jjy", "C.JJY", "notes.txt", ".hidden.jjy"}) Put(name, "1\n");
    for (const char* name : {"zeta", "alpha"}) ASSERT_TRUE(QDir(root).mkpath(name));
    Put("alpha/inner.jjy", "11\n22\n33\n44\n55\n");
  }
  static QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  QString Native(const QString& path) const { return QDir::toNativeSeparators(path); }
  // Answers the message box with which the file dialog refuses a name, and records
  // what it showed (also as Unicode, which the dialog's messages are) and whose it is.
  void ThenRefusal(Shown* shown, QWidget** owner, QString* text = nullptr) {
    modal.Then([shown, owner, text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      *owner = box->parentWidget();
      *shown = Read(box);
      if (text) *text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
  }
  // Clicks on an entry of a list, once it is laid out, as a user sees it.
  static void Click(QListWidget* list, QListWidgetItem* item, bool twice) {
    ASSERT_NE(item, nullptr);
    QTest::qWait(20);
    QRect where = list->visualItemRect(item);
    ASSERT_TRUE(where.isValid());
    // A double-click comes as a click and then the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where.center());
  }
};

}  // namespace e2e
