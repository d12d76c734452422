// CP932 characters as bytes: how long a character is and how much of a text fits a
// buffer without splitting one. Pure; both backends use it.
#pragma once
#include <string_view>

// The number of bytes of a CP932 character that starts with this byte (1 or 2).
inline int Cp932CharBytes(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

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
