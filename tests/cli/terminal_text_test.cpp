// The terminal's conversion through iconv maps as the window's through Qt: the
// program's own texts and the characters where Windows-31J differs from Shift-JIS.
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

#include "cli/terminal_text.h"
#include "engine/amounts.h"
#include "resources/amount_texts.h"
#include "views/result_table_layout.h"

namespace {

std::string QtToUtf8(const std::string& cp932) {
  QStringDecoder decoder("Shift_JIS");
  return QString(decoder.decode(QByteArrayView(cp932.data(), (qsizetype)cp932.size()))).toStdString();
}

bool QtToCp932(const std::string& utf8, std::string& out) {
  QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(QString::fromStdString(utf8));
  out.assign(bytes.constData(), (std::size_t)bytes.size());
  return !encoder.hasError();
}

TEST(TerminalText, ProgramTextsAsQtMapsThem) {
  std::vector<std::string> texts = {" が\n見つかりません.", " を\n作成できません.", "入力エラー",
                                    "全ての項目を入力してください", "事業用譲渡税額: [無題]"};
  for (const char* name : AmountNames) texts.push_back(name);
  for (const TTableLabel& label : TableLabels) texts.emplace_back(label.Text, (std::size_t)label.Bytes);
  // ～ － ∥ ￠ ￡ ￢, where Windows-31J parts from JIS, then NEC's and IBM's additions.
  texts.push_back("\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA");
  texts.push_back("\x87\x40\x87\x90\xED\x40\xFA\x40\xFA\x55");
  for (const std::string& cp932 : texts) {
    std::string utf8 = Cp932ToTerminal(cp932);
    EXPECT_EQ(utf8, QtToUtf8(cp932)) << utf8;
    std::string ours, qt;
    EXPECT_TRUE(TerminalToCp932(utf8, ours)) << utf8;
    ASSERT_TRUE(QtToCp932(utf8, qt));
    EXPECT_EQ(ours, qt) << utf8;
  }
}

// Characters CP932 lacks, or has only a look-alike for, are refused as Qt refuses them.
TEST(TerminalText, RefusesWhatQtRefuses) {
  for (const char8_t* text : {u8"〜", u8"−", u8"‖", u8"😀", u8"Ä", u8"12€"}) {
    std::string utf8 = reinterpret_cast<const char*>(text), ours, qt;
    EXPECT_EQ(TerminalToCp932(utf8, ours), QtToCp932(utf8, qt)) << utf8;
  }
  std::string out;
  EXPECT_FALSE(TerminalToCp932("\xFF", out)) << "not UTF-8";
  // A byte that starts no CP932 character shows as U+FFFD; the rest stays.
  EXPECT_EQ(Cp932ToTerminal("a\xA0" "b\x82"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
