// taxapp-render: draws the picture forms of taxapp-cli with the window's own drawing
// code on Qt's offscreen platform. taxapp-cli runs it (see cli/picture_runner.h); it
// is a program of its own so that only a picture loads Qt.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "cli/arguments.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
#include "platform/native_file.h"
#include "platform/print.h"
#include "platform/user.h"
#include "views/picture.h"
#include "views/report_page.h"

namespace {

struct TRenderJob {
  const char* Parameter;  // the form's own: see picture_runner.h
  TRules Rules;
  TAmountTexts Texts;
  TResultSheet Sheet;
};

// The client picture, each pixel a square of the scale given.
bool EncodePng(const TRenderJob& job, std::string& bytes) {
  char* end = nullptr;
  long scale = std::strtol(job.Parameter, &end, 10);
  if (*job.Parameter == 0 || *end != 0 || scale < MinScale || scale > MaxScale) {
    std::fprintf(stderr, "taxapp-render: scale \"%s\" is not from %d to %d\n", job.Parameter, MinScale, MaxScale);
    return false;
  }
  return EncodeClientPicture(job.Sheet, (int)scale, bytes);
}

// The report page as print draws it, with the caption given and today's date.
bool EncodePdf(const TRenderJob& job, std::string& bytes) {
  char date[ReportDateSize];
  FormatReportDate(std::time(nullptr), date);
  return PagePdf(
      [&job, &date](HPAGE page) { DrawReportPage(page, job.Parameter, date, job.Texts, job.Sheet, job.Rules); },
      bytes, job.Parameter);
}

struct TPictureForm {
  const char* Name;
  bool (*Encode)(const TRenderJob& job, std::string& bytes);
  TDrawingFonts Fonts;
};

// The renderer's forms by the names taxapp-cli passes. The picture draws only cells; the
// report page's text is in IPA Gothic.
const TPictureForm Forms[] = {
    {PngForm, EncodePng, TDrawingFonts::CellFontOnly},
    {PdfForm, EncodePdf, TDrawingFonts::CellAndPageFonts},
};

}  // namespace

int main(int argc, char** argv) {
  const TPictureForm* form = nullptr;
  for (const TPictureForm& f : Forms)
    if (argc == 4 + AmountCount && std::strcmp(argv[1], f.Name) == 0) form = &f;
  TRules rules = DefaultRules;
  if (!form || !RulesFromOption(argv[2], &rules)) {
    std::fprintf(stderr, "taxapp-render: usage: taxapp-render png|pdf %s PARAMETER TEXT1 ... TEXT5 (run by taxapp-cli)\n",
                 RulesOptionList().c_str());
    return 2;
  }
  TRenderJob job = {argv[3], rules, {}, {}};
  for (int i = 0; i < AmountCount; ++i) {
    const char* text = argv[4 + i];
    if (std::strlen(text) >= AmountTextSize) {
      std::fprintf(stderr, "taxapp-render: amount text %d is longer than 7 bytes\n", i + 1);
      return 2;
    }
    std::strcpy(job.Texts[i], text);
  }
  TSimulation result = Simulate(job.Texts, job.Rules);
  FillResultSheet(job.Sheet, result.Figures);
  // A picture that could not be the window's is no picture.
  if (!PlatformStartDrawing("taxapp-render", form->Fonts)) _exit(1);
  std::string bytes;
  int status = 0;
  if (!form->Encode(job, bytes)) {
    std::fprintf(stderr, "taxapp-render: the %s cannot be made\n", form->Name);
    status = 1;
  } else if (!NativeWriteAll(STDOUT_FILENO, std::to_string(bytes.size()) + "\n" + bytes) || ::close(STDOUT_FILENO) != 0) {
    status = 1;
  }
  // Ends without the teardown of Qt's and fontconfig's objects: nothing of theirs is
  // still to be written (standard error is unbuffered, the bytes went out through
  // write), and taxapp-cli waits for this exit.
  _exit(status);
}
