// The desktop's own dialogs that the program opens, the print dialog and the PDF save
// dialog, speak Japanese as the program's own dialogs do, whatever the locale; and what
// they remember (Qt's file dialog history) is written under the tests' own configuration
// folder, never into the user's home.
#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

const char* const Example[5] = {"5000", "30000", "3000", "1000", "20000"};

bool Japanese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x3000) return true;
  return false;
}

// The texts of a dialog's visible buttons.
QStringList ButtonTexts(QWidget* dialog) {
  QStringList texts;
  for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(dialog) && !b->text().isEmpty()) texts << b->text();
  return texts;
}

class DesktopDialogs : public Program {
protected:
  void Calculate() {
    for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], Example[i], 7);
    Choose(Qt::Key_D, Qt::Key_W);
  }
  // Chooses an item of the client area's context menu (Shift+F10) with these keys and
  // reads the dialog it opens.
  QStringList TextsOfDialogFromMenu(std::initializer_list<Qt::Key> keys, QString* title) {
    QStringList texts;
    modal.Then([&](QWidget* w) {
      *title = w->windowTitle();
      texts = ButtonTexts(w);
      static_cast<QDialog*>(w)->reject();
    });
    ChooseFromMenu(keys);
    return texts;
  }
};

TEST_F(DesktopDialogs, PrintAndPdfDialogsAreJapanese) {
  Calculate();
  struct Case {
    const char* Name;
    std::initializer_list<Qt::Key> Keys;
  };
  // Each item's key is its own: one press chooses it.
  for (const Case& c : {Case{"print", {Qt::Key_R}}, Case{"PDF", {Qt::Key_D}}}) {
    SCOPED_TRACE(c.Name);
    QString title;
    const QStringList texts = TextsOfDialogFromMenu(c.Keys, &title);
    ASSERT_FALSE(texts.isEmpty()) << "the dialog did not open";
    EXPECT_TRUE(Japanese(title)) << title.toStdString();
    for (const QString& text : texts) {  // "..." of the print dialog's file name has no words
      if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); })) {
        EXPECT_TRUE(Japanese(text)) << "an English button: " << text.toStdString();
      }
    }
  }
}

// The file dialog's history (QtProject.conf) goes to the configuration folder the tests
// run with, inside the build; the tests' home is there too.
TEST_F(DesktopDialogs, FileDialogHistoryStaysInTheTestsHome) {
  const QString home = qEnvironmentVariable("HOME"), config = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString build = QDir(QStringLiteral(TAXAPP_BUILD_DIR)).canonicalPath();
  for (const QString& folder : {home, config})
    ASSERT_TRUE(QDir(folder).canonicalPath().startsWith(build + "/")) << folder.toStdString();
  QFile::remove(config + "/QtProject.conf");
  Calculate();
  QString title;
  TextsOfDialogFromMenu({Qt::Key_D}, &title);
  EXPECT_TRUE(QFileInfo::exists(config + "/QtProject.conf"));
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
