// The converter on Linux: glibc's iconv, one descriptor per thread and direction
// (opening one costs far more than a short text).
#include "platform/unicode.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

class TConverter {
public:
  TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == (iconv_t)-1) {
      std::fprintf(stderr, "taxapp: iconv cannot convert %s to %s\n", from, to);
      std::abort();  // the C library lacks CP932: a broken installation
    }
  }
  ~TConverter() { iconv_close(cd_); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  std::size_t Convert(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[256];
    for (;;) {
      char* target = buffer;
      std::size_t room = sizeof buffer;
      std::size_t done = iconv(cd_, &source, &left, &target, &room);
      int error = errno;
      out.append(buffer, (std::size_t)(target - buffer));
      if (done != (std::size_t)-1 || error != E2BIG) break;
    }
    return in.size() - left;
  }

private:
  iconv_t cd_;
};

}  // namespace

std::size_t Cp932ToUtf8Prefix(std::string_view in, std::string& out) {
  thread_local TConverter converter("UTF-8", "CP932");
  return converter.Convert(in, out);
}

std::size_t Utf8ToCp932Prefix(std::string_view in, std::string& out) {
  thread_local TConverter converter("CP932", "UTF-8");
  return converter.Convert(in, out);
}

void PlatformUtf8Arguments(int&, char**&) {}
