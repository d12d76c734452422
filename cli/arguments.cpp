#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace {

struct TOption {
  const char* Name;
  const char* Value;  // the value's name in a problem; nullptr when it takes none
  // Applies the option; returns nullptr or the problem.
  const char* (*Apply)(TArguments& arguments, const char* value);
};

// An output form excludes the others.
template <OutputForm Form>
const char* SetForm(TArguments& arguments, const char*) {
  // Table means no form chosen yet. --csv given twice passes, but a second --png is refused, since
  // it would replace the first path.
  if (arguments.Output != OutputForm::Table && (arguments.Output != Form || Form == OutputForm::Picture))
    return "--csv, --batch, --png and --pdf exclude each other";
  arguments.Output = Form;
  return nullptr;
}

// Form is one of the header's arrays, so its address identifies the picture form.
template <const char* Form>
const char* SetPicture(TArguments& arguments, const char* path) {
  arguments.PictureForm = Form;
  arguments.PicturePath = path;
  return SetForm<OutputForm::Picture>(arguments, path);
}

template <bool TArguments::*Flag>
const char* SetFlag(TArguments& arguments, const char*) {
  arguments.*Flag = true;
  return nullptr;
}

// A whole number in decimal digits only, from MinScale to MaxScale.
static_assert(MinScale == 1 && MaxScale == 8, "the problem and the help name the range");
const char* SetScale(TArguments& arguments, const char* value) {
  unsigned scale = 0;
  const char* end = value + std::strlen(value);
  // from_chars takes no sign or blank for an unsigned value. "4x" stops short of the end; an empty
  // or overflowing text leaves scale at 0, below MinScale.
  if (std::from_chars(value, end, scale).ptr != end || scale < MinScale || scale > MaxScale)
    return "--scale takes a whole number from 1 to 8";
  arguments.Scale = (int)scale;
  return nullptr;
}

// A rule set's option value or the year of a sale.
const char* SetRules(TArguments& arguments, const char* value) {
  static const std::string problem = "--rules takes " + RulesAcceptedText();
  return RulesFromValue(value, &arguments.Rules) ? nullptr : problem.c_str();
}
const std::string RulesValue = RulesOptionList() + "|YEAR";

// Their help lines are in the help text (resources/cli_texts.cpp).
const TOption Options[] = {
    {"--rules", RulesValue.c_str(), SetRules},
    {"--csv", nullptr, SetForm<OutputForm::Csv>},
    {"--header", nullptr, SetFlag<&TArguments::Header>},
    {"--batch", nullptr, SetForm<OutputForm::Batch>},
    {"--png", "FILE", SetPicture<PngForm>},
    {"--scale", "N", SetScale},
    {"--pdf", "FILE", SetPicture<PdfForm>},
    {"--version", nullptr, SetFlag<&TArguments::Version>},
    {"--help", nullptr, SetFlag<&TArguments::Help>},
    {"-h", nullptr, SetFlag<&TArguments::Help>},
};

// An option starts with "--", or with "-" and a letter; "-5" is an amount, "-" a file.
bool IsOption(const char* argument) {
  if (argument[0] != '-') return false;
  char next = argument[1];
  return next == '-' || std::isalpha((unsigned char)next);
}

}  // namespace

std::string ParseArguments(int argc, char** argv, TArguments& arguments) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // After "--" even "-h" is an operand.
    if (optionsEnded || !IsOption(a)) {
      arguments.Operands.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    // The whole argument must match, so "--scale=2" is unknown; the value is the next argument.
    const TOption* option = std::find_if(std::begin(Options), std::end(Options),
                                         [a](const TOption& o) { return std::strcmp(o.Name, a) == 0; });
    if (option == std::end(Options)) return std::string("unknown option ") + a;
    const char* value = nullptr;
    if (option->Value) {
      if (i + 1 >= argc) return std::string(a) + " needs " + option->Value;
      // Taken whatever it looks like: "--png --csv" names a file "--csv".
      value = argv[++i];
    }
    if (const char* problem = option->Apply(arguments, value)) return problem;
  }
  if (arguments.Header && arguments.Output != OutputForm::Csv) return "--header goes with --csv";
  // SetScale refuses 0, so 0 here means not given. The forms are compared by address, which works
  // because SetPicture stores PngForm itself.
  if (arguments.Scale != 0 && arguments.PictureForm != PngForm) return "--scale goes with --png";
  return std::string();
}
