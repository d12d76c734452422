// The start of a program that only draws on surfaces (taxapp-render): Qt's GUI
// application on the offscreen platform, without the widgets.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/user.h"

namespace {

const char* diagnosticsPrefix = "taxapp";

// Qt's notes (warnings about the environment, debug output) are no concern of a
// command-line tool's user; what makes drawing fail still says so, in one line.
void ReportQtProblem(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s: %s\n", diagnosticsPrefix, message.toLocal8Bit().constData());
}

}  // namespace

void PlatformStartDrawing(const char* programName) {
  if (QCoreApplication::instance()) return;
  diagnosticsPrefix = programName;
  qInstallMessageHandler(ReportQtProblem);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "taxapp";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  // The platform plugin is loaded; everything else drawing needs (PNG among the image
  // formats) is built into Qt: no plugin folder is searched again.
  QCoreApplication::setLibraryPaths(QStringList());
}
