// CSV records (RFC 4180) as they stream in: fields separated by commas, records by
// line feeds, carriage returns or both; a field in double quotes may hold commas, line
// ends and doubled quotes. Empty lines are no records; a UTF-8 byte-order mark at the
// start of the input is no part of it. Memory stays fixed whatever the input: only the
// first AmountCount fields of a record are kept, each up to CsvFieldRoom bytes.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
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
// A bit for each byte of p[0..count) (count at most 16) that is a comma, a line end or
// a quote; sixteen bytes at once with SSE2.
inline unsigned SpecialBytes(const char* p, std::size_t count) {
#if defined(__SSE2__)
  if (count == 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return (unsigned)_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(is(','), is('\n')), _mm_or_si128(is('\r'), is('"'))));
  }
#endif
  unsigned bits = 0;
  for (std::size_t i = 0; i < count; ++i)
    bits |= (unsigned)(p[i] == ',' || p[i] == '\n' || p[i] == '\r' || p[i] == '"') << i;
  return bits;
}
}  // namespace csv_detail

class TCsvReader {
public:
  // Takes the next bytes; calls onRecord(const TCsvRecord&) for each record they end.
  template <class OnRecord>
  void Feed(const char* data, std::size_t size, OnRecord&& onRecord) {
    if (markTaken_ != MarkDone && TakeMark(data, size, onRecord)) return;
    // From special byte to special byte: the bytes between them are a field's.
    const char* const end = data + size;
    const char* run = data;  // the bytes from here to the next special byte
    for (const char* window = data; window < end; window += 16) {
      unsigned special = csv_detail::SpecialBytes(window, std::min<std::size_t>(16, (std::size_t)(end - window)));
      for (; special; special &= special - 1) {
        const char* q = window + std::countr_zero(special);
        if (state_ == State::Quoted && *q != '"') continue;  // commas and line ends inside quotes are the field's
        Take(run, q);
        run = q + 1;
        if (state_ == State::Quoted) {
          state_ = State::QuoteInQuoted;
        } else if (*q == '\n' || *q == '\r') {
          if (inRecord_) EndRecord(onRecord);  // "\r\n" and empty lines end nothing more
        } else {
          inRecord_ = true;
          if (*q == ',') {
            EndField();
          } else if (state_ == State::FieldStart) {
            state_ = State::Quoted;
          } else {
            // A doubled quote inside quotes, or a quote inside an unquoted field, kept
            // as it stands.
            Append("\"", 1);
            if (state_ == State::QuoteInQuoted) state_ = State::Quoted;
          }
        }
      }
    }
    Take(run, end);
  }
  // The end of the input: a record in progress ends there.
  template <class OnRecord>
  void Finish(OnRecord&& onRecord) {
    EndMark(onRecord);
    if (inRecord_) EndRecord(onRecord);
  }

private:
  enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  static constexpr char Mark[] = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
  static constexpr int MarkDone = -1;
  // Takes the bytes of a byte-order mark at the input's start, which may come in several
  // reads; false when the data's bytes are at hand.
  template <class OnRecord>
  bool TakeMark(const char*& data, std::size_t& size, OnRecord& onRecord) {
    for (; size > 0 && markTaken_ < 3 && *data == Mark[markTaken_]; ++data, --size) ++markTaken_;
    if (size == 0 && markTaken_ < 3) return true;  // the mark, or data, may go on
    if (markTaken_ == 3) markTaken_ = MarkDone;
    EndMark(onRecord);
    return false;
  }
  // A start like the mark's that breaks off: those bytes are data.
  template <class OnRecord>
  void EndMark(OnRecord& onRecord) {
    int taken = markTaken_;
    markTaken_ = MarkDone;
    if (taken > 0) Feed(Mark, (std::size_t)taken, onRecord);
  }

  // The bytes [from, to) of the field in progress: inside quotes, as they come; outside,
  // plain bytes, also after a closing quote, kept as they stand.
  void Take(const char* from, const char* to) {
    if (from == to) return;
    if (state_ != State::Quoted) {
      inRecord_ = true;
      state_ = State::Unquoted;
    }
    Append(from, (std::size_t)(to - from));
  }
  void Append(const char* bytes, std::size_t count) {
    if (record_.FieldCount >= AmountCount) return;
    std::size_t take = std::min(count, (std::size_t)(CsvFieldRoom - length_));
    std::memcpy(record_.Fields[record_.FieldCount] + length_, bytes, take);
    length_ += (int)take;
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
    inRecord_ = false;
  }

  TCsvRecord record_{0, {}, {}};  // FieldCount: the field in progress until the record ends
  int length_ = 0;                // the bytes kept of the field in progress
  bool inRecord_ = false;         // a byte of the record has come
  State state_ = State::FieldStart;
  int markTaken_ = 0;  // the bytes of the mark met so far, or MarkDone past the start
};
