// The CP932 converter at the Qt boundary: ASCII is itself, the Windows-31J table both
// ways, the JIS forms of input methods onto their Windows-31J bytes, and invalid bytes
// as U+FFFD.
#include <gtest/gtest.h>

#include <QString>

#include "platform/qt/testing.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
QString U(const char16_t* text) { return QString::fromUtf16(text); }

TEST(Cp932, AsciiIsItselfBothWays) {
  for (int b = 0; b < 0x80; ++b) {
    const char byte = (char)b;
    QString decoded = FromCp932(&byte, 1);
    ASSERT_EQ(decoded.size(), 1) << b;
    EXPECT_EQ(decoded.at(0).unicode(), b) << b;
    bool ok = false;
    EXPECT_EQ(ToCp932(QString(QChar(b)), &ok), QByteArray(1, byte)) << b;
    EXPECT_TRUE(ok) << b;
  }
}

TEST(Cp932, CharactersOfTheWindows31JTable) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  } cases[] = {
      {"8160", u"～"}, {"817c", u"－"}, {"8161", u"∥"}, {"8191", u"￠"}, {"8192", u"￡"},
      {"81ca", u"￢"}, {"815c", u"―"}, {"5c", u"\\"}, {"7e", u"~"},
      {"a1", u"｡"}, {"df", u"ﾟ"}, {"955c", u"表"}, {"835c", u"ソ"},
      {"8740", u"①"}, {"8754", u"Ⅰ"}, {"875f", u"㍉"},  // NEC row 13
      {"fa40", u"ⅰ"}, {"fa5c", u"纊"}, {"fc4b", u"黑"},  // IBM extensions
      {"f040", u"\uE000"},                             // user-defined area
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromCp932(Hex(c.bytes).constData()), U(c.text)) << c.bytes;
    bool ok = false;
    EXPECT_EQ(ToCp932(U(c.text), &ok).toHex(), QByteArray(c.bytes)) << c.bytes;
    EXPECT_TRUE(ok) << c.bytes;
  }
  // NEC-selected IBM extensions decode; their characters encode to the IBM bytes.
  EXPECT_EQ(FromCp932(Hex("ed40").constData()), U(u"纊"));
  EXPECT_EQ(FromCp932(Hex("eefc").constData()), U(u"＂"));
}

TEST(Cp932, JisFormsEncodeAsTheirWindows31JCounterparts) {
  struct Case {
    const char16_t* jis;
    const char* bytes;
  } cases[] = {
      {u"〜", "8160"}, {u"−", "817c"}, {u"‖", "8161"}, {u"¢", "8191"},
      {u"£", "8192"},  {u"¬", "81ca"}, {u"—", "815c"},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(ToCp932(U(c.jis), &ok).toHex(), QByteArray(c.bytes)) << c.bytes;
    EXPECT_TRUE(ok) << c.bytes;
  }
}

TEST(Cp932, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  } cases[] = {
      {"80", u"\uFFFD"}, {"a0", u"\uFFFD"}, {"fd", u"\uFFFD"}, {"fe", u"\uFFFD"}, {"ff", u"\uFFFD"},
      {"3181", u"1\uFFFD"},        // a lead byte at the end
      {"812041", u"\uFFFD A"},     // a lead byte before a byte that cannot follow it
      {"854031", u"\uFFFD@1"},     // no character: the ASCII second byte stays
      {"859f31", u"\uFFFD1"},      // no character: both bytes go
      {"1a1c7f", u"\x1a\x1c\x7f"}, // control bytes are themselves
  };
  for (const auto& c : cases) EXPECT_EQ(FromCp932(Hex(c.bytes).constData()), U(c.text)) << c.bytes;
}

TEST(Cp932, CharactersWithoutAFormAreRefusedAndLeftOut) {
  // ¥ and ‾ have only best fits onto ASCII; a tag character would vanish; U+FFFD stands
  // for bytes that were never CP932.
  for (const char16_t* text : {u"a¥b", u"a‾b", u"a\U000E0001b", u"a한b", u"a\uFFFDb", u"a😀b"}) {
    bool ok = true;
    EXPECT_EQ(ToCp932(U(text), &ok), QByteArray("ab")) << QString::fromUtf16(text).toStdString();
    EXPECT_FALSE(ok);
  }
}

}  // namespace
