// The start of a program that only draws on surfaces (taxapp-render): Qt's GUI
// application on the offscreen platform, without the widgets.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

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
  FcConfigDestroy(config);  // the current configuration keeps a reference of its own
  return usable;
}

}  // namespace

void PlatformStartDrawing(const char* programName, TDrawingFonts fonts) {
  if (QCoreApplication::instance()) return;
  diagnosticsPrefix = programName;
  qInstallMessageHandler(ReportQtProblem);
  if (fonts == TDrawingFonts::CellFontOnly) UseOnlyTheCellFont();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  // The platform plugin is loaded; everything else drawing needs (PNG among the image
  // formats) is built into Qt: no plugin folder is searched again.
  QCoreApplication::setLibraryPaths(QStringList());
}
