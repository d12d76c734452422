#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace {

struct TOption {
  const char* Name;
  const char* ValueJa;  // the value's name in the help; nullptr when it takes none
  const char* ValueEn;
  const char* HelpJa;
  const char* HelpEn;
  // Applies the option; returns nullptr or the problem.
  const char* (*Apply)(TArguments& arguments, const char* value);
};

// An output form excludes the others.
template <OutputForm Form>
const char* SetForm(TArguments& arguments, const char*) {
  if (arguments.Output != OutputForm::Table && (arguments.Output != Form || Form == OutputForm::Picture))
    return "--csv, --batch, --png and --pdf exclude each other";
  arguments.Output = Form;
  return nullptr;
}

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
  if (std::from_chars(value, end, scale).ptr != end || scale < MinScale || scale > MaxScale)
    return "--scale takes a whole number from 1 to 8";
  arguments.Scale = (int)scale;
  return nullptr;
}

const char* SetRules(TArguments& arguments, const char* value) {
  return RulesFromOption(value, &arguments.Rules) ? nullptr : "--rules takes 2025 or 1992";
}

const TOption Options[] = {
    {"--rules", "2025|1992", "2025|1992",
     "2025: 令和7年の税制 (2025年と2026年の譲渡)、1992: 平成4年の税制 (既定)",
     "2025: today's law (sales in 2025 and 2026); 1992: the rules of 1992 (the default)", SetRules},
    {"--csv", nullptr, nullptr, "表の代わりに slot,text,figure の CSV を出力します",
     "print slot,text,figure as CSV instead of the table", SetForm<OutputForm::Csv>},
    {"--header", nullptr, nullptr, "--csv で、--batch と同じ列名の見出しと 1 行を出力します",
     "with --csv: the batch form's column names and one row instead", SetFlag<&TArguments::Header>},
    {"--batch", nullptr, nullptr,
     "CSV の各行の 5 つの金額を計算して CSV で出力します (ファイルなし・- は標準入力)",
     "compute each CSV row of five amounts (from FILE, or standard input when absent or -)",
     SetForm<OutputForm::Batch>},
    {"--png", "ファイル", "FILE", "表とグラフの画面を PNG ファイルに書き出します",
     "write the window's picture (table and graph) to a PNG file", SetPicture<PngForm>},
    {"--scale", "N", "N", "--png で、画面を N 倍 (1 から 8) に拡大します (ぼかしなし)",
     "with --png: enlarge the picture N times (1 to 8), without smoothing", SetScale},
    {"--pdf", "ファイル", "FILE", "印刷と同じ報告のページを A4 の PDF ファイルに書き出します",
     "write the printed report page to an A4 PDF file", SetPicture<PdfForm>},
    {"--version", nullptr, nullptr, "版を表示します", "show the version", SetFlag<&TArguments::Version>},
    {"--help", nullptr, nullptr, "この説明を表示します", "show this help", SetFlag<&TArguments::Help>},
    {"-h", nullptr, nullptr, "--help と同じです", "the same as --help", SetFlag<&TArguments::Help>},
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
    if (optionsEnded || !IsOption(a)) {
      arguments.Operands.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    const TOption* option = std::find_if(std::begin(Options), std::end(Options),
                                         [a](const TOption& o) { return std::strcmp(o.Name, a) == 0; });
    if (option == std::end(Options)) return std::string("unknown option ") + a;
    const char* value = nullptr;
    if (option->ValueEn) {
      if (i + 1 >= argc) return std::string(a) + " needs " + option->ValueEn;
      value = argv[++i];
    }
    if (const char* problem = option->Apply(arguments, value)) return problem;
  }
  if (arguments.Header && arguments.Output != OutputForm::Csv) return "--header goes with --csv";
  if (arguments.Scale != 0 && arguments.PictureForm != PngForm) return "--scale goes with --png";
  return std::string();
}

std::string OptionHelp(bool japanese) {
  // CP932 takes one byte per column of a terminal: byte counts align the columns.
  auto head = [japanese](const TOption& o) {
    const char* value = japanese ? o.ValueJa : o.ValueEn;
    return std::string(o.Name) + (value ? std::string(" ") + value : std::string());
  };
  std::size_t width = 0;
  for (const TOption& o : Options) width = std::max(width, head(o).size());
  std::string text;
  for (const TOption& o : Options) {
    std::string h = head(o);
    text += "  " + h + std::string(width + 2 - h.size(), ' ') + (japanese ? o.HelpJa : o.HelpEn) + "\n";
  }
  return text;
}
