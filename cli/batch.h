// The batch form: CSV rows of five amounts in, one CSV row of figures out per row, in
// input order. The rows are computed on all processors; input and output stream
// through a fixed window of blocks, so memory stays bounded for any input size.
#pragma once
#include <functional>

#include "engine/rule_set.h"

// Reads up to `size` bytes; returns their number, 0 at the end, negative on an error.
using TBatchRead = std::function<long(char* buffer, long size)>;

struct TBatchOutcome {
  long long Rows = 0;        // rows computed and written
  long long Refused = 0;     // rows refused with a message
  bool ReadFailed = false;
  bool Utf16 = false;        // the input is UTF-16, which is not read
  bool WriteFailed = false;  // standard output failed; the run stopped
  int WriteError = 0;        // its errno
};

// The header line, then a row per input row to outFd; a line per refused row to errFd.
// An optional header line in the input (five fields, none of them an amount) is
// skipped. The input is UTF-8, or CP932 when its first bytes beyond ASCII are not
// UTF-8; UTF-16 input is not read, and an input not read or unreadable from its start
// writes nothing.
// `workers` threads compute; 0 takes one per processor the process may run on. Every row
// is computed by the rule set given.
TBatchOutcome RunBatch(const TBatchRead& read, int outFd, int errFd, int workers, TRules rules);

// The processors this process may run on.
int UsableProcessors();
