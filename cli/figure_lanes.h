// A row's numbers written eight at a time in the lanes of AVX-512 registers: the digits
// of many numbers come from the same products and shifts. Only figure_lanes_avx512.cpp
// is compiled with those instructions, and figure_rows.cpp calls it only on a processor
// that has them.
#pragma once

// Writes each of the count numbers as a comma and its "%.17g" text, the same bytes as
// FormatG17, and returns the end. Out must have room for count x 25 + G17Size bytes:
// the bytes past the text's end may be overwritten.
char* WriteNumbersInAvx512Lanes(char* out, const double* numbers, int count);
