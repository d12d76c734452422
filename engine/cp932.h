// The one fact about CP932 text the pure parts need: which bytes begin a double-byte
// character, so that a character is never split.
#pragma once

constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
