// Writing to a file descriptor (standard output) with every write checked: a failure
// such as a full disk is kept, and the caller exits 1 on it. A reader that has closed a
// pipe ends the process by SIGPIPE, as for any command of a pipeline.
#pragma once
#include <string_view>

// Writes all of `data` to fd, going on after interrupted and partial writes. Returns
// false on the first failing write.
bool WriteAll(int fd, std::string_view data);

// A buffered writer: collects small pieces and writes them in large blocks.
class TCheckedOutput {
public:
  explicit TCheckedOutput(int fd) : fd_(fd) {}
  ~TCheckedOutput();
  TCheckedOutput(const TCheckedOutput&) = delete;
  TCheckedOutput& operator=(const TCheckedOutput&) = delete;

  void Put(std::string_view data);
  // Writes what is buffered. Returns false when any write so far has failed.
  bool Flush();
  int Error() const { return error_; }  // errno of the failing write

private:
  void Keep(bool written);  // keeps the first failure and its errno

  static constexpr std::size_t Capacity = 64 * 1024;
  int fd_;
  bool failed_ = false;
  int error_ = 0;
  std::size_t used_ = 0;
  char buffer_[Capacity];
};

// Standard output failed with this errno: the line on standard error that says so.
void ReportOutputFailure(int error);
