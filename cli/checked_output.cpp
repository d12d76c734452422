/*
 * Gathers output in a fixed buffer and writes it to the descriptor when the next piece does not
 * fit or Flush is called. The first failed write is remembered with its errno, and later pieces
 * are dropped. The owner calls Flush last and acts on its result.
 */
#include "cli/checked_output.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/native_file.h"

bool WriteAll(int fd, std::string_view data) { return NativeWriteAll(fd, data.data(), (long)data.size()); }

TCheckedOutput::~TCheckedOutput() {
  // Whatever is left unflushed is a programmer's slip: the caller must learn the outcome.
  if (used_ != 0 && !failed_) std::fprintf(stderr, "taxapp-cli: output dropped without Flush\n");
  assert(used_ == 0 || failed_);
}

void TCheckedOutput::Put(std::string_view data) {
  if (failed_) return;
  if (used_ + data.size() > Capacity) {
    if (!Flush()) return;
    // Too large for even the empty buffer: written directly, after the flush has kept the order.
    if (data.size() > Capacity) {
      Keep(WriteAll(fd_, data));
      return;
    }
  }
  std::memcpy(buffer_ + used_, data.data(), data.size());
  used_ += data.size();
}

bool TCheckedOutput::Flush() {
  if (!failed_ && used_ != 0) Keep(WriteAll(fd_, std::string_view(buffer_, used_)));
  used_ = 0;
  return !failed_;
}

void TCheckedOutput::Keep(bool written) {
  if (written) return;
  failed_ = true;
  error_ = errno;
}

void ReportOutputFailure(int error) {
  std::fprintf(stderr, "taxapp-cli: cannot write to standard output: %s\n", std::strerror(error));
}
