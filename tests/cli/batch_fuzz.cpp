// Fuzz target of the batch form's CSV reader and its row check. Any bytes, read in
// chunks of any sizes, give the same records as one whole read; a record has from one
// to six counted fields, each kept field within its room; a row the check accepts holds
// five amounts from 0 to 9,999,999 that the input check passes, the same texts and
// values however the row came, and a refused row says why.
//
// Input that starts with the bytes FF FE, a count byte k and a byte b makes a long run:
// b repeated 2^(k mod 16) times, then the rest; for k = 1F, 2^31 times, so that a record
// of 2^31 fields is a short input away (the dictionary holds FF FE 1F and a comma). Such
// a run takes a minute under the sanitizers: only the one value of k asks for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/amount_fields.h"
#include "cli/csv_records.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

// The row check on one record, read as UTF-8 or as CP932, and what holds of its outcome.
void CheckRecord(const TCsvRecord& record, bool cp932) {
  Check(record.FieldCount >= 1 && record.FieldCount <= CsvMoreFields);
  for (int i = 0; i < AmountCount && i < record.FieldCount; ++i) Check(record.Lengths[i] <= CsvFieldRoom);
  TAmountTexts texts;
  double amounts[AmountCount];
  std::string refusal;
  if (!TakeRecord(record, texts, amounts, refusal, cp932)) {
    Check(!refusal.empty());
    return;
  }
  Check(!record.Unclosed);
  Check(record.FieldCount == AmountCount);
  Check(CheckAmounts(texts).Fault == TAmountFault::None);
  for (int i = 0; i < AmountCount; ++i) {
    Check(std::memchr(texts[i], 0, AmountTextSize) != nullptr);
    Check(amounts[i] == AmountFromText(texts[i]) && amounts[i] >= 0 && amounts[i] <= 9999999);
  }
  // The same row taken again, its fields quoted: the check's other road, the same result.
  std::string quoted;
  for (int i = 0; i < AmountCount; ++i) {
    quoted += i ? ",\"" : "\"";
    for (char c : record.Field(i)) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
  }
  quoted += '\n';
  TCsvReader reader;
  int records = 0;
  reader.Feed(quoted.data(), quoted.size(), [&](const TCsvRecord& again) {
    ++records;
    TAmountTexts againTexts;
    double againAmounts[AmountCount];
    std::string againRefusal;
    Check(TakeRecord(again, againTexts, againAmounts, againRefusal, cp932));
    Check(std::memcmp(againAmounts, amounts, sizeof amounts) == 0);
    for (int i = 0; i < AmountCount; ++i) Check(std::strcmp(againTexts[i], texts[i]) == 0);
  });
  Check(records == 1);
}

void CheckRecord(const TCsvRecord& record) {
  CheckRecord(record, false);
  CheckRecord(record, true);
}

// Each record as its count and kept fields.
std::string Describe(const TCsvRecord& record) {
  std::string text = std::to_string(record.FieldCount);
  for (int i = 0; i < AmountCount && i < record.FieldCount; ++i) (text += '|') += std::string(record.Field(i));
  return record.Unclosed ? text + "|unclosed" : text;
}

void LongRun(char byte, int exponent, const char* rest, std::size_t size) {
  const std::string block(64 * 1024, byte);
  TCsvReader reader;
  auto take = [](const TCsvRecord& record) { CheckRecord(record); };
  std::uint64_t left = 1ull << exponent;
  for (; left >= block.size(); left -= block.size()) reader.Feed(block.data(), block.size(), take);
  reader.Feed(block.data(), (std::size_t)left, take);
  reader.Feed(rest, size, take);
  reader.Finish(take);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xFE) {
    LongRun(bytes[3], data[2] == 0x1F ? 31 : data[2] % 16, bytes + 4, size - 4);
    return 0;
  }
  std::vector<std::string> whole, chunked;
  TCsvReader reader;
  auto takeWhole = [&](const TCsvRecord& record) {
    CheckRecord(record);
    whole.push_back(Describe(record));
  };
  reader.Feed(bytes, size, takeWhole);
  reader.Finish(takeWhole);
  // The same bytes in chunks whose sizes come from the input itself.
  TCsvReader chunks;
  auto takeChunked = [&](const TCsvRecord& record) { chunked.push_back(Describe(record)); };
  for (std::size_t pos = 0; pos < size;) {
    std::size_t chunk = 1 + (std::size_t)data[pos] % 71;
    if (chunk > size - pos) chunk = size - pos;
    chunks.Feed(bytes + pos, chunk, takeChunked);
    pos += chunk;
  }
  chunks.Finish(takeChunked);
  Check(chunked == whole);
  return 0;
}
