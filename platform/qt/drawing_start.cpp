// The start of a program that only draws on surfaces (taxapp-render): Qt's GUI
// application on the offscreen platform, without the widgets.
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fontconfig/fontconfig.h>

#include "platform/qt/cell_font_config.h"
#include "platform/user.h"

namespace {

const char* diagnosticsPrefix = "taxapp";

// Qt's notes (warnings about the environment, debug output) are no concern of a
// command-line tool's user; what makes drawing fail still says so, in one line.
void ReportQtProblem(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s: %s\n", diagnosticsPrefix, message.toLocal8Bit().constData());
}

bool HasFamily(FcConfig* config, const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// What each kind of drawing draws with: its fonts, and a configuration of only their
// folders that the build made (cell_font_config.h), or none. The report page has none:
// the system's rules for its outline font (hinting among them) place its text, so the
// page reads the system's configuration file as the window does.
struct TFontNeeds {
  const char* Configuration;
  const char* Families[2];
};
const TFontNeeds CellFontNeeds = {TAXAPP_CELL_FONT_CONFIG, {"Unifont-JP", nullptr}};
const TFontNeeds PageFontNeeds = {"", {"Unifont-JP", "IPAGothic"}};

// The first of the fonts that config lacks, or null.
const char* MissingFamily(FcConfig* config, const TFontNeeds& needs) {
  for (const char* family : needs.Families)
    if (family && !HasFamily(config, family)) return family;
  return nullptr;
}

// Makes fontconfig's current configuration the program's own before Qt's font
// database asks for it, whatever the user's environment chooses (FONTCONFIG_FILE and
// the like would draw the picture in other fonts, or in none). For the picture, the one
// of only the cell font's folders, read from the system's caches, where it still finds
// the font: the system's own configuration (some eighty files of rules, parsed on every
// start, and the caches of every font folder, each font then entered into Qt's
// database) costs several times the drawing, and the cell font is drawn without
// antialiasing or hinting, so none of those rules changes a pixel of it. Otherwise the
// system's configuration file. False, after a line on standard error, where that lacks
// a font of the drawing: the drawing would not be the window's.
bool UseTheProgramsFonts(const TFontNeeds& needs) {
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) unsetenv(variable);
  FcConfig* config = nullptr;
  if (needs.Configuration[0] != 0 && (config = FcConfigCreate()) != nullptr) {
    bool usable = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(needs.Configuration),
                                                 FcFalse) &&
                  FcConfigBuildFonts(config) && !MissingFamily(config, needs);
    if (!usable) {
      FcConfigDestroy(config);
      config = nullptr;
    }
  }
  if (!config) config = FcInitLoadConfigAndFonts();  // the system's, the environment cleared
  const char* missing = config ? MissingFamily(config, needs) : needs.Families[0];
  if (missing) {
    std::fprintf(stderr, "%s: font \"%s\" is not installed: the drawing cannot be the window's\n",
                 diagnosticsPrefix, missing);
    if (config) FcConfigDestroy(config);
    return false;
  }
  // Once current, the configuration stays for the life of the process (fontconfig
  // before 2.13.1 took no reference of its own on it).
  return FcConfigSetCurrent(config);
}

// Always Qt's offscreen platform, whatever QT_QPA_PLATFORM says (the minimal platform
// draws no text). Qt's plugin folders hold a dozen platform plugins, each read for its
// metadata when the platform is chosen, then the platform themes. The build puts a
// folder "plugins" of only the offscreen platform (a link to Qt's own plugin) beside
// the drawing program: where it is there, Qt searches that folder alone; elsewhere
// Qt's own folders, never the environment's.
void UseTheOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* variable : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) unsetenv(variable);
  char self[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  std::string folder(self, (std::size_t)length);
  folder = folder.substr(0, folder.rfind('/') + 1) + "plugins";
  if (::access((folder + "/platforms/libqoffscreen.so").c_str(), R_OK) != 0) return;  // a link to nothing
  QCoreApplication::setLibraryPaths(QStringList{QString::fromLocal8Bit(folder.c_str())});
}

}  // namespace

// Qt's offscreen platform and the program's own font configuration, whatever the
// environment says; no widgets, no plugin search beyond the platform's own (a folder
// "plugins" of only the offscreen platform beside the program, where the build put one).
// Qt's critical messages go to standard error; its warnings are dropped.
bool PlatformStartDrawing(const char* programName, TDrawingFonts fonts) {
  if (QCoreApplication::instance()) return true;
  diagnosticsPrefix = programName;
  qInstallMessageHandler(ReportQtProblem);
  if (!UseTheProgramsFonts(fonts == TDrawingFonts::CellFontOnly ? CellFontNeeds : PageFontNeeds)) return false;
  UseTheOffscreenPlatform();
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  // The platform plugin is loaded; everything else drawing needs (PNG among the image
  // formats) is built into Qt: no plugin folder is searched again.
  QCoreApplication::setLibraryPaths(QStringList());
  return true;
}
