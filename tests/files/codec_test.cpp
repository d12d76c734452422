// The scenario file's bytes: what is written and how files are read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/scenario_codec.h"

namespace {

// Holds five texts in the fixed-size form the codec takes, and its constructor lets the case
// tables below give them as plain brace lists.
struct Texts {
  TAmountTexts t = {};
  Texts(const char* a, const char* b, const char* c, const char* d, const char* e) {
    // The five entries must match AmountCount: a smaller count would not compile, a larger one
    // would leave null pointers for strncpy to read.
    const char* src[AmountCount] = {a, b, c, d, e};
    // Copies at most AmountTextSize - 1 bytes into the zeroed array, so the last byte stays zero
    // and even a text that fills its field, such as "1234567", is terminated.
    for (int i = 0; i < AmountCount; ++i) std::strncpy(t[i], src[i], AmountTextSize - 1);
  }
};

// The length is taken from EncodeScenario's return value, so the result holds exactly the bytes
// written and no terminator is looked for.
std::string Encode(const Texts& texts) {
  char out[ScenarioMaxBytes];
  int n = EncodeScenario(texts.t, out);
  return std::string(out, (std::size_t)n);
}

struct WriteCase {
  const char* name;
  Texts texts;
  std::string bytes;
};

TEST(ScenarioWrite, EachTextThenOneLineFeed) {
  const WriteCase cases[] = {
      {"the 27-byte example", {"5000", "30000", "5000", "1000", "20000"},
       "5000\n30000\n5000\n1000\n20000\n"},
      {"an empty scenario", {"", "", "", "", ""}, "\n\n\n\n\n"},
      {"a text with a space, unchanged", {"12 34", "1", "2", "3", "4"}, "12 34\n1\n2\n3\n4\n"},
      {"a single blank", {" ", "1", "2", "3", "4"}, " \n1\n2\n3\n4\n"},
      {"CP932 text, unconverted", {"譲渡", "1", "2", "3", "4"}, "\x8f\xf7\x93\x6e\n1\n2\n3\n4\n"},
      {"seven bytes each, the largest file", {"1234567", "1234567", "1234567", "1234567", "1234567"},
       "1234567\n1234567\n1234567\n1234567\n1234567\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.texts), c.bytes) << c.name;
  // 4 + 5 + 4 + 4 + 5 = 22 digits and five line feeds make 27. The index counts on this case
  // staying first in the table.
  EXPECT_EQ(Encode(cases[0].texts).size(), 27u);
  // Five texts of 7 bytes, each with its line feed, give 5 * 8 = 40 bytes, which must fill
  // ScenarioMaxBytes exactly.
  EXPECT_EQ(Encode(cases[5].texts).size(), (std::size_t)ScenarioMaxBytes);
}

struct ReadCase {
  const char* name;
  std::string file;
  bool ok;
  Texts after;  // the texts after reading over {"a", "b", "c", "d", "e"}: nothing of
                // them stays after a read, all of them after a refusal
};

TEST(ScenarioRead, TokensOverTheTextsBefore) {
  const ReadCase cases[] = {
      {"the program's own file", "5000\n30000\n5000\n1000\n20000\n", true,
       {"5000", "30000", "5000", "1000", "20000"}},
      {"CR LF line ends", "1\r\n2\r\n3\r\n4\r\n5\r\n", true, {"1", "2", "3", "4", "5"}},
      {"one line, no line end", "1 2 3 4 5", true, {"1", "2", "3", "4", "5"}},
      {"tabs and other blanks, any mix", "\t1\t\t2\v3\f 4\r5", true, {"1", "2", "3", "4", "5"}},
      {"tokens after the fifth ignored", "1 2 3 4 5 6 7\n", true, {"1", "2", "3", "4", "5"}},
      {"three tokens empty the last two", "1\n2\n3\n", true, {"1", "2", "3", "", ""}},
      {"a single-blank field moves the later texts up", "10\n \n30\n40\n50\n", true,
       {"10", "30", "40", "50", ""}},
      {"a text with a space splits in two", "12 34\n2\n3\n4\n5\n", true,
       {"12", "34", "2", "3", "4"}},
      {"leading blanks dropped", "   7\n", true, {"7", "", "", "", ""}},
      {"an empty file empties everything", "", true, {"", "", "", "", ""}},
      {"five line feeds empty everything", "\n\n\n\n\n", true, {"", "", "", "", ""}},
      {"bytes from 0x80 up belong to tokens (full-width space)", "\x81\x40" "1 \xff\xfe", true,
       {"\x81\x40" "1", "\xff\xfe", "", "", ""}},
      {"a token of 7 bytes fits", "1234567", true, {"1234567", "", "", "", ""}},
      {"a long token refuses the file", "12345678\n", false, {"a", "b", "c", "d", "e"}},
      {"a long third token refuses it all", "1 2 12345678 4 5", false, {"a", "b", "c", "d", "e"}},
      {"a long token after the fifth is not read", "1 2 3 4 5 123456789", true,
       {"1", "2", "3", "4", "5"}},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so a letter still there after reading comes from this file's own
    // result and not from an earlier case.
    Texts texts{"a", "b", "c", "d", "e"};
    EXPECT_EQ(DecodeScenario(c.file.data(), c.file.size(), texts.t), c.ok) << c.name;
    for (int i = 0; i < AmountCount; ++i)
      EXPECT_STREQ(texts.t[i], c.after.t[i]) << c.name << ", field " << i + 1;
  }
}

TEST(ScenarioRead, WrittenFileReadsBack) {
  // With the third text empty, the file has two line feeds in a row after "30000", which a read
  // takes as one gap between tokens.
  Texts written{"5000", "30000", "", "1000", "譲渡"};
  std::string file = Encode(written);
  Texts read{"x", "x", "x", "x", "x"};
  ASSERT_TRUE(DecodeScenario(file.data(), file.size(), read.t));
  // The empty third text gives no token: the later ones move up, the last is empty.
  EXPECT_STREQ(read.t[2], "1000");
  EXPECT_STREQ(read.t[3], "譲渡");
  EXPECT_STREQ(read.t[4], "");
}

// A reader over an endless file: counts how much it was asked for.
struct EndlessRead {
  std::string pattern;
  long served = 0;
  long operator()(char* buffer, long size) {
    // Indexing from served carries the pattern on across calls, so the bytes are the same however
    // the reader divides its requests.
    for (long i = 0; i < size; ++i) buffer[i] = pattern[(std::size_t)(served + i) % pattern.size()];
    served += size;
    return size;
  }
};

TEST(ScenarioRead, StopsEarlyOnAnEndlessFile) {
  EndlessRead tokens{"1 "};
  ScenarioDecoder decoder;
  EXPECT_TRUE(ReadScenarioTokens(tokens, decoder));
  TAmountTexts texts = {};
  decoder.ApplyTo(texts);
  for (const char* text : texts) EXPECT_STREQ(text, "1");
  // Five tokens of "1 " are complete after 10 bytes; the bound of 64 leaves room for reading in
  // blocks but not for running on.
  EXPECT_LE(tokens.served, 64);

  // A token without an end is already too long at its eighth byte, so the refusal needs no
  // separator and must come just as early.
  EndlessRead oneToken{"x"};
  ScenarioDecoder refused;
  EXPECT_FALSE(ReadScenarioTokens(oneToken, refused));
  EXPECT_EQ(refused.Status(), ScenarioStatus::Refused);
  EXPECT_LE(oneToken.served, 64);
}

TEST(ScenarioRead, ReadErrorAndRefusalChangeNothing) {
  int calls = 0;
  // The first call hands over two whole tokens and the next reports an error, so the failure comes
  // when the decoder already holds something it could copy.
  auto failing = [&](char* buffer, long) -> long {
    if (calls++ == 0) {
      std::memcpy(buffer, "1 2 ", 4);
      return 4;
    }
    return -1;
  };
  ScenarioDecoder decoder;
  EXPECT_FALSE(ReadScenarioTokens(failing, decoder));
  Texts texts{"a", "b", "c", "d", "e"};
  decoder.ApplyTo(texts.t);  // not Done: nothing is copied
  EXPECT_STREQ(texts.t[0], "a");

  ScenarioDecoder refused;
  // The third token runs across both calls, "3" and then "45678901", nine bytes in all and over
  // the limit of 7.
  refused.Feed("1 2 3", 5);
  refused.Feed("45678901", 8);
  EXPECT_EQ(refused.Finish(), ScenarioStatus::Refused);
  // The same texts are used again, so they must still hold their first letters after both
  // attempts.
  refused.ApplyTo(texts.t);
  EXPECT_STREQ(texts.t[0], "a");
}

TEST(ScenarioRead, ByteByByteEqualsAllAtOnce) {
  // Mixes leading blanks, CR LF, a two-byte character and a sixth token, so that single-byte
  // chunks cut through each of them.
  const std::string file = "  12\r\n\x81\x40x\t3 4 5 6";
  ScenarioDecoder decoder;
  // Each byte is a loop copy that is gone after its turn, so the decoder has to keep the bytes
  // themselves and not the pointer.
  for (char byte : file) decoder.Feed(&byte, 1);
  // Finish comes before ApplyTo, which copies nothing until the decoder is Done.
  ASSERT_EQ(decoder.Finish(), ScenarioStatus::Done);
  Texts streamed{"a", "b", "c", "d", "e"}, whole{"a", "b", "c", "d", "e"};
  decoder.ApplyTo(streamed.t);
  ASSERT_TRUE(DecodeScenario(file.data(), file.size(), whole.t));
  for (int i = 0; i < AmountCount; ++i) EXPECT_STREQ(streamed.t[i], whole.t[i]);
  // Equal results could both be wrong in the same way, so one text is also checked against its
  // known bytes.
  EXPECT_STREQ(whole.t[1], "\x81\x40x");
}

}  // namespace

