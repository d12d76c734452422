// The caption of the main window: the file's name and extension from its path.
#include <gtest/gtest.h>

#include "files/caption_name.h"

namespace {

struct CaptionCase {
  const char* path;
  const char* name;
  const char* extension;
};

TEST(CaptionName, NameAfterLastSlashUpToLastDot) {
  const CaptionCase cases[] = {
      {"/home/user/case1.jjy", "case1", ".jjy"},
      {"/home/user/case1", "case1", ""},
      {"/home/user/CASE1.JJY", "CASE1", ".JJY"},  // the case is kept
      {"/tmp/a.b.jjy", "a.b", ".jjy"},
      {"/tmp/dir.d/name", "name", ""},              // a dot of a directory is not the name's
      {"/tmp/scenario-2024.backup", "scenario-2024", ".backup"},  // nothing is cut
      {"/tmp/.jjy", "", ".jjy"},
      {"/tmp/case.", "case", "."},
      {"case1.jjy", "case1", ".jjy"},
      {"/tmp/譲渡ソ表.jjy", "譲渡ソ表", ".jjy"},
      {"/tmp/\x8c/name.jjy", "name", ".jjy"},  // a lead byte whose next byte is "/" stands alone
#ifdef _WIN32
      // Windows' separators; the 5C trail bytes of "ソ" and "表" are none.
      {"c:\\users\\a\\case1.jjy", "case1", ".jjy"},
      {"c:case1.jjy", "case1", ".jjy"},
      {"c:\\表\\譲渡ソ表.jjy", "譲渡ソ表", ".jjy"},
#else
      {"/tmp/back\\slash.jjy", "back\\slash", ".jjy"},  // a name's own byte on Linux
#endif
  };
  for (const auto& c : cases) {
    char name[80], extension[80];
    SplitCaptionName(c.path, name, sizeof name, extension, sizeof extension);
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
  }
}

TEST(CaptionName, CaptionOfAFileOrUntitled) {
  EXPECT_EQ(ScenarioCaption(nullptr), "事業用譲渡税額: [無題]");
  EXPECT_EQ(ScenarioCaption("/tmp/譲渡ソ表.jjy"), "事業用譲渡税額: 譲渡ソ表.jjy");
  // Longer than the window keeps: nothing is cut.
  std::string path = "/tmp/" + std::string(300, 'a') + ".jjy";
  EXPECT_EQ(ScenarioCaption(path.c_str()), "事業用譲渡税額: " + std::string(300, 'a') + ".jjy");
}

}  // namespace
