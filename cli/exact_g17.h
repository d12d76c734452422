// A double as printf's "%.17g" writes it, without printf: the batch form writes 22 of
// them a row, and the C library's general formatting dominates its time.
#pragma once

// Room for every text FormatG17 writes ("-1.2345678901234567e-308" and the zero).
constexpr int G17Size = 32;

// Writes x as "%.17g" does and returns the end of the text (not zero-terminated). Out
// must have G17Size bytes of room: the bytes past the text's end may be overwritten.
// Magnitudes from 1e-5 to below 1e17 take the fast road, exact by integer arithmetic;
// others, and infinities and NaNs, are handed to snprintf.
char* FormatG17(char* out, double x);
