// The results out of the picture, as a user reaches them: the client area's context
// menu, the clipboard, the print dialog and the PDF save dialog, and the client area
// as a screen reader reads it.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/mount.h>

#include "platform/crt.h"
#include "platform/print.h"
#include "tests/e2e/driver.h"
#include "views/picture.h"
#include "views/report_page.h"

namespace e2e {
namespace {

// The page as a PDF file at a CP932 path, drawn and replaced as the program's own saves are.
bool SavePdf(const char* path, const TPageDraw& draw) {
  std::string pdf;
  return PagePdf(draw, pdf) && CrtSaveFile(path, pdf.data(), (long)pdf.size());
}

// The first worked example and its table as the picture shows it, row by row.
const char* const Example[5] = {"5000", "30000", "3000", "1000", "20000"};
const char16_t* const Rows[15][3] = {
    {u"単位：千円", u"現　状", u"目　標"},
    {u"短期譲渡の場合", u"", u""},
    {u"譲渡所得金額", u"26000", u"50193"},
    {u"譲渡収入", u"30000", u"54193"},
    {u"譲渡費用", u"1000", u"1000"},
    {u"譲渡税額", u"15895", u"33193"},
    {u"税引後手取額", u"13105", u"20000"},
    {u"希望手取額", u"", u"20000"},
    {u"長期譲渡の場合", u"", u""},
    {u"譲渡所得金額", u"25000", u"26230"},
    {u"譲渡収入", u"30000", u"31230"},
    {u"譲渡費用", u"1000", u"1000"},
    {u"譲渡税額", u"9750", u"10230"},
    {u"税引後手取額", u"19250", u"20000"},
    {u"希望手取額", u"", u"20000"},
};

QString Q(const char16_t* text) { return QString::fromUtf16(text); }

class Report : public Program {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Program::SetUp();
  }
  void TearDown() override {
    Program::TearDown();
    if (!mounted.isEmpty()) umount(mounted.toLocal8Bit().constData());
  }

  void Calculate() {
    for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], Example[i], 7);
    Choose(Qt::Key_D, Qt::Key_W);
  }

  // Answers the desktop's save dialog with a path.
  void SaveAs(const QString& path) {
    modal.Then([path](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr) << "expected the save dialog, got " << w->metaObject()->className();
      EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.pdf")});
      // Typed into the name edit, as a user does: selectFile leaves the edit alone while
      // it has the focus, which it has once the platform has activated the dialog.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(path);
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
  }
  // Answers the desktop's print dialog: printing to a PDF file, as it offers without a printer.
  void PrintToFile(const QString& path) {
    modal.Then([path](QWidget* w) {
      auto* name = w->findChild<QLineEdit*>(QStringLiteral("filename"));
      ASSERT_NE(name, nullptr) << "expected the print dialog with its file name, got " << w->metaObject()->className();
      name->setText(path);
      static_cast<QDialog*>(w)->accept();
    });
  }

  QString PathOf(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // A 16 KiB tmpfs in the test's folder, unmounted at the end of the test; empty (with
  // errno set) where it cannot be mounted.
  QString MountSmallDisk() {
    const QString full = PathOf("full");
    if (!QDir().mkpath(full) || mount("tmpfs", full.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
      return QString();
    mounted = full;
    return full;
  }

  QTemporaryDir dir;
  QString mounted;
};

// Runs a poppler tool; its standard output, or a null string when it is not installed.
QString Poppler(const QString& tool, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return QString();
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of a PDF as pixels, at a resolution where the text is legible.
QImage Render(const QString& pdf, const QString& prefix) {
  Poppler(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", pdf, prefix});
  return QImage(prefix + ".png");
}

TEST_F(Report, ContextMenuIsGreyedUntilResultsAndChangesNothing) {
  struct Item {
    const char16_t* Text;
    int Command;
  };
  const Item items[] = {{u"表をコピー(&C)", CM_COPYTABLE}, {u"図をコピー(&P)", CM_COPYPICTURE}, {nullptr, 0},
                        {u"印刷(&R)...", CM_PRINT},         {u"PDFに保存(&D)...", CM_SAVEPDF},     {nullptr, 0},
                        {u"平成4年の税制(&4)", CM_RULES},   {u"令和7年の税制(&7)", CM_RULES + 1},
                        {u"令和9年の税制(&9)", CM_RULES + 2}};
  constexpr int count = (int)std::size(items);
  auto check = [&](QMenu* menu, bool enabled) {
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), count);
    for (int i = 0; i < count; ++i) {
      if (!items[i].Text) {
        EXPECT_TRUE(actions[i]->isSeparator());
        continue;
      }
      EXPECT_EQ(actions[i]->text(), Q(items[i].Text));
      EXPECT_EQ(actions[i]->data().toInt(), items[i].Command);
      // The rule sets' items are always there to choose.
      bool rules = items[i].Command >= CM_RULES;
      EXPECT_EQ(actions[i]->isEnabled(), enabled || rules) << i;
    }
    CloseMenu(menu);
  };

  // Right-click, Shift+F10 and the Menu key: greyed while there are no results.
  // Through the window, as the window system delivers a click.
  QTest::mouseClick(frame->windowHandle(), Qt::RightButton, {}, ClientWidget()->mapTo(frame, QPoint(100, 100)));
  {
    SCOPED_TRACE("right-click");
    check(WaitForMenu(), false);
  }
  {
    SCOPED_TRACE("Shift+F10");
    check(OpenMenu(), false);
  }
  {
    SCOPED_TRACE("Menu key");
    check(OpenMenu(Qt::Key_Menu, {}), false);
  }
  EXPECT_EQ(window->NoResults, 1);

  Calculate();
  QImage picture = Client();
  std::string caption = Caption();
  window->Modified = 1;
  check(OpenMenu(), true);
  EXPECT_EQ(Client(), picture);
  EXPECT_EQ(Caption(), caption);
  EXPECT_EQ(window->Modified, 1);
  EXPECT_EQ(window->Untitled, 1);
}

TEST_F(Report, CopiesTheTableAsTextAndHtml) {
  Calculate();
  ChooseFromMenu({Qt::Key_C});
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(QString::fromUtf8(data->data("text/plain")),
            Q(u"単位：千円\t現　状\t目　標\n"
              u"短期譲渡の場合\t\t\n"
              u"譲渡所得金額\t26000\t50193\n"
              u"譲渡収入\t30000\t54193\n"
              u"譲渡費用\t1000\t1000\n"
              u"譲渡税額\t15895\t33193\n"
              u"税引後手取額\t13105\t20000\n"
              u"希望手取額\t\t20000\n"
              u"長期譲渡の場合\t\t\n"
              u"譲渡所得金額\t25000\t26230\n"
              u"譲渡収入\t30000\t31230\n"
              u"譲渡費用\t1000\t1000\n"
              u"譲渡税額\t9750\t10230\n"
              u"税引後手取額\t19250\t20000\n"
              u"希望手取額\t\t20000\n"));
  EXPECT_EQ(QString::fromUtf8(data->data("text/html")),
            Q(u"<table>\n"
              u"<tr><td>単位：千円</td><td>現　状</td><td>目　標</td></tr>\n"
              u"<tr><td>短期譲渡の場合</td><td></td><td></td></tr>\n"
              u"<tr><td>譲渡所得金額</td><td>26000</td><td>50193</td></tr>\n"
              u"<tr><td>譲渡収入</td><td>30000</td><td>54193</td></tr>\n"
              u"<tr><td>譲渡費用</td><td>1000</td><td>1000</td></tr>\n"
              u"<tr><td>譲渡税額</td><td>15895</td><td>33193</td></tr>\n"
              u"<tr><td>税引後手取額</td><td>13105</td><td>20000</td></tr>\n"
              u"<tr><td>希望手取額</td><td></td><td>20000</td></tr>\n"
              u"<tr><td>長期譲渡の場合</td><td></td><td></td></tr>\n"
              u"<tr><td>譲渡所得金額</td><td>25000</td><td>26230</td></tr>\n"
              u"<tr><td>譲渡収入</td><td>30000</td><td>31230</td></tr>\n"
              u"<tr><td>譲渡費用</td><td>1000</td><td>1000</td></tr>\n"
              u"<tr><td>譲渡税額</td><td>9750</td><td>10230</td></tr>\n"
              u"<tr><td>税引後手取額</td><td>19250</td><td>20000</td></tr>\n"
              u"<tr><td>希望手取額</td><td></td><td>20000</td></tr>\n"
              u"</table>\n"));
}

TEST_F(Report, CopiesThePictureAsTheWindowShowsIt) {
  Calculate();  // the table is drawn, the graph area still blank until a paint
  ChooseFromMenu({Qt::Key_P});
  QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.size(), QSize(612, 346));
  EXPECT_EQ(copied, Client());
}

TEST_F(Report, ScreenReaderReadsTheTableAsDrawn) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(ClientWidget());
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), Q(u"計算結果"));
  EXPECT_EQ(table->tableInterface()->rowCount(), 0);
  EXPECT_EQ(table->childCount(), 0);

  Calculate();
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_EQ(cells->rowCount(), 15);
  ASSERT_EQ(cells->columnCount(), 3);
  for (int row = 0; row < 15; ++row)
    for (int column = 0; column < 3; ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->text(QAccessible::Name), Q(Rows[row][column])) << row << "," << column;
      EXPECT_EQ(cell->role(), QAccessible::Cell);
      EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
      EXPECT_EQ(cell->parent(), table);
    }
  EXPECT_EQ(cells->cellAt(15, 0), nullptr);
  EXPECT_EQ(table->text(QAccessible::Description),
            Q(u"平成4年の税制、譲渡収入 短期 30000 長期 30000、譲渡税額 短期 15895 長期 9750"));
}

TEST_F(Report, ResultsCommandTellsAScreenReader) {
  // Qt delivers accessibility events only while a bridge to assistive technology is
  // active (AT-SPI on a desktop); the offscreen platform has none.
  // The desktop's bridge becomes active once it has reached the accessibility bus; the
  // offscreen platform has none (e2e.screen_reader_on_atspi runs this case on a real one).
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    for (int i = 0; i < 300 && !QAccessible::isActive(); ++i) QTest::qWait(10);
  if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge is active on this platform";
  static QObject* changed = nullptr;  // the object of the last table update
  changed = nullptr;
  QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::TableModelChanged) changed = event->object();
  });
  Calculate();
  QAccessible::installUpdateHandler(previous);
  EXPECT_EQ(changed, ClientWidget());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ClientWidget())->tableInterface()->rowCount(), 15);
}

TEST_F(Report, PrintAndPdfGiveOnePageWithEveryFigureAsTheCliDrawsIt) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
    GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) is not installed";
  Calculate();
  SaveAs(PathOf("saved.pdf"));
  ChooseFromMenu({Qt::Key_D});
  PrintToFile(PathOf("printed.pdf"));
  // "R" is 印刷's and 令和7年の税制's: the first press moves to 印刷, Enter chooses it.
  ChooseFromMenu({Qt::Key_R, Qt::Key_Return});

  // What taxapp-cli writes for the same amounts (untitled, as the window is), and the
  // page function on its own.
  QStringList cliArguments{"--pdf", PathOf("cli.pdf")};
  for (const char* amount : Example) cliArguments << amount;
  ASSERT_EQ(QProcess::execute(TAXAPP_CLI, cliArguments), 0);
  char date[ReportDateSize];
  FormatReportDate(std::time(nullptr), date);
  TAmountTexts amounts = {};
  for (int i = 0; i < 5; ++i) std::strncpy(amounts[i], Example[i], 7);
  std::string caption = Caption();
  TResultSheet sheet = window->ResultSheet;
  ASSERT_TRUE(SavePdf(PathOf("direct.pdf").toLocal8Bit().constData(), [&](HPAGE page) {
    DrawReportPage(page, caption.c_str(), date, amounts, sheet, RulesNamed("1992"));
  }));

  for (const char* name : {"saved.pdf", "printed.pdf", "cli.pdf"}) {
    SCOPED_TRACE(name);
    QString info = Poppler("pdfinfo", {PathOf(name)});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    // The document's title is the window's caption.
    EXPECT_TRUE(info.contains("Title:           " + FromCp932(caption.c_str()) + "\n")) << info.toStdString();

    // The text as pdftotext gives it, with every run of blanks (a full-width space too) as one space.
    auto simple = [](QString text) { return text.replace(QChar(0x3000), ' ').replace(QRegularExpression("[ \\t]+"), " "); };
    QString text = simple(Poppler("pdftotext", {"-layout", PathOf(name), "-"}));
    EXPECT_TRUE(text.contains(FromCp932(caption.c_str())));
    EXPECT_TRUE(text.contains(FromCp932(date)));
    const char16_t* labels[5] = {u"総所得金額 = ", u"譲渡収入　 = ", u"取得費　　 = ", u"譲渡費用　 = ",
                                 u"希望手取額 = "};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(text.contains(simple(Q(labels[i]) + Example[i] + "\n"))) << i;
    // The 15 rows in order as one block: a row missing or out of place shows even where
    // its text repeats another row's.
    QString block;
    for (const auto& row : Rows) {
      QString line = Q(row[0]);
      for (int column = 1; column < 3; ++column)
        if (*row[column]) line += " " + Q(row[column]);
      block += simple(line) + "\n";
    }
    EXPECT_TRUE(text.contains("\n" + block)) << text.toStdString();
    // The picture, enlarged by a whole number: its 612 x 346 pixels at the same
    // resolution across and down.
    QStringList images = Poppler("pdfimages", {"-list", PathOf(name)}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3) << images.join('\n').toStdString();  // two heading lines, one image
    QStringList image = images[2].split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(image.size(), 14);
    EXPECT_EQ(image[3].toInt(), ClientWidth);   // width
    EXPECT_EQ(image[4].toInt(), ClientHeight);  // height
    EXPECT_EQ(image[12], image[13]) << "x-ppi and y-ppi";
    EXPECT_EQ(Render(PathOf(name), PathOf(name) + "-page"), Render(PathOf("direct.pdf"), PathOf("direct-page")));
  }
  // Nothing but the four files and their renderings is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 8);
}

// A loss and a tax that is a saving keep their "-" on every road out of the window:
// the clipboard's text and table, the screen reader's cells and description, the page;
// the graph draws no bar for the negative taxes.
TEST_F(Report, NegativeFiguresKeepTheirSignEverywhere) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  const char* loss[5] = {"2000", "5000", "4000", "2000", "3000"};
  for (int i = 0; i < 5; ++i) std::strncpy(window->Preconditions[i], loss[i], 7);
  Choose(Qt::Key_D, Qt::Key_W);
  SaveAs(PathOf("loss.pdf"));
  ChooseFromMenu({Qt::Key_D});
  QString text = Poppler("pdftotext", {"-layout", PathOf("loss.pdf"), "-"}).replace(QRegularExpression("[ \t]+"), " ");
  EXPECT_TRUE(text.contains(Q(u"譲渡税額 -270 -323\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(Q(u"譲渡所得金額 -2000 -3279\n"))) << text.toStdString();

  const QString taxRow = Q(u"譲渡税額\t-270\t-323\n"), gainRow = Q(u"譲渡所得金額\t-2000\t-3279\n");

  ChooseFromMenu({Qt::Key_C});
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  QString plain = QString::fromUtf8(data->data("text/plain"));
  EXPECT_TRUE(plain.contains(taxRow)) << plain.toStdString();
  EXPECT_TRUE(plain.contains(gainRow)) << plain.toStdString();
  EXPECT_TRUE(QString::fromUtf8(data->data("text/html")).contains(Q(u"<td>譲渡税額</td><td>-270</td><td>-323</td>")));

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(ClientWidget());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->tableInterface()->cellAt(5, 1)->text(QAccessible::Name), Q(u"-270"));
  EXPECT_EQ(table->tableInterface()->cellAt(9, 2)->text(QAccessible::Name), Q(u"-3279"));
  EXPECT_TRUE(table->text(QAccessible::Description).endsWith(Q(u"、譲渡収入 短期 5000 長期 5000、譲渡税額 短期 -270 長期 -780")))
      << table->text(QAccessible::Description).toStdString();


  // Above the axis (y 250) where the tax bars would stand, once a paint has drawn the
  // graph: the frame's blue.
  InvalidateWindow(window->HWindow);
  const QImage client = Client();
  EXPECT_EQ(client.pixel(360, 249), qRgb(0, 255, 0)) << "the short-term proceeds bar";
  EXPECT_EQ(client.pixel(497, 249), qRgb(0, 0, 255)) << "no short-term tax bar";
  EXPECT_EQ(client.pixel(557, 249), qRgb(0, 0, 255)) << "no long-term tax bar";
}

// The words of a PDF page with their boxes, as pdftotext finds them.
struct Word {
  QString Text;
  QRectF Box;
};
std::vector<Word> WordsOf(const QString& pdf) {
  std::vector<Word> words;
  QString html = Poppler("pdftotext", {"-bbox", pdf, "-"});
  QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto m = word.globalMatch(html); m.hasNext();) {
    auto match = m.next();
    QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
    QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
    words.push_back({match.captured(5), QRectF(from, to)});
  }
  return words;
}

// However long the file's name, the heading never runs into the date: the two share a
// line while they fit, the date takes a line of its own when they do not, and a caption
// wider than the page ends in "…". Nothing leaves the printable width.
TEST_F(Report, HeadingNeverOverprintsTheDate) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  auto wide = [](int count) { return std::u16string((std::size_t)count, u'譲'); };
  struct {
    const char* What;
    std::u16string Name;
    bool OwnLine;   // the date below the caption
    bool Shortened;  // the caption ends in "…"
  } cases[] = {
      {"a short name", u"case1", false, false},
      {"26 full-width characters", wide(26), true, false},
      {"the longest name the window holds", wide(37), true, true},
      {"a name only taxapp-cli takes", wide(120), true, true},
      {"a name that just fits", wide(30), true, false},
  };
  char date[ReportDateSize];
  FormatReportDate(std::time(nullptr), date);
  TAmountTexts amounts = {};
  for (int i = 0; i < 5; ++i) std::strncpy(amounts[i], Example[i], 7);
  const TResultSheet sheet = {};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string caption = Cp(u"事業用譲渡税額: ") + Cp(c.Name.c_str()) + ".jjy";
    const QString pdf = PathOf("heading.pdf");
    ASSERT_TRUE(SavePdf(pdf.toLocal8Bit().constData(), [&](HPAGE page) {
      DrawReportPage(page, caption.c_str(), date, amounts, sheet, RulesNamed("1992"));
    }));
    std::vector<Word> words = WordsOf(pdf);
    const QString dateText = FromCp932(date);
    auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.Text == dateText; });
    ASSERT_NE(found, words.end());
    const QRectF dateBox = found->Box;
    const Word& first = words.front();  // the caption's first word, "事業用譲渡税額:"
    EXPECT_EQ(dateBox.top() > first.Box.center().y(), c.OwnLine);
    for (const Word& w : words) {
      if (&w != &*found) {
        EXPECT_FALSE(w.Box.intersects(dateBox)) << w.Text.toStdString() << " over the date";
      }
      EXPECT_LE(w.Box.right(), 595 - 42) << w.Text.toStdString();  // within the 15 mm margin
    }
    const QString name = words.at(1).Text;  // the name and its extension, one word
    if (c.Shortened) {
      EXPECT_TRUE(name.endsWith(QChar(0x2026))) << name.toStdString();
      EXPECT_TRUE(QString::fromStdU16String(c.Name).startsWith(name.chopped(1))) << name.toStdString();
    } else {
      EXPECT_EQ(name, QString::fromStdU16String(c.Name) + ".jjy");
    }
  }
}

TEST_F(Report, PdfThatCannotBeWrittenLeavesNothingAndSays) {
  const QString full = MountSmallDisk();
  if (full.isEmpty()) GTEST_SKIP() << "cannot mount a small tmpfs (needs root): " << std::strerror(errno);
  Calculate();
  QString path = QDir(full).filePath("report.pdf");
  SaveAs(path);
  Shown shown;
  modal.ThenMessage(&shown);
  ChooseFromMenu({Qt::Key_D});
  EXPECT_EQ(shown.Caption, Cp(u"PDFに保存"));
  EXPECT_EQ(shown.Text, Bytes(path) + Cp(u" を\n作成できません."));
  EXPECT_EQ(shown.Icon, QMessageBox::Warning);
  EXPECT_EQ(shown.Buttons, QMessageBox::Ok);
  EXPECT_TRUE(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Printing to a file through the print dialog saves the file as every file is saved:
// on a full disk the old file stays as it was, nothing else is left, and the message
// names the file.
TEST_F(Report, PrintToAFileOnAFullDiskKeepsTheOldFileAndSays) {
  const QString full = MountSmallDisk();
  if (full.isEmpty()) GTEST_SKIP() << "cannot mount a small tmpfs (needs root): " << std::strerror(errno);
  const QString path = QDir(full).filePath("report.pdf");
  const QByteArray old = "%PDF-1.4 the old report\n";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
  }
  Calculate();
  PrintToFile(path);
  Shown shown;
  modal.ThenMessage(&shown);
  ChooseFromMenu({Qt::Key_R, Qt::Key_Return});
  EXPECT_EQ(shown.Caption, Cp(u"印刷"));
  EXPECT_EQ(shown.Text, Bytes(path) + Cp(u" を\n作成できません."));
  EXPECT_EQ(shown.Icon, QMessageBox::Warning);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
  EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"report.pdf"});
}

}  // namespace
}  // namespace e2e

E2E_MAIN()
