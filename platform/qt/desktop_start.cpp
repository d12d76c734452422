// The start of the desktop program's Qt application: the display, the scale rule and the
// translations of Qt's own dialogs.
#include "platform/qt/desktop_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QLibraryInfo>
#include <QList>
#include <QString>
#include <QTranslator>
#include <cstdio>

namespace {

const char NoDisplay[] = "taxapp: ディスプレイを開けません (DISPLAY / WAYLAND_DISPLAY)\n";

// Qt's notes while the platform starts, held back: where the start fails they are Qt's
// account of the same failure (each plugin it tried, in English) and the program's one
// line replaces them; where it succeeds they go out as they came.
struct THeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
QList<THeldMessage>* held = nullptr;

// Qt ends the process with a fatal message (SIGABRT) when no platform plugin starts,
// which on a desktop system means that no display answered.
void HoldPlatformMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(NoDisplay, stderr);
    std::fflush(stderr);
    ::_exit(1);  // inside Qt's half-made application: no destructors
  }
  held->append({type, QByteArray(context.category ? context.category : ""), text});
}

// Qt's own dialogs (printing, the file dialog) in Japanese, whatever the user's locale.
void LoadQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;  // a development system without them: Qt's English
}

}  // namespace

namespace {

int* keptArgc = nullptr;
char** keptArgv = nullptr;
const char* keptDesktopId = nullptr;
std::unique_ptr<QApplication> desktopProgram;

}  // namespace

void KeepDesktopArguments(int& argc, char** argv, const char* desktopId) {
  keptArgc = &argc;
  keptArgv = argv;
  keptDesktopId = desktopId;
}

void StartDesktopProgram() {
  if (!keptArgc || QCoreApplication::instance()) return;
  desktopProgram = StartDesktopApplication(*keptArgc, keptArgv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(keptDesktopId));
}

void EndDesktopProgram() { desktopProgram.reset(); }

void ProgramArguments(int& argc, char**& argv) {
  static char name[] = "taxapp";
  static char* alone[] = {name, nullptr};
  argc = keptArgc ? *keptArgc : 1;
  argv = keptArgc ? keptArgv : alone;
}

std::unique_ptr<QApplication> StartDesktopApplication(int& argc, char** argv) {
  // Whole-number scales only, so the client picture is always an exact enlargement.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QList<THeldMessage> messages;
  held = &messages;
  QtMessageHandler previous = qInstallMessageHandler(HoldPlatformMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  held = nullptr;
  for (const THeldMessage& m : messages) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.Category.isEmpty() ? nullptr : m.Category.constData());
    qt_message_output(m.Type, context, m.Text);
  }
  LoadQtTranslations(*app);
  return app;
}
