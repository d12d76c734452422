// The platform's start: the options of the executable, the Qt application, then the
// program's entry function.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/qt/desktop_start.h"
#include "platform/user.h"
#include "taxapp_version.h"

namespace {

const char Usage[] = "使い方 / usage: taxapp [--rules 2025|1992] [FILE] | --version | --help\n";
const char Help[] =
    "使い方: taxapp [--rules 2025|1992] [ファイル]\n"
    "事業用資産の譲渡税額を計算するデスクトッププログラムです。ファイル (.jjy) を\n"
    "指定すると、起動時にそのシナリオを開きます。\n"
    "\n"
    "Usage: taxapp [--rules 2025|1992] [FILE]\n"
    "The transfer tax of a business property sale in Japan, as a desktop program.\n"
    "Given a scenario file (.jjy), it opens that scenario at start.\n"
    "\n"
    "  --rules 2025  today's law (sales in 2025 and 2026) for this run, not kept\n"
    "  --rules 1992  the rules of 1992 (the default) for this run, not kept\n"
    "  --version     print the version and exit\n"
    "  -h, --help    print this help and exit\n";

// Writes a text and reports whether all of it reached the stream.
bool Write(std::FILE* stream, const char* text) {
  return std::fputs(text, stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's command line: its one option with a value, then one file argument at
  // most in the file system's encoding, as "[--rules VALUE] [--] [FILE]" (the program
  // checks the value). "--" ends the options.
  const char* file = nullptr;
  const char* rules = nullptr;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsEnded && std::strcmp(a, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && std::strcmp(a, "--rules") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "taxapp: --rules needs a value\n");
        Write(stderr, Usage);
        return 2;
      }
      rules = argv[++i];
    } else if (!optionsEnded && std::strcmp(a, "--version") == 0) {
      return Write(stdout, "taxapp " TAXAPP_VERSION "\n") ? 0 : 1;
    } else if (!optionsEnded && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
      return Write(stdout, Help) ? 0 : 1;
    } else if ((!optionsEnded && a[0] == '-' && a[1] != 0) || file) {
      std::fprintf(stderr, "taxapp: %s: %s\n", file ? "more than one file" : "unknown option", a);
      Write(stderr, Usage);
      return 2;
    } else {
      file = a;
    }
  }

  std::unique_ptr<QApplication> app = StartDesktopApplication(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(TaxAppDesktopId));
  std::string commandLine;
  if (rules) commandLine = std::string("--rules ") + rules + (file ? " " : "");
  if (file && (rules || file[0] == '-')) commandLine += "-- ";
  if (file) commandLine += file;
  return WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWNORMAL);
}
