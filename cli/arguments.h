// taxapp-cli's command line: a table of options and the operands. Adding an option is
// adding an entry to the table in arguments.cpp and its lines to the help.
#pragma once
#include <string>
#include <vector>

#include "engine/rule_set.h"

enum class OutputForm { Table, Csv, Batch, Picture };

// The picture forms drawn by taxapp-render, by its names of them (one address each).
inline constexpr char PngForm[] = "png";
inline constexpr char PdfForm[] = "pdf";

// Enlargements of the PNG picture, each pixel a Scale x Scale square.
constexpr int MinScale = 1, MaxScale = 8;

struct TArguments {
  bool Help = false;
  bool Version = false;
  bool Header = false;                 // --csv with the batch form's column names
  OutputForm Output = OutputForm::Table;
  const char* PictureForm = nullptr;   // the renderer's name of the picture form
  const char* PicturePath = nullptr;   // UTF-8, as given
  int Scale = 0;                       // --scale, or 0 when not given
  TRules Rules = DefaultRules;         // --rules: a rule set's value or a year of sale
  std::vector<const char*> Operands;   // UTF-8, as given
};

// Returns an empty string or the problem (UTF-8).
std::string ParseArguments(int argc, char** argv, TArguments& arguments);
