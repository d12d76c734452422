#include "cli/picture_runner.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/native_file.h"

extern char** environ;

namespace {

// No picture of ours comes near this: a renderer gone wrong cannot fill the memory.
constexpr std::size_t PictureLimit = 64u * 1024 * 1024;

// Reads fd from where it stands to its end; false on a read error or beyond the limit.
bool ReadToEnd(int fd, std::string& bytes) {
  char buffer[64 * 1024];
  int error = 0;
  for (long got; (got = NativeReadOnce(fd, buffer, sizeof buffer, &error)) != 0;) {
    if (got < 0 || bytes.size() + (std::size_t)got > PictureLimit) return false;
    bytes.append(buffer, (std::size_t)got);
  }
  return true;
}

// The file's bytes of the renderer's output: the size line's count of them, and exactly
// that many after it. False for anything else (a renderer that ended part way).
bool TakeFile(std::string& output) {
  std::size_t lineEnd = output.find('\n');
  if (lineEnd == std::string::npos || lineEnd > 20) return false;
  std::size_t size = 0;
  const char* end = output.data() + lineEnd;
  if (std::from_chars(output.data(), end, size).ptr != end) return false;  // digits only, at least one
  if (size == 0 || output.size() - lineEnd - 1 != size) return false;
  output.erase(0, lineEnd + 1);
  return true;
}

// The renderer's lines on standard error, each after taxapp-cli's own prefix, so that
// every line of taxapp-cli's standard error starts with it.
void PassOnErrors(int fd) {
  std::string errors;
  if (::lseek(fd, 0, SEEK_SET) != 0) return;
  ReadToEnd(fd, errors);  // what came before a failure is passed on still
  for (std::size_t at = 0; at < errors.size();) {
    std::size_t end = errors.find('\n', at);
    if (end == std::string::npos) end = errors.size();
    std::fprintf(stderr, "taxapp-cli: %.*s\n", (int)(end - at), errors.data() + at);
    at = end + 1;
  }
}

// taxapp-render beside this program (the build tree), else in the installed
// libexec folder relative to it. Empty when it cannot be run: refused then names the
// first one there is and the system's reason ("Permission denied"), or stays empty
// when neither exists.
std::string RendererPath(std::string& refused) {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  std::string folder(path, (std::size_t)length);
  folder.erase(folder.rfind('/') + 1);
  for (std::string candidate : {folder + "taxapp-render", folder + TAXAPP_RENDER_FROM_BIN "/taxapp-render"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (errno != ENOENT && refused.empty()) refused = candidate + ": " + std::strerror(errno);
  }
  return std::string();
}

}  // namespace

TPictureOutcome RenderPicture(const char* form, const std::string& parameter, const TAmountTexts& texts, TRules rules,
                              const std::function<bool(const std::string& bytes)>& save) {
  std::string refused;
  std::string renderer = RendererPath(refused);
  if (!refused.empty() && renderer.empty()) {
    std::fprintf(stderr, "taxapp-cli: cannot run %s\n", refused.c_str());
    return TPictureOutcome::NotDrawn;
  }
  if (renderer.empty()) {
    std::fprintf(stderr, "taxapp-cli: taxapp-render is not installed beside taxapp-cli\n");
    return TPictureOutcome::NotDrawn;
  }
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "taxapp-cli: cannot run %s: %s\n", renderer.c_str(), std::strerror(errno));
    return TPictureOutcome::NotDrawn;
  }
  // The renderer's standard error is a file in memory, read when it has ended: nothing
  // waits on it, however much the renderer writes.
  int errors = ::memfd_create("taxapp-render errors", MFD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  char* argv[4 + AmountCount + 1];
  argv[0] = const_cast<char*>(renderer.c_str());
  argv[1] = const_cast<char*>(form);
  argv[2] = const_cast<char*>(RuleSetOf(rules).Option);
  argv[3] = const_cast<char*>(parameter.c_str());
  for (int i = 0; i < AmountCount; ++i) argv[4 + i] = const_cast<char*>(texts[i]);
  argv[4 + AmountCount] = nullptr;
  pid_t child;
  int spawned = posix_spawn(&child, renderer.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    if (errors >= 0) ::close(errors);
    std::fprintf(stderr, "taxapp-cli: cannot run %s: %s\n", renderer.c_str(), std::strerror(spawned));
    return TPictureOutcome::NotDrawn;
  }
  std::string bytes;
  bool complete = ReadToEnd(pipeFds[0], bytes) && TakeFile(bytes);
  ::close(pipeFds[0]);  // a renderer still writing then ends on a broken pipe
  // The renderer closes its output when it has written everything, before its process
  // ends: the saving goes on while the system tears that process down.
  bool saved = complete && save(bytes);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (errors >= 0) {
    PassOnErrors(errors);
    ::close(errors);
  }
  if (WIFSIGNALED(status))
    std::fprintf(stderr, "taxapp-cli: taxapp-render ended by signal %d\n", WTERMSIG(status));
  return !complete ? TPictureOutcome::NotDrawn : saved ? TPictureOutcome::Saved : TPictureOutcome::NotSaved;
}

std::string PictureFormMissing(const char*) { return std::string(); }
