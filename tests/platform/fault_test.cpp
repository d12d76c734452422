// Programmer errors stop the program with a line on stderr in every build type: a
// resource the program names but does not define, an edit control the dialog cannot hold.
#include <gtest/gtest.h>

#include <functional>

#include "platform/kit.h"
#include "platform/user.h"

namespace {

// Each row's fault runs in a child process through EXPECT_DEATH, so a stop ends only that child
// and the loop goes on. A row passes when the child dies and its stderr holds the prefix followed
// by the row's message.
TEST(ProgrammerErrors, StopWithALineOnStderr) {
  // Static, so the last row's lambda can use it without a capture.
  static char path[80] = "*.jjy";
  const struct {
    const char* Name;
    std::function<void()> Fault;
    const char* Message;
  } cases[] = {
      {"dialog template by name", [] { TDialog dialog(nullptr, "NOPE"); }, "dialog template \"NOPE\" is not among"},
      {"dialog template by number", [] { TDialog dialog(nullptr, 999); }, "dialog template 999 is not among"},
      {"menu", [] {
         TWindow window(nullptr, "");
         window.Attr.Menu = 999;
         window.Create();
       }, "menu 999 is not among"},
      {"icon", [] { LoadIcon(nullptr, "ICON_2"); }, "icon \"ICON_2\" is not among"},
      {"edit control the template lacks", [] {
         TDialog dialog(nullptr, "INPUTDATA");
         new TEdit(&dialog, 106, 8);
       }, "dialog template 2 has no edit control 106"},
      {"edit control id of a button", [] {
         TDialog dialog(nullptr, "INPUTDATA");
         // IDOK is 1, so the expected text ends in a line feed: without it a message about control
         // 106 would match too.
         new TEdit(&dialog, IDOK, 8);
       }, "dialog template 2 has no edit control 1\n"},
      {"edit control without room for the zero", [] {
         TDialog dialog(nullptr, "INPUTDATA");
         new TEdit(&dialog, 101, 0);
       }, "edit control 101 with a text length of 0"},
      {"seventeenth edit control", [] {
         TDialog dialog(nullptr, "INPUTDATA");
         // The ids cycle through 101 to 105, so a repeated id is no fault and only the count is: i
         // = 16 asks for 102 again, as the seventeenth.
         for (int i = 0; i < 17; ++i) new TEdit(&dialog, 101 + i % 5, 8);
       }, "dialog template 2: more than 16 edit controls"},
      {"file dialog without a path buffer", [] { TFileDialog dialog(nullptr, 32512, nullptr); },
       "file dialog 32512 without a path buffer"},
      {"file dialog on a template without a name edit", [] {
         TFileDialog dialog(nullptr, 1, path);
         dialog.Execute();
       }, "file dialog template 1 without its name edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DEATH(c.Fault(), std::string("taxapp: programmer error: ") + c.Message);
  }
}

// The other side of the limit: a stop here is not caught and would end the whole test program.
TEST(ProgrammerErrors, SixteenEditControlsFit) {
  TDialog dialog(nullptr, "INPUTDATA");
  for (int i = 0; i < 16; ++i) new TEdit(&dialog, 101 + i % 5, 8);
}

}  // namespace
