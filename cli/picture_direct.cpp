// The picture forms on Windows: drawn in taxapp-cli itself on a surface of the real GDI
// and encoded by the Windows Imaging Component, with no second program, since no
// window-system library has to be loaded for it. A PDF has no writer here.
#include <cstdlib>
#include <cstring>

#include "cli/arguments.h"
#include "cli/picture_runner.h"
#include "engine/simulation.h"
#include "platform/user.h"
#include "views/picture.h"

std::string PictureFormMissing(const char* form) {
  if (std::strcmp(form, PngForm) == 0) return std::string();
  return std::string("--") + form + " is not available on Windows; print to Microsoft Print to PDF from the window";
}

TPictureOutcome RenderPicture(const char* form, const std::string& parameter, const TAmountTexts& texts, TRules rules,
                              const std::function<bool(const std::string& bytes)>& save) {
  if (!PictureFormMissing(form).empty()) return TPictureOutcome::NotDrawn;
  int scale = std::atoi(parameter.c_str());
  if (scale < MinScale || scale > MaxScale) return TPictureOutcome::NotDrawn;
  TSimulation result = Simulate(texts, rules);
  TResultSheet sheet;
  FillResultSheet(sheet, result.Figures);
  // A picture that could not be the window's is no picture.
  if (!PlatformStartDrawing("taxapp-cli", TDrawingFonts::CellFontOnly)) return TPictureOutcome::NotDrawn;
  std::string bytes;
  if (!EncodeClientPicture(sheet, scale, bytes)) return TPictureOutcome::NotDrawn;
  return save(bytes) ? TPictureOutcome::Saved : TPictureOutcome::NotSaved;
}
