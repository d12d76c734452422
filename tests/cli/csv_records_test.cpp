// The batch form's CSV reader: records and fields as RFC 4180 gives them, the same
// however the input is cut into reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csv_records.h"

namespace {

// A record as "count:[field][field]..." with the kept fields, and "!" after it when a
// quote of it is not closed.
std::string Described(const TCsvRecord& record) {
  std::string text = std::to_string(record.FieldCount) + ":";
  for (int i = 0; i < record.FieldCount && i < AmountCount; ++i) (text += '[') += std::string(record.Field(i)) + "]";
  return record.Unclosed ? text + "!" : text;
}

// The records of the input fed in the reads that end at the cuts, then the rest.
std::vector<std::string> Read(const std::string& input, const std::vector<std::size_t>& cuts) {
  std::vector<std::string> records;
  auto take = [&](const TCsvRecord& record) { records.push_back(Described(record)); };
  TCsvReader reader;
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    reader.Feed(input.data() + at, cut - at, take);
    at = cut;
  }
  reader.Feed(input.data() + at, input.size() - at, take);
  reader.Finish(take);
  return records;
}

// The same records in one read, cut into two reads at every place, and byte by byte.
void ExpectReadInAnyCuts(const std::string& input, const std::vector<std::string>& records) {
  EXPECT_EQ(Read(input, {}), records) << input;
  for (std::size_t cut = 0; cut <= input.size(); ++cut) EXPECT_EQ(Read(input, {cut}), records) << input << cut;
  std::vector<std::size_t> bytes;
  for (std::size_t cut = 1; cut < input.size(); ++cut) bytes.push_back(cut);
  EXPECT_EQ(Read(input, bytes), records) << input;
}

TEST(CsvRecords, FieldsAsRfc4180GivesThem) {
  const std::string room(CsvFieldRoom, 'r');
  struct Case {
    std::string Input;
    std::vector<std::string> Records;
  } cases[] = {
      {"5000,30000,3000,1000,20000\n", {"5:[5000][30000][3000][1000][20000]"}},
      {"a,b\r\nc\rd\n\n\r\n\r\r e ", {"2:[a][b]", "1:[c]", "1:[d]", "1:[ e ]"}},
      {",,\n\"\"\n", {"3:[][][]", "1:[]"}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {"2:[x,y][say \"hi\"]"}},
      {"\"line\nnext\",\"cr\r\nlf\",\"\r\"\n", {"3:[line\nnext][cr\r\nlf][\r]"}},
      // A quote inside an unquoted field, and bytes after a closing quote, as they stand.
      {"ab\"c,d\",\"ab\"cd,\"\"\"\"x\n", {"4:[ab\"c][d\"][abcd][\"x]"}},
      // Past the fifth field the count stops: more than five count six.
      {"1,2,3,4,5,6,\"7,8\"\n1,2,3,4,5,\n", {"6:[1][2][3][4][5]", "6:[1][2][3][4][5]"}},
      // Longer fields than one copy of 16 bytes takes, and fields cut at the room kept.
      {"12345678901234567," + room + "," + room + "tail,\"" + room + ",\"\"\"\n",
       {"4:[12345678901234567][" + room + "][" + room + "][" + room + "]"}},
      // A quote still open at the end: the rest of the input is its field, and the record
      // says so; a quote closed at the very end, or a doubled one, is no open quote.
      {"\"to the end\nof it", {"1:[to the end\nof it]!"}},
      {"1,2\n3,\"4\n5,6", {"2:[1][2]", "2:[3][4\n5,6]!"}},
      {"\"x\"", {"1:[x]"}},
      {"\"x\"\"", {"1:[x\"]!"}},
      {"x\"", {"1:[x\"]"}},
  };
  std::string all;
  std::vector<std::string> allRecords;
  for (const Case& c : cases) {
    ExpectReadInAnyCuts(c.Input, c.Records);
    if (c.Input.back() == '\n') {
      all += c.Input;
      allRecords.insert(allRecords.end(), c.Records.begin(), c.Records.end());
    }
  }
  // All of them in one input, which the reader takes in windows of many bytes: the
  // records fall across the windows' bounds at every offset.
  for (std::size_t shift = 0; shift < 64; ++shift) {
    std::string input = std::string(shift, '\n') + all + all;
    std::vector<std::string> records = allRecords;
    records.insert(records.end(), allRecords.begin(), allRecords.end());
    EXPECT_EQ(Read(input, {}), records) << shift;
    for (std::size_t cut = 0; cut <= input.size(); cut += 7) EXPECT_EQ(Read(input, {cut}), records) << shift << " " << cut;
  }
}

// A UTF-8 byte-order mark at the start of the input is skipped, also when it comes in
// pieces; elsewhere, or broken off, its bytes are data.
TEST(CsvRecords, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string Input;
    std::vector<std::string> Records;
  } cases[] = {
      {mark + "1,2\n", {"2:[1][2]"}},
      {mark, {}},
      {mark + mark + "1\n", {"1:[" + mark + "1]"}},
      {"\xEF\xBB" "1\n", {"1:[\xEF\xBB" "1]"}},
      {"\xEF", {"1:[\xEF]"}},
      {"1\n" + mark + "2\n", {"1:[1]", "1:[" + mark + "2]"}},
  };
  for (const Case& c : cases) ExpectReadInAnyCuts(c.Input, c.Records);
}

// A record of more than 2^31 fields (a count of them once overflowed): it counts as more
// than five, and the next record is read as usual.
TEST(CsvRecords, TwoToThe31CommasCountAsMoreThanFive) {
  const std::string commas(1 << 20, ',');
  std::vector<std::string> records;
  auto take = [&](const TCsvRecord& record) { records.push_back(Described(record)); };
  TCsvReader reader;
  for (int i = 0; i < 2048 + 1; ++i) reader.Feed(commas.data(), commas.size(), take);
  const std::string next = "x\n1,2,3,4,5\n";
  reader.Feed(next.data(), next.size(), take);
  reader.Finish(take);
  EXPECT_EQ(records, (std::vector<std::string>{"6:[][][][][]", "5:[1][2][3][4][5]"}));
}

}  // namespace
