// CSV records (RFC 4180) as they stream in: fields separated by commas, records by
// line feeds, carriage returns or both; a field in double quotes may hold commas, line
// ends and doubled quotes. Empty lines are no records; a UTF-8 byte-order mark at the
// start of the input is no part of it. Memory stays fixed whatever the input: only the
// first AmountCount fields of a record are kept, each up to CsvFieldRoom bytes.
#pragma once
#include <algorithm>
#include <array>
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

enum Kind : unsigned char { Plain, Comma, LineEnd, Quote };

// Each byte's part in the syntax.
inline constexpr auto Kinds = [] {
  std::array<Kind, 256> of{};  // Plain
  of[(unsigned char)','] = Comma;
  of[(unsigned char)'\n'] = LineEnd;
  of[(unsigned char)'\r'] = LineEnd;
  of[(unsigned char)'"'] = Quote;
  return of;
}();

// A bit for each byte of p[0..count) (count at most 64) that is a comma, a line end or
// a quote. Sixty-four bytes at a time with SSE2.
inline std::uint64_t SpecialBytes(const char* p, std::size_t count) {
#if defined(__SSE2__)
  if (count == 64) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
      __m128i special =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                       _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
      bits |= (std::uint64_t)(unsigned)_mm_movemask_epi8(special) << (16 * i);
    }
    return bits;
  }
#endif
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < count; ++i)
    bits |= (std::uint64_t)(Kinds[(unsigned char)p[i]] != Plain) << i;
  return bits;
}

}  // namespace csv_detail

class TCsvReader {
public:
  // Takes the next bytes; calls onRecord(const TCsvRecord&) for each record they end.
  template <class OnRecord>
  void Feed(const char* data, std::size_t size, OnRecord&& onRecord);
  // The end of the input: a record in progress ends there.
  template <class OnRecord>
  void Finish(OnRecord&& onRecord) {
    EndMark(onRecord);
    if (!inRecord_) return;
    TCursor at = Cursor();
    EndRecord(at, onRecord);
    Keep(at);
  }

private:
  enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  static constexpr char Mark[] = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
  // Takes the bytes of a byte-order mark at the input's start, which may come in several
  // reads; false when the data's bytes are at hand.
  template <class OnRecord>
  bool TakeMark(const char*& data, std::size_t& size, OnRecord& onRecord) {
    while (size > 0 && markTaken_ < 3 && data[0] == Mark[markTaken_]) {
      ++markTaken_;
      ++data;
      --size;
    }
    if (markTaken_ == 3) markTaken_ = MarkDone;
    if (size == 0 && markTaken_ != MarkDone) return true;  // the mark, or data, may go on
    EndMark(onRecord);  // a start like the mark's that breaks off: those bytes are data
    return false;
  }
  template <class OnRecord>
  void EndMark(OnRecord& onRecord) {
    int taken = markTaken_;
    markTaken_ = MarkDone;
    if (taken > 0 && taken != MarkDone) Feed(Mark, (std::size_t)taken, onRecord);
  }

  // The reader's state while Feed runs, in locals: the stores of the field bytes could
  // otherwise alias the members and make every byte reload them.
  struct TCursor {
    State At;
    bool InRecord;
    int Field;      // the field in progress
    int Length;     // its bytes kept so far
    int Room;       // the bytes it keeps: CsvFieldRoom, or 0 beyond the kept fields
    char* Target;   // where they go
  };

  TCursor Cursor() {
    int field = record_.FieldCount;
    bool kept = field < AmountCount;
    return {state_, inRecord_, field, length_, kept ? CsvFieldRoom : 0, kept ? record_.Fields[field] : nullptr};
  }
  void Keep(const TCursor& at) {
    state_ = at.At;
    inRecord_ = at.InRecord;
    record_.FieldCount = at.Field;
    length_ = at.Length;
  }

  static void Append(TCursor& at, const char* bytes, std::size_t count) {
    std::size_t take = std::min(count, (std::size_t)(at.Room - at.Length));
    for (std::size_t i = 0; i < take; ++i) at.Target[at.Length + (int)i] = bytes[i];
    at.Length += (int)take;
  }
  // The bytes [from, to) of the field, where end is the end of the input at hand: a
  // short field is copied with one fixed-size move where the input and the field have
  // the room.
  static void Take(TCursor& at, const char* from, const char* to, const char* end) {
    std::size_t count = (std::size_t)(to - from);
    if (count <= 16 && at.Room - at.Length >= 16 && end - from >= 16) {
      std::memcpy(at.Target + at.Length, from, 16);  // the bytes past `count` are not counted
      at.Length += (int)count;
    } else {
      Append(at, from, count);
    }
  }
  void EndField(TCursor& at) {
    if (at.Field < AmountCount) record_.Lengths[at.Field] = (unsigned char)at.Length;
    if (at.Field < CsvMoreFields) ++at.Field;
    at.Length = 0;
    bool kept = at.Field < AmountCount;
    at.Room = kept ? CsvFieldRoom : 0;
    at.Target = kept ? record_.Fields[at.Field] : nullptr;
    at.At = State::FieldStart;
  }
  template <class OnRecord>
  void EndRecord(TCursor& at, OnRecord& onRecord) {
    EndField(at);
    record_.FieldCount = at.Field;
    onRecord(static_cast<const TCsvRecord&>(record_));
    at = {State::FieldStart, false, 0, 0, CsvFieldRoom, record_.Fields[0]};
  }

  TCsvRecord record_{0, {}, {}};
  int length_ = 0;         // the bytes kept of the field in progress
  bool inRecord_ = false;  // a byte of the record has come
  State state_ = State::FieldStart;
  static constexpr int MarkDone = -1;
  int markTaken_ = 0;  // the bytes of the mark met so far, or MarkDone past the start
};

template <class OnRecord>
void TCsvReader::Feed(const char* data, std::size_t size, OnRecord&& onRecord) {
  using namespace csv_detail;
  if (markTaken_ != MarkDone && TakeMark(data, size, onRecord)) return;
  // From special byte to special byte (commas, line ends, quotes), found 64 bytes at a
  // time: the bytes between them are a field's, and no branch depends on a field's
  // length.
  TCursor at = Cursor();
  const char* const end = data + size;
  const char* run = data;  // the bytes from here to the next special byte
  for (const char* window = data; window < end; window += 64) {
    std::uint64_t special = SpecialBytes(window, end - window < 64 ? (std::size_t)(end - window) : 64);
    for (; special; special &= special - 1) {
      const char* q = window + std::countr_zero(special);
      Kind kind = Kinds[(unsigned char)*q];
      if (at.At == State::Quoted) {
        if (kind != Quote) continue;  // commas and line ends inside quotes are the field's
        Take(at, run, q, end);
        at.At = State::QuoteInQuoted;
      } else {
        if (q != run) {
          // Plain bytes, also after a closing quote: kept as they stand.
          at.InRecord = true;
          at.At = State::Unquoted;
          Take(at, run, q, end);
        }
        if (kind == LineEnd) {
          if (at.InRecord) EndRecord(at, onRecord);  // "\r\n" and empty lines end nothing more
        } else {
          at.InRecord = true;
          if (kind == Comma) {
            EndField(at);
          } else if (at.At == State::FieldStart) {
            at.At = State::Quoted;
          } else {
            // A doubled quote inside quotes, or a quote inside an unquoted field, kept
            // as it stands.
            Append(at, "\"", 1);
            if (at.At == State::QuoteInQuoted) at.At = State::Quoted;
          }
        }
      }
      run = q + 1;
    }
  }
  if (run != end) {
    if (at.At != State::Quoted) {
      at.InRecord = true;
      at.At = State::Unquoted;
    }
    Take(at, run, end, end);
  }
  Keep(at);
}
