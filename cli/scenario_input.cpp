#include "cli/scenario_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/scenario_codec.h"

namespace {

// Non-blocking, so that opening a FIFO without a writer returns at once; fstat then
// refuses it.
int OpenRegularFile(const char* path) {
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ReadTokens(int fd, TAmountTexts& texts) {
  ScenarioDecoder decoder;
  long total = 0;
  bool read = ReadScenarioTokens(
      [fd, &total](char* buffer, long size) -> long {
        if (total >= ScenarioReadLimit) return -1;  // no scenario needs that much
        for (;;) {
          ssize_t got = ::read(fd, buffer, (std::size_t)size);
          if (got < 0 && errno == EINTR) continue;
          if (got > 0) total += got;
          return (long)got;
        }
      },
      decoder);
  if (!read) return false;
  decoder.ApplyTo(texts);  // only after the whole read succeeded
  return true;
}

}  // namespace

bool ReadScenarioInput(const char* path, TAmountTexts& texts) {
  if (std::strcmp(path, "-") == 0) return ReadTokens(STDIN_FILENO, texts);
  int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  bool read = ReadTokens(fd, texts);
  ::close(fd);
  return read;
}
