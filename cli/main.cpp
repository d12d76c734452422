// taxapp-cli: the transfer-tax engine on the command line. A scenario is given as the
// five amounts or as a scenario file; the results go out as the window's table, as CSV,
// as the window's picture in a PNG file or as the printed report page in a PDF file.
// The batch form computes CSV rows of amounts. The text forms load no Qt; a picture or
// a page is drawn by taxapp-render.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

// Where the C library has no such flags (Windows has no close-on-exec, no controlling
// terminal, and a text mode that O_BINARY turns off), they are none.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif
#include <algorithm>
#include <cstring>
#include <string>

#include "cli/amount_fields.h"
#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/input_encoding.h"
#include "cli/result_text.h"
#include "cli/picture_runner.h"
#include "cli/scenario_input.h"
#include "engine/result_sheet.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
#include "files/caption_name.h"
#include "platform/native_file.h"
#include "platform/unicode.h"
#include "resources/amount_texts.h"
#include "resources/cli_texts.h"
#include "taxapp_version.h"

namespace {

enum ExitCode { ExitDone = 0, ExitFileFailed = 1, ExitUsage = 2 };

const char VersionLine[] = "taxapp-cli " TAXAPP_VERSION "\n";

// A line on standard error: "taxapp-cli: " and the message (UTF-8). Written through
// the file roles, so that a console shows it whatever its code page.
void Complain(const std::string& utf8) { NativeWriteAll(STDERR_FILENO, "taxapp-cli: " + utf8 + "\n"); }
// A file that could not be read or written, and why: "taxapp-cli: PATH: reason".
int FileFailed(const char* path, const char* reason) {
  Complain(std::string(path) + ": " + reason);
  return ExitFileFailed;
}

int UsageError(const std::string& problemUtf8) {
  Complain(problemUtf8);
  NativeWriteAll(STDERR_FILENO, Cp932ToUtf8(CliUsageLine()));
  return ExitUsage;
}

int OutputFailed(int error) {
  Complain(std::string("cannot write to standard output: ") + std::strerror(error));
  return ExitFileFailed;
}

// Standard output gets everything at once, checked: a failure such as a full disk exits
// 1. A reader that has closed the pipe ends the process by SIGPIPE, as for any command
// of a pipeline.
int Emit(const std::string& utf8) { return NativeWriteAll(STDOUT_FILENO, utf8) ? ExitDone : OutputFailed(errno); }

int Batch(const TArguments& arguments) {
  if (arguments.Operands.size() > 1) return UsageError("--batch reads one file");
  const char* path = arguments.Operands.empty() ? "-" : arguments.Operands[0];
  int fd = STDIN_FILENO;
  if (std::strcmp(path, "-") != 0) {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_BINARY);
    if (fd < 0) return FileFailed(path, std::strerror(errno));
  }
  int readError = 0;
  TBatchOutcome outcome = RunBatch(
      [fd, &readError](char* buffer, long size) { return NativeReadOnce(fd, buffer, size, &readError); },
      STDOUT_FILENO, STDERR_FILENO, 0, arguments.Rules);
  if (fd != STDIN_FILENO) ::close(fd);
  if (outcome.WriteFailed) return OutputFailed(outcome.WriteError);
  if (outcome.ReadFailed) return FileFailed(path, std::strerror(readError));
  if (outcome.Utf16) return FileFailed(path, "UTF-16 is not read; save the file as UTF-8 or Shift-JIS (CP932)");
  return outcome.Refused > 0 ? ExitUsage : ExitDone;
}

// The renderer's parameter of the form: the PNG's scale, or the PDF page's caption as
// the window shows it for the scenario (untitled unless it came from a named file).
std::string PictureParameter(const TArguments& arguments) {
  if (arguments.PictureForm == PngForm) return std::to_string(arguments.Scale ? arguments.Scale : MinScale);
  bool named = arguments.Operands.size() == 1 && std::strcmp(arguments.Operands[0], "-") != 0;
  std::string name;
  if (named) {
    // A name copied from an old disk may be CP932 bytes that are not UTF-8: the window
    // names it by those bytes, its CP932 text. Otherwise a character CP932 lacks shows
    // as "?".
    std::string_view path = arguments.Operands[0];
    std::string utf8;
    if (!IsUtf8(path) && Cp932ToUtf8Prefix(path, utf8) == path.size())
      name = path;
    else
      Utf8ToCp932(path, name, "?");
  }
  return ScenarioCaption(named ? name.c_str() : nullptr) + RuleSetOf(arguments.Rules).CaptionSuffix;
}

int Picture(const TAmountTexts& texts, const TArguments& arguments) {
  int error = 0;
  auto save = [&arguments, &error](const std::string& bytes) {
    return NativeReplaceFile(arguments.PicturePath, bytes, &error);
  };
  TPictureOutcome outcome = RenderPicture(arguments.PictureForm, PictureParameter(arguments), texts, arguments.Rules, save);
  if (outcome == TPictureOutcome::Saved) return ExitDone;
  return FileFailed(arguments.PicturePath, outcome == TPictureOutcome::NotSaved
                                               ? NativeErrorText(error)
                                               : "not written: the picture could not be drawn");
}

// The results command on the five texts, then the chosen output.
int Compute(const TAmountTexts& texts, const TArguments& arguments) {
  if (arguments.Output == OutputForm::Picture) return Picture(texts, arguments);
  TSimulation result = Simulate(texts, arguments.Rules);
  TResultSheet sheet;
  FillResultSheet(sheet, result.Figures);
  std::string text;
  if (arguments.Output == OutputForm::Csv && arguments.Header) {
    AppendFigureHeader(text);
    AppendFigureRow(text, 1, texts, result.Figures);
  } else if (arguments.Output == OutputForm::Csv) {
    text = ResultCsv(sheet, result.Figures);
  } else {
    // A later year's law says so before the table; the default's table is as it always was.
    if (arguments.Rules != DefaultRules) text = Cp932ToUtf8(std::string(RuleSetOf(arguments.Rules).Heading) + "\n");
    text += Cp932ToUtf8(ResultTableText(sheet));
  }
  return Emit(text);
}

}  // namespace

int main(int argc, char** argv) {
  PlatformUtf8Arguments(argc, argv);
  TArguments arguments;
  std::string problem = ParseArguments(argc, argv, arguments);
  if (!problem.empty()) return UsageError(problem);
  if (arguments.Help) return Emit(Cp932ToUtf8(CliHelpText()));  // the English half holds a CP932 text too ([無題])
  if (arguments.Version) return Emit(VersionLine);
  if (arguments.Output == OutputForm::Batch) return Batch(arguments);
  if (arguments.Output == OutputForm::Picture) {
    if (std::string missing = PictureFormMissing(arguments.PictureForm); !missing.empty()) {
      Complain(missing);
      return ExitUsage;
    }
  }

  TAmountTexts texts = {};
  TAmountCheck check{};
  std::string given;  // the failing field's text as it came (UTF-8 or, from a file, CP932)
  bool givenCp932 = false;
  if (arguments.Operands.size() == AmountCount) {
    std::string_view fields[AmountCount];
    std::copy(arguments.Operands.begin(), arguments.Operands.end(), fields);
    check = TakeAmounts(fields, texts);
    if (check.Fault != TAmountFault::None) given = fields[check.Field];
  } else if (arguments.Operands.size() == 1) {
    if (const char* reason = ReadScenarioInput(arguments.Operands[0], texts))
      return FileFailed(arguments.Operands[0], reason);
    TAmountTexts asRead;
    std::memcpy(asRead, texts, sizeof texts);
    check = CheckFileAmounts(texts);
    if (check.Fault != TAmountFault::None) given = asRead[check.Field];
    givenCp932 = true;
  } else {
    return UsageError(arguments.Operands.empty() ? "no scenario given" : "give five amounts or one scenario file");
  }
  if (check.Fault != TAmountFault::None) {
    Complain(AmountRefusal(check, given, givenCp932));
    return ExitUsage;
  }
  return Compute(texts, arguments);
}
