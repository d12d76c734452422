// CSV records (RFC 4180) as they stream in: fields separated by commas, records by
// line feeds, carriage returns or both; a field in double quotes may hold commas, line
// ends and doubled quotes. Empty lines are no records; a UTF-8 byte-order mark at the
// start of the input is no part of it. Memory stays fixed whatever the input: only the
// first AmountCount fields of a record are kept, each up to CsvFieldRoom bytes. A quote
// still open at the end of the input ends its record there, marked as not closed.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/amounts.h"

// A text of more bytes than this has more than 7 bytes of CP932 (a character takes at
// most 3 bytes of UTF-8 and at least 1 of CP932): its first bytes are refused just as
// the whole would be.
constexpr int CsvFieldRoom = 3 * (AmountTextSize - 1) + 3;

// Fields counted: a record of more than AmountCount fields counts AmountCount + 1, however
// many it has, so no count of commas can overflow.
constexpr int CsvMoreFields = AmountCount + 1;

struct TCsvRecord {
  int FieldCount;  // the record's fields, at most CsvMoreFields
  bool Unclosed;   // a quoted field of it still open at the end of the input
  unsigned char Lengths[AmountCount];
  char Fields[AmountCount][CsvFieldRoom];

  std::string_view Field(int i) const { return std::string_view(Fields[i], Lengths[i]); }
};

namespace csv_detail {
// A bit for each byte of p[0..count) (count at most 64) that is a comma, a line end or
// a quote; 64 bytes at once with SSE2.
inline std::uint64_t SpecialBytes(const char* p, std::size_t count) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  if (count == 64) {
    for (int i = 0; i < 4; ++i) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
      auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
      __m128i special = _mm_or_si128(_mm_or_si128(is(','), is('\n')), _mm_or_si128(is('\r'), is('"')));
      bits |= (std::uint64_t)(unsigned)_mm_movemask_epi8(special) << (16 * i);
    }
    return bits;
  }
#endif
  for (std::size_t i = 0; i < count; ++i)
    bits |= (std::uint64_t)(p[i] == ',' || p[i] == '\n' || p[i] == '\r' || p[i] == '"') << i;
  return bits;
}
}  // namespace csv_detail

class TCsvReader {
public:
  // Takes the next bytes; calls onRecord(const TCsvRecord&) for each record they end.
  template <class OnRecord>
  void Feed(const char* data, std::size_t size, OnRecord&& onRecord) {
    if (markTaken_ != MarkDone) {
      // A byte-order mark at the input's start, which may come in several reads.
      for (; size > 0 && markTaken_ < 3 && *data == Mark[markTaken_]; ++data, --size) ++markTaken_;
      if (size == 0 && markTaken_ < 3) return;  // the mark, or data, may go on
      EndMark(onRecord);
    }
    // The state in locals while the bytes are read: a store of a field's bytes could alias
    // the members and make each step load them again (measured: a few ns a row).
    State state = state_;
    int field = record_.FieldCount, length = length_;  // the field in progress, its bytes kept
    const char* const end = data + size;
    // The bytes [from, to) of the field, as many as its room takes: inside quotes, as they
    // come; outside, plain bytes, also after a closing quote, as they stand. A few are moved
    // as 16 where the input and the field have them (those past `to` are not counted): a
    // call to copy them would cost as much as the rest of the reader.
    auto take = [&](const char* from, const char* to) {
      if (from == to) return;
      if (state != State::Quoted) state = State::Unquoted;
      if (field >= AmountCount) return;
      std::size_t count = (std::size_t)(to - from);
      char* bytes = record_.Fields[field] + length;
      if (count <= 16 && end - from >= 16 && length <= CsvFieldRoom - 16) {
        std::memcpy(bytes, from, 16);
      } else {
        count = std::min(count, (std::size_t)(CsvFieldRoom - length));
        std::memcpy(bytes, from, count);
      }
      length += (int)count;
    };
    auto endField = [&] {
      if (field < AmountCount) record_.Lengths[field] = (unsigned char)length;
      if (field < CsvMoreFields) ++field;
      length = 0;
      state = State::FieldStart;
    };
    // From special byte to special byte, found 64 bytes at a time: the bytes between them
    // are a field's.
    const char* run = data;  // the bytes from here to the next special byte
    for (const char* window = data; window < end; window += 64) {
      std::uint64_t special = csv_detail::SpecialBytes(window, std::min<std::size_t>(64, (std::size_t)(end - window)));
      for (; special; special &= special - 1) {
        const char* q = window + std::countr_zero(special);
        // Commas and line ends inside quotes are the field's.
        if (state == State::Quoted && *q != '"') continue;
        take(run, q);
        run = q + 1;
        if (state == State::Quoted) {
          state = State::QuoteInQuoted;  // a closing quote, or the first of a doubled one
        } else if (*q == '\n' || *q == '\r') {
          if (field == 0 && state == State::FieldStart) continue;  // "\r\n" and empty lines end nothing more
          endField();
          record_.FieldCount = field;
          onRecord(static_cast<const TCsvRecord&>(record_));
          field = 0;
        } else if (*q == ',') {
          endField();
        } else if (state == State::FieldStart) {
          state = State::Quoted;
        } else {
          // A doubled quote inside quotes, or a quote inside an unquoted field: the first
          // of the field's next bytes.
          run = q;
          if (state == State::QuoteInQuoted) state = State::Quoted;
        }
      }
    }
    take(run, end);
    state_ = state;
    record_.FieldCount = field;
    length_ = length;
  }
  // The end of the input: a record in progress ends there as at a line end, also one
  // whose quote is still open, which is marked so.
  template <class OnRecord>
  void Finish(OnRecord&& onRecord) {
    EndMark(onRecord);
    if (state_ == State::Quoted) {
      state_ = State::Unquoted;
      record_.Unclosed = true;
    }
    Feed("\n", 1, onRecord);
    record_.Unclosed = false;
  }

private:
  enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  static constexpr char Mark[] = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
  static constexpr int MarkDone = -1;
  // Past the input's start: the bytes of a start like the mark's that broke off are data.
  template <class OnRecord>
  void EndMark(OnRecord& onRecord) {
    int taken = markTaken_;
    markTaken_ = MarkDone;
    if (taken > 0 && taken < 3) Feed(Mark, (std::size_t)taken, onRecord);
  }

  TCsvRecord record_{0, false, {}, {}};  // FieldCount: the field in progress until the record ends
  int length_ = 0;                // the bytes kept of the field in progress
  State state_ = State::FieldStart;
  int markTaken_ = 0;  // the bytes of the mark met so far, or MarkDone past the start
};
