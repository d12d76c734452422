// The platform's conversion of whole texts (the window's and taxapp-cli's) maps as Qt's
// codec: the program's own texts and the characters where Windows-31J differs from
// Shift-JIS.
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

#include "engine/amounts.h"
#include "platform/unicode.h"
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

TEST(Unicode, ProgramTextsAsQtMapsThem) {
  std::vector<std::string> texts = {" が\n見つかりません.", " を\n作成できません.", "入力エラー",
                                    "全ての項目を入力してください", "事業用譲渡税額: [無題]"};
  for (const char* name : AmountNames) texts.push_back(name);
  for (const TTableLabel& label : TableLabels) texts.emplace_back(label.Text, (std::size_t)label.Bytes);
  // ～ － ∥ ￠ ￡ ￢, where Windows-31J parts from JIS, then NEC's and IBM's additions.
  texts.push_back("\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA");
  texts.push_back("\x87\x40\x87\x90\xED\x40\xFA\x40\xFA\x55");
  for (const std::string& cp932 : texts) {
    std::string utf8 = Cp932ToUtf8(cp932);
    EXPECT_EQ(utf8, QtToUtf8(cp932)) << utf8;
    std::string ours, qt;
    EXPECT_TRUE(Utf8ToCp932(utf8, ours)) << utf8;
    ASSERT_TRUE(QtToCp932(utf8, qt));
    EXPECT_EQ(ours, qt) << utf8;
  }
}

// Characters CP932 lacks are refused, and left out or shown as the replacement asked
// for; JIS's look-alikes take their Windows-31J forms (Qt's Shift_JIS refuses them).
TEST(Unicode, RefusesWhatCp932LacksAndTakesJisForms) {
  for (const char8_t* text : {u8"😀", u8"Ä", u8"12€", u8"¥"}) {
    std::string utf8 = reinterpret_cast<const char*>(text), ours;
    EXPECT_FALSE(Utf8ToCp932(utf8, ours)) << utf8;
  }
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(reinterpret_cast<const char*>(u8"a〜b−"), out));
  EXPECT_EQ(out, "a\x81\x60" "b\x81\x7C");
  out.clear();
  EXPECT_FALSE(Utf8ToCp932("a\xFF" "b\xF0\x9F\x98\x80" "c", out, "?")) << "not UTF-8, then no CP932 form";
  EXPECT_EQ(out, "a?b?c");
  // A byte that starts no CP932 character shows as U+FFFD, a lead byte with its trail
  // byte as one; the rest stays.
  EXPECT_EQ(Cp932ToUtf8("a\xA0" "b\x82"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_EQ(Cp932ToUtf8("\x85\xA0" "c\x85" "d"), "\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d");
}

}  // namespace
