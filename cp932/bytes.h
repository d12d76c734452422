// The byte rules of CP932 text, each written once: which bytes start a double-byte
// character and which may be its second byte, how much of a text fits a buffer without
// splitting a character, and which bytes are blanks. Header-only and pure: the bottom of
// the layers, which the engine, the files and the platform all include.
#pragma once
#include <string_view>

// A byte that starts a double-byte character.
constexpr bool Cp932IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
// A byte that may be the second byte of a double-byte character.
constexpr bool Cp932IsTrailByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC); }

// The number of bytes of a CP932 character that starts with this byte (1 or 2).
constexpr int Cp932CharBytes(unsigned char lead) { return Cp932IsLeadByte(lead) ? 2 : 1; }

// How many of the first bytes of a CP932 text hold whole characters within max bytes:
// a double-byte character is never split.
inline int Cp932Fit(std::string_view bytes, int max) {
  int n = 0;
  const int size = (int)bytes.size();
  while (n < size) {
    int step = Cp932CharBytes((unsigned char)bytes[(std::size_t)n]);
    if (n + step > max || n + step > size) break;
    n += step;
  }
  return n;
}

// The blanks: space, tab, line feed, vertical tab, form feed, carriage return. No byte
// from 0x80 up is one.
constexpr bool Cp932IsBlank(unsigned char byte) { return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D); }
