// taxapp-cli's command line: a table of options, each with its help lines, and the
// operands. Adding an option is adding an entry to the table in arguments.cpp.
#pragma once
#include <string>
#include <vector>

enum class OutputForm { Table, Csv, Batch, Picture };

struct TArguments {
  bool Help = false;
  bool Header = false;                 // --csv with the batch form's column names
  OutputForm Output = OutputForm::Table;
  const char* PictureForm = nullptr;   // the renderer's name of the picture form
  const char* PicturePath = nullptr;   // UTF-8, as given
  std::vector<const char*> Operands;   // UTF-8, as given
};

// Returns an empty string or the problem (UTF-8).
std::string ParseArguments(int argc, char** argv, TArguments& arguments);

// The options' help lines in Japanese (CP932) or in English, each ended by "\n".
std::string OptionHelp(bool japanese);
