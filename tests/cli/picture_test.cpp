// taxapp-cli's files of the window's drawing: the picture enlarged without smoothing,
// and the report page as a PDF, read back with poppler's own tools.
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <cstring>
#include <ctime>

#include "cli_run.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
#include "platform/user.h"
#include "views/picture.h"

// This process draws the window's picture itself: fontconfig keeps a cache allocation
// until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using CliPicture = CliTest;

bool Installed(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0; }

// A user's environment that would draw the picture in no font, or in boxes.
const char HostileEnvironment[] =
    "QT_QPA_PLATFORM=minimal QT_PLUGIN_PATH=/nonexistent FONTCONFIG_FILE=/nonexistent FONTCONFIG_PATH=/nonexistent";

QImage Picture(const std::string& png) {
  return QImage::fromData(QByteArrayView(png.data(), (qsizetype)png.size()), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Every N x N block of the enlarged picture is one colour, the colour of its pixel in
// the picture at scale 1.
TEST_F(CliPicture, ScaleEnlargesEachPixelToASquare) {
  auto draw = [this](std::vector<std::string> options) {
    std::vector<std::string> arguments = {"--png", (dir_ / "p.png").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
    TRun r = Run(arguments);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return Picture(ReadAll(dir_ / "p.png"));
  };
  const QImage one = draw({});
  ASSERT_EQ(one.size(), QSize(612, 346));
  EXPECT_EQ(draw({"--scale", "1"}), one);
  struct Case {
    const char* Scale;
    QSize Size;
  } cases[] = {{"3", QSize(1836, 1038)}, {"8", QSize(4896, 2768)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scale);
    const QImage big = draw({"--scale", c.Scale});
    ASSERT_EQ(big.size(), c.Size);
    const int n = std::atoi(c.Scale);
    int wrong = 0;
    for (int y = 0; y < big.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(big.constScanLine(y));
      const QRgb* source = reinterpret_cast<const QRgb*>(one.constScanLine(y / n));
      for (int x = 0; x < big.width(); ++x) wrong += row[x] != source[x / n];
    }
    EXPECT_EQ(wrong, 0) << "pixels not of their square's colour";
  }
}

// taxapp-cli's picture is the window's, pixel for pixel: the renderer reads only the cell
// font, and this process draws the client area as the window does, on the system's whole
// font configuration.
TEST_F(CliPicture, PngIsTheWindowsClientArea) {
  PlatformStart();
  const std::vector<std::string> scenarios[] = {
      FirstExample,
      {"0", "0", "0", "0", "0"},
      {"9999999", "9999999", "9999999", "9999999", "9999999"},
      {"3000", "100000", "5000", "2000", "30000"},
  };
  for (TRules rules : {RulesNamed("1992"), RulesNamed("2025"), RulesNamed("2027")}) {
    for (const std::vector<std::string>& amounts : scenarios) {
      SCOPED_TRACE(std::string(RuleSetOf(rules).Option) + " " + amounts[0] + " " + amounts[1]);
      TAmountTexts texts{};
      for (int i = 0; i < AmountCount; ++i) std::strcpy(texts[i], amounts[i].c_str());
      TResultSheet sheet{};
      FillResultSheet(sheet, Simulate(texts, rules).Figures);
      std::string window;
      ASSERT_TRUE(EncodeClientPicture(sheet, 1, window));

      std::vector<std::string> arguments = {"--rules", RuleSetOf(rules).Option, "--png", (dir_ / "p.png").string()};
      arguments.insert(arguments.end(), amounts.begin(), amounts.end());
      // The same picture whatever the user's environment asks of the platform and fonts.
      for (const char* environment : {"", HostileEnvironment}) {
        SCOPED_TRACE(environment);
        TRun r = Run(arguments, {.Environment = environment});
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, "");
        const QImage cli = Picture(ReadAll(dir_ / "p.png"));
        ASSERT_EQ(cli.size(), QSize(ClientWidth, ClientHeight));
        EXPECT_TRUE(cli == Picture(window)) << "the picture differs from the window's";
      }
    }
  }
}

// Where a font of the drawing is not installed (here: the system's font folder hidden
// under an empty tmpfs in a mount namespace of the run's own), nothing is written:
// exit 1 and the reason, the old file kept.
TEST_F(CliPicture, MissingFontIsAnError) {
  if (::geteuid() != 0 || !Installed("unshare")) GTEST_SKIP() << "hiding the fonts needs root and unshare";
  // A chroot whose root is no mount point has no mount namespace of its own to give.
  const fs::path why = dir_ / "unshare.err";
  if (std::system(("unshare --mount --propagation private true 2>" + Quote(why.string())).c_str()) != 0)
    GTEST_SKIP() << "no mount namespace here: " << ReadAll(why);
  const std::string hidden =
      "unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /usr/share/fonts && exec \"$0\" \"$@\"'";
  for (const char* form : {"--png", "--pdf"}) {
    SCOPED_TRACE(form);
    const fs::path file = dir_ / "old";
    std::ofstream(file, std::ios::binary) << "the old file";
    std::vector<std::string> arguments = {form, file.string()};
    arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
    TRun r = Run(arguments, {.Before = hidden});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "taxapp-cli: taxapp-render: font \"Unifont-JP\" is not installed: the drawing cannot be the "
                     "window's\ntaxapp-cli: " + file.string() + ": not written: the picture could not be drawn\n");
    EXPECT_EQ(ReadAll(file), "the old file");
  }
}

// What a poppler tool prints on standard output for a PDF file.
QString Poppler(const std::string& command, const fs::path& pdf, const std::string& after = "") {
  fs::path out = pdf.string() + ".txt";
  std::string line = command + " '" + pdf.string() + "'" + after + " > '" + out.string() + "'";
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  return QString::fromStdString(ReadAll(out));
}

// Every run of blanks (a full-width space too) as one space, none at a line's start.
QString Simple(QString text) {
  return text.replace(QChar(0x3000), ' ')
      .replace(QRegularExpression("[ \\t]+"), " ")
      .replace(QRegularExpression("(^|\\n) "), "\\1");
}

QString Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return QString::fromUtf8(u8"%1年%2月%3日").arg(local.tm_year + 1900).arg(local.tm_mon + 1).arg(local.tm_mday);
}

// The report page, heading with the window's caption for the scenario: its file's name
// and extension, or untitled for amounts and standard input.
TEST_F(CliPicture, PdfIsOneA4PageWithEveryFigure) {
  if (!Installed("pdfinfo") || !Installed("pdftotext"))
    GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
  std::ofstream(dir_ / U8(u8"売却案.jjy"), std::ios::binary) << "5000\n30000\n3000\n1000\n20000\n";
  struct Case {
    std::vector<std::string> Scenario;
    std::optional<std::string> Input;
    const char8_t* Caption;
    const char* Environment;  // the page too is drawn as the window draws it, whatever it asks
  } cases[] = {
      {FirstExample, {}, u8"事業用譲渡税額: [無題]", ""},
      {{(dir_ / U8(u8"売却案.jjy")).string()}, {}, u8"事業用譲渡税額: 売却案.jjy", HostileEnvironment},
      {{"-"}, "5000 30000 3000 1000 20000\n", u8"事業用譲渡税額: [無題]", ""},
  };
  const fs::path pdf = dir_ / "report.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scenario[0] + c.Environment);
    std::vector<std::string> arguments = c.Scenario;
    arguments.insert(arguments.begin(), {"--pdf", pdf.string()});
    TRun r = Run(arguments, {.Input = c.Input, .Environment = c.Environment});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "");

    QString info = Poppler("pdfinfo", pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();

    QString text = Simple(Poppler("pdftotext -layout", pdf, " -") + "\n");
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Caption) + " " + Today() + "\n")) << text.toStdString();
    const char8_t* amounts[] = {u8"総所得金額 = 5000\n", u8"譲渡収入 = 30000\n", u8"取得費 = 3000\n",
                                u8"譲渡費用 = 1000\n", u8"希望手取額 = 20000\n"};
    for (const char8_t* amount : amounts) EXPECT_TRUE(text.contains(QString::fromUtf8(amount))) << U8(amount);
    // The 15 rows of the table with their 22 texts, as taxapp-cli prints the table.
    for (const QString& line : Simple(QString::fromUtf8(FirstExampleTable)).split('\n', Qt::SkipEmptyParts))
      EXPECT_TRUE(text.contains("\n" + line + "\n")) << line.toStdString();
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 6)  // std*, the files
      << "a temporary file was left";
}

// The page's text as extractors read it: every space a space (Qt's ToUnicode map once
// named the space glyph U+0009, which poppler's layout hid and pdfminer showed), the
// document's title the caption, and a scenario file whose name is CP932 bytes (copied
// from an old disk) named as the window names it.
TEST_F(CliPicture, PdfTextHasItsSpacesAndTheCaptionAsTitle) {
  if (!Installed("pdfinfo") || !Installed("pdftotext"))
    GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
  const fs::path scenario = dir_ / "\x82\xa0\x82\xa2.jjy";  // "あい.jjy" in CP932
  std::ofstream(scenario, std::ios::binary) << "5000\n30000\n3000\n1000\n20000\n";
  const fs::path pdf = dir_ / "report.pdf";
  TRun r = Run({"--pdf", pdf.string(), scenario.string()});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const QString caption = QString::fromUtf8(u8"事業用譲渡税額: あい.jjy");

  QString info = Poppler("pdfinfo", pdf);
  EXPECT_TRUE(info.contains("Title:           " + caption + "\n")) << info.toStdString();
  QString raw = Poppler("pdftotext -raw", pdf, " -");
  EXPECT_TRUE(raw.startsWith(caption + " " + Today() + "\n")) << raw.toStdString();
  EXPECT_TRUE(raw.contains(QString::fromUtf8(u8"\n総所得金額 = 5000\n"))) << raw.toStdString();
  EXPECT_FALSE(raw.contains('\t')) << raw.toStdString();

  // pdfminer follows the ToUnicode map glyph by glyph.
  if (!Installed("pdf2txt")) GTEST_SKIP() << "pdfminer (pdf2txt, python3-pdfminer) is not installed";
  QString mined = Poppler("pdf2txt", pdf);
  EXPECT_TRUE(mined.startsWith(caption + "\n")) << mined.toStdString();
  EXPECT_TRUE(mined.contains(QString::fromUtf8(u8"\n総所得金額 = 5000\n"))) << mined.toStdString();
  EXPECT_TRUE(mined.contains(QString::fromUtf8(u8"\n譲渡収入\u3000 = 30000\n"))) << mined.toStdString();
  EXPECT_FALSE(mined.contains('\t')) << mined.toStdString();
}

// Under a later law the page says so: the caption as the window shows it then, the rule
// set with the sales it covers, and a line of what it leaves out.
TEST_F(CliPicture, PdfUnderTodaysLawNamesTheRuleSet) {
  if (!Installed("pdftotext")) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  const fs::path pdf = dir_ / "report.pdf";
  std::vector<std::string> arguments = {"--rules", "2025", "--pdf", pdf.string()};
  arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
  TRun r = Run(arguments);
  ASSERT_EQ(r.Status, 0) << r.Err;
  QString text = Simple(Poppler("pdftotext -layout", pdf, " -") + "\n");
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"事業用譲渡税額: [無題]（令和7年の税制） ") + Today() + "\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n令和7年の税制（2025年1月1日から2026年12月31日の譲渡）\n")));
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n計算に含まないもの：特別控除（収用等の5,000万円など）、")));
  // The figures are today's: short-term tax 10,303,800 yen.
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n譲渡税額 10304 ")));

  // Under the law from 2027, named by a year of sale: its caption, its heading, its line.
  arguments[1] = "2031";
  ASSERT_EQ(Run(arguments).Status, 0);
  text = Simple(Poppler("pdftotext -layout", pdf, " -") + "\n");
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"事業用譲渡税額: [無題]（令和9年の税制） ") + Today() + "\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n令和9年の税制（2027年1月1日以後の譲渡）\n")));
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n計算に含まないもの：特別控除（収用等の5,000万円など）、")));

  // Under the rules of 1992 the page names them, and nothing is left out.
  arguments[1] = "1992";
  ASSERT_EQ(Run(arguments).Status, 0);
  text = Simple(Poppler("pdftotext -layout", pdf, " -") + "\n");
  EXPECT_TRUE(text.contains(QString::fromUtf8(u8"\n平成4年の税制\n"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QString::fromUtf8(u8"計算に含まないもの")));
}

}  // namespace
