// The file roles on the real Win32 calls under Wine, on what a user's disk holds: a
// symbolic link, a file another program holds open, a full disk, a scenario file of
// exactly the read limit, and taxapp-cli.exe reading a pipe. file_roles.sh makes what
// only the host can make (the link, the small full disk) and names it in the
// environment; where it could not, the test says why and skips.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/scenario_file.h"
#include "platform/native_file.h"

namespace {

std::string Utf8(const std::wstring& wide) {
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
  std::string out((std::size_t)n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
  std::wstring out((std::size_t)n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), out.data(), n);
  return out;
}

// A folder the host script made, by the variable that names it; empty when it is not set.
std::wstring Given(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value ? Wide(value) + L"\\" : std::wstring();
}

std::string Read(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(missing)";
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

void Write(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), (DWORD)bytes.size(), &done, nullptr));
  CloseHandle(file);
}

// The names in a folder, sorted as FindFirstFileW gives them (without . and ..).
std::vector<std::wstring> Names(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder of this test's own under the temporary folder.
std::wstring FreshFolder(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"taxapp-roles-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name +
                        L"\\";
  for (const std::wstring& n : Names(folder)) DeleteFileW((folder + n).c_str());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// A save through a symbolic link writes the file the link names and keeps the link
// (file_roles.sh checks afterwards that link.jjy is still a link).
TEST(FileRoles, SaveThroughALinkReplacesTheFileItNames) {
  std::wstring folder = Given("TAXAPP_TEST_LINKS");
  if (folder.empty()) GTEST_SKIP() << "no folder with a symbolic link (file_roles.sh makes it)";
  int error = 0;
  EXPECT_TRUE(NativeReplaceFile(Utf8(folder + L"link.jjy").c_str(), "1\n2\n3\n4\n5\n", &error)) << error;
  EXPECT_EQ(Names(folder), (std::vector<std::wstring>{L"link.jjy", L"real.jjy"}));
  EXPECT_EQ(Read(folder + L"real.jjy"), "1\n2\n3\n4\n5\n");
  EXPECT_EQ(Read(folder + L"link.jjy"), "1\n2\n3\n4\n5\n");
}

// A save over a file another program holds open (no sharing of writes or deletes)
// either replaces it or fails and keeps it; neither leaves a file of its own beside it.
TEST(FileRoles, SaveOverAFileHeldOpenLeavesNothingElse) {
  std::wstring folder = FreshFolder(L"held");
  std::wstring path = folder + L"held.jjy";
  Write(path, "old\n");
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  int error = 0;
  bool saved = NativeReplaceFile(Utf8(path).c_str(), "new\n", &error);
  CloseHandle(held);
  EXPECT_EQ(Names(folder), std::vector<std::wstring>{L"held.jjy"});
  EXPECT_EQ(Read(path), saved ? "new\n" : "old\n") << "error " << error;
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A save whose write fails part way on a full disk fails with ENOSPC, keeps the old
// file and leaves no temporary file beside it.
TEST(FileRoles, SaveOnAFullDiskLeavesNoTemporaryFile) {
  std::wstring folder = Given("TAXAPP_TEST_FULL_DISK");
  if (folder.empty()) {
    const char* why = std::getenv("TAXAPP_TEST_NO_FULL_DISK");
    GTEST_SKIP() << "no full disk: " << (why ? why : "file_roles.sh mounts it");
  }
  std::vector<std::wstring> before = Names(folder);
  ASSERT_NE(std::find(before.begin(), before.end(), L"old.jjy"), before.end());
  std::string old = Read(folder + L"old.jjy");
  int error = 0;
  bool saved = NativeReplaceFile(
      Utf8(folder + L"old.jjy").c_str(),
      [](NativeOutput& out) {
        std::string block(4096, '7');
        for (int i = 0; i < 64; ++i)
          if (!out.Write(block.data(), (long)block.size())) return false;
        return true;
      },
      &error);
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(Read(folder + L"old.jjy"), old);
}

// A scenario file of exactly the read limit is read; one byte more is no scenario file.
TEST(FileRoles, ScenarioFileOfTheReadLimitIsRead) {
  std::wstring folder = FreshFolder(L"limit");
  std::string amounts = "5000 30000 3000 1000 20000\n";
  for (long size : {ScenarioFileMaxBytes, ScenarioFileMaxBytes + 1}) {
    SCOPED_TRACE(size);
    std::string bytes = amounts + std::string((std::size_t)size - amounts.size(), ' ');
    std::wstring path = folder + L"limit.jjy";
    Write(path, bytes);
    TAmountTexts texts = {};
    char cp932[MAX_PATH * 2] = {};
    WideCharToMultiByte(932, 0, path.c_str(), -1, cp932, sizeof cp932, nullptr, nullptr);
    bool read = LoadScenario(cp932, texts);
    EXPECT_EQ(read, size == ScenarioFileMaxBytes);
    EXPECT_STREQ(texts[1], read ? "30000" : "");
    DeleteFileW(path.c_str());
  }
  RemoveDirectoryW(folder.c_str());
}

// taxapp-cli --batch reads a pipe to its end: when the writer closes it, the program
// ends normally with every row computed, not with a read error.
TEST(FileRoles, BatchReadsAPipeToItsEnd) {
  const char* cli = std::getenv("TAXAPP_CLI");
  if (!cli || !*cli) GTEST_SKIP() << "TAXAPP_CLI does not name taxapp-cli.exe (file_roles.sh names it)";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite;
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
  ASSERT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 0));
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inRead;
  start.hStdOutput = outWrite;
  start.hStdError = outWrite;
  std::wstring command = L"\"" + Wide(cli) + L"\" --batch -";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process));
  CloseHandle(inRead);
  CloseHandle(outWrite);
  // Written in two parts, with a pause, as a script's pipe gives them; then closed.
  const std::string rows[] = {"5000,30000,3000,1000,20000\n", "2000,5000,4000,2000,3000\n"};
  for (const std::string& row : rows) {
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(inWrite, row.data(), (DWORD)row.size(), &done, nullptr));
    Sleep(100);
  }
  CloseHandle(inWrite);
  std::string output;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
  CloseHandle(outRead);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD status = 99;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  EXPECT_EQ(status, 0u) << output;
  EXPECT_EQ(output.find("taxapp-cli:"), std::string::npos) << output;
  EXPECT_NE(output.find("\n1,5000,30000,3000,1000,20000,"), std::string::npos) << output;
  EXPECT_NE(output.find("\n2,2000,5000,4000,2000,3000,"), std::string::npos) << output;
}

}  // namespace
