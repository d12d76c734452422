// CSV records (RFC 4180) as they stream in: fields separated by commas, records by
// line feeds, carriage returns or both; a field in double quotes may hold commas, line
// ends and doubled quotes. Empty lines are no records; a UTF-8 byte-order mark at the
// start of the input is no part of it. Memory stays fixed whatever the input: only the
// first AmountCount fields of a record are kept, each up to CsvFieldRoom bytes.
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
    // From special byte to special byte, found 64 bytes at a time: the bytes between
    // them are a field's.
    const char* const end = data + size;
    const char* run = data;  // the bytes from here to the next special byte
    for (const char* window = data; window < end; window += 64) {
      std::uint64_t special = csv_detail::SpecialBytes(window, std::min<std::size_t>(64, (std::size_t)(end - window)));
      for (; special; special &= special - 1) {
        const char* q = window + std::countr_zero(special);
        // Commas and line ends inside quotes are the field's.
        if (state_ == State::Quoted && *q != '"') continue;
        Take(run, q, end);
        run = q + 1;
        if (state_ == State::Quoted) {
          state_ = State::QuoteInQuoted;  // a closing quote, or the first of a doubled one
        } else if (*q == '\n' || *q == '\r') {
          if (InRecord()) EndRecord(onRecord);  // "\r\n" and empty lines end nothing more
        } else if (*q == ',') {
          EndField();
        } else if (state_ == State::FieldStart) {
          state_ = State::Quoted;
        } else {
          // A doubled quote inside quotes, or a quote inside an unquoted field: the first
          // of the field's next bytes.
          run = q;
          if (state_ == State::QuoteInQuoted) state_ = State::Quoted;
        }
      }
    }
    Take(run, end, end);
  }
  // The end of the input: a record in progress ends there.
  template <class OnRecord>
  void Finish(OnRecord&& onRecord) {
    EndMark(onRecord);
    if (InRecord()) EndRecord(onRecord);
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

  // The bytes [from, to) of the field in progress, where end is the end of the bytes at
  // hand: inside quotes, as they come; outside, plain bytes, also after a closing quote,
  // kept as they stand. Kept as many as the field's room takes; a few are moved as 16
  // where the input and the field have them (the bytes past `to` are not counted): a
  // call to copy them would cost as much as the rest of the reader.
  void Take(const char* from, const char* to, const char* end) {
    if (from == to) return;
    if (state_ != State::Quoted) state_ = State::Unquoted;
    if (record_.FieldCount >= AmountCount) return;
    std::size_t count = (std::size_t)(to - from);
    char* field = record_.Fields[record_.FieldCount] + length_;
    if (count <= 16 && end - from >= 16 && length_ <= CsvFieldRoom - 16) {
      std::memcpy(field, from, 16);
    } else {
      count = std::min(count, (std::size_t)(CsvFieldRoom - length_));
      std::memcpy(field, from, count);
    }
    length_ += (int)count;
  }
  void EndField() {
    if (record_.FieldCount < AmountCount) record_.Lengths[record_.FieldCount] = (unsigned char)length_;
    if (record_.FieldCount < CsvMoreFields) ++record_.FieldCount;
    length_ = 0;
    state_ = State::FieldStart;
  }
  template <class OnRecord>
  void EndRecord(OnRecord& onRecord) {
    EndField();
    onRecord(static_cast<const TCsvRecord&>(record_));
    record_.FieldCount = 0;
  }
  // A byte of a record has come: a field has ended or one has begun.
  bool InRecord() const { return record_.FieldCount > 0 || state_ != State::FieldStart; }

  TCsvRecord record_{0, {}, {}};  // FieldCount: the field in progress until the record ends
  int length_ = 0;                // the bytes kept of the field in progress
  State state_ = State::FieldStart;
  int markTaken_ = 0;  // the bytes of the mark met so far, or MarkDone past the start
};
