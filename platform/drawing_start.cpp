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

#include "platform/cell_font_config.h"
#include "platform/user.h"

namespace {

const char* diagnosticsPrefix = "taxapp";

// Qt's notes (warnings about the environment, debug output) are no concern of a
// command-line tool's user; what makes drawing fail still says so, in one line.
void ReportQtProblem(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s: %s\n", diagnosticsPrefix, message.toLocal8Bit().constData());
}

bool HasCellFont(FcConfig* config) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Unifont-JP"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// Makes fontconfig's current configuration one of only the cell font's folders, read
// from the system's caches, before Qt's font database asks for it: the system's own
// (some eighty files of rules, parsed on every start, and the caches of every font
// folder, each font then entered into Qt's database) costs several times the drawing.
// The cell font is drawn without antialiasing or hinting, so none of those rules
// changes a pixel of it. False, with nothing changed, where the configuration made when
// the build was configured is empty or no longer finds Unifont-JP, or where the user's
// environment chooses a configuration of its own.
bool UseOnlyTheCellFont() {
  if (TAXAPP_CELL_FONT_CONFIG[0] == 0) return false;
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    if (std::getenv(variable)) return false;
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  bool usable = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(TAXAPP_CELL_FONT_CONFIG),
                                               FcFalse) &&
                FcConfigBuildFonts(config) && HasCellFont(config) && FcConfigSetCurrent(config);
  // Once current, the configuration stays for the life of the process (fontconfig
  // before 2.13.1 took no reference of its own on it).
  if (!usable) FcConfigDestroy(config);
  return usable;
}

// Qt's plugin folders hold a dozen platform plugins, each read for its metadata when the
// platform is chosen, then the platform themes. The build puts a folder "plugins" of
// only the offscreen platform (a link to Qt's own plugin) beside the drawing program:
// where it is there and the platform is offscreen, Qt searches that folder alone. Not
// where the user's environment names plugin folders of its own.
void UseOnlyTheOffscreenPlugin() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (std::strcmp(platform ? platform : "", "offscreen") != 0) return;
  if (std::getenv("QT_PLUGIN_PATH") || std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH")) return;
  char self[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  std::string folder(self, (std::size_t)length);
  folder = folder.substr(0, folder.rfind('/') + 1) + "plugins";
  if (::access((folder + "/platforms/libqoffscreen.so").c_str(), R_OK) != 0) return;  // a link to nothing
  QCoreApplication::setLibraryPaths(QStringList{QString::fromLocal8Bit(folder.c_str())});
}

}  // namespace

void PlatformStartDrawing(const char* programName, TDrawingFonts fonts) {
  if (QCoreApplication::instance()) return;
  diagnosticsPrefix = programName;
  qInstallMessageHandler(ReportQtProblem);
  if (fonts == TDrawingFonts::CellFontOnly) UseOnlyTheCellFont();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  UseOnlyTheOffscreenPlugin();
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  // The platform plugin is loaded; everything else drawing needs (PNG among the image
  // formats) is built into Qt: no plugin folder is searched again.
  QCoreApplication::setLibraryPaths(QStringList());
}
