// CSV records (RFC 4180) as they stream in: fields separated by commas, records by
// line feeds, carriage returns or both; a field in double quotes may hold commas, line
// ends and doubled quotes. Empty lines are no records. Memory stays fixed whatever the
// input: only the first AmountCount fields of a record are kept, each up to
// CsvFieldRoom bytes.
#pragma once
#include <cstddef>
#include <string_view>

#include "engine/amounts.h"

// A text of more bytes than this has more than 7 bytes of CP932 (a character takes at
// most 3 bytes of UTF-8 and at least 1 of CP932): its first bytes are refused just as
// the whole would be.
constexpr int CsvFieldRoom = 3 * (AmountTextSize - 1) + 3;

struct TCsvRecord {
  int FieldCount;  // every field of the record, also those beyond the kept ones
  unsigned char Lengths[AmountCount];
  char Fields[AmountCount][CsvFieldRoom];

  std::string_view Field(int i) const { return std::string_view(Fields[i], Lengths[i]); }
};

class TCsvReader {
public:
  // Takes the next bytes; calls onRecord(const TCsvRecord&) for each record they end.
  template <class OnRecord>
  void Feed(const char* data, std::size_t size, OnRecord&& onRecord);
  // The end of the input: a record in progress ends there.
  template <class OnRecord>
  void Finish(OnRecord&& onRecord) {
    if (inRecord_) EndRecord(onRecord);
  }

private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  void Append(char c) {
    if (record_.FieldCount < AmountCount) {
      unsigned char& length = record_.Lengths[record_.FieldCount];
      if (length < CsvFieldRoom) record_.Fields[record_.FieldCount][length++] = c;
    }
  }
  void EndField() {
    ++record_.FieldCount;
    if (record_.FieldCount < AmountCount) record_.Lengths[record_.FieldCount] = 0;
    state_ = State::FieldStart;
  }
  template <class OnRecord>
  void EndRecord(OnRecord& onRecord) {
    EndField();
    onRecord(static_cast<const TCsvRecord&>(record_));
    StartRecord();
  }
  void StartRecord() {
    record_.FieldCount = 0;
    record_.Lengths[0] = 0;
    inRecord_ = false;
    state_ = State::FieldStart;
  }

  TCsvRecord record_{0, {}, {}};
  bool inRecord_ = false;  // a byte of the record has come
  State state_ = State::FieldStart;
};

template <class OnRecord>
void TCsvReader::Feed(const char* data, std::size_t size, OnRecord&& onRecord) {
  for (std::size_t i = 0; i < size; ++i) {
    char c = data[i];
    bool lineEnd = c == '\n' || c == '\r';
    switch (state_) {
      case State::FieldStart:
      case State::Unquoted:
      case State::QuoteInQuoted:
        if (lineEnd) {
          if (inRecord_) EndRecord(onRecord);  // "\r\n" and empty lines end nothing more
          continue;
        }
        inRecord_ = true;
        if (c == ',') {
          EndField();
        } else if (c == '"' && state_ == State::FieldStart) {
          state_ = State::Quoted;
        } else if (c == '"' && state_ == State::QuoteInQuoted) {
          Append('"');  // a doubled quote inside quotes
          state_ = State::Quoted;
        } else {
          // Also a quote inside an unquoted field, or a byte after the closing quote:
          // kept as it stands.
          Append(c);
          state_ = State::Unquoted;
        }
        break;
      case State::Quoted:
        if (c == '"')
          state_ = State::QuoteInQuoted;
        else
          Append(c);
        break;
    }
  }
}
