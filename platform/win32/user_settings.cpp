// The user's settings on Win32: string values of the registry key
// HKEY_CURRENT_USER\Software\TaxApp, written as UTF-16 (REG_SZ). Reading creates nothing.
#include "platform/win32/windows_api.h"

#include <cstring>
#include <string>

#include "platform/user_settings.h"
#include "platform/win32/text.h"

namespace {
constexpr wchar_t SettingsKey[] = L"Software\\TaxApp";
}

// Once size is at least 1, a failure leaves value as an empty string. The registry is read twice,
// first for the length and then for the text.
bool ReadUserSetting(const char* name, char* value, int size) {
  if (size < 1) return false;
  value[0] = 0;
  std::wstring wideName = WideFromCp932(name);
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS)
    return false;
  std::wstring stored(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = (DWORD)(stored.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, wideName.c_str(), RRF_RT_REG_SZ, nullptr, stored.data(), &bytes) !=
      ERROR_SUCCESS)
    return false;
  // The buffer has a spare zero unit and the count includes the stored terminator, so the text is
  // cut at its first zero.
  stored.resize(wcslen(stored.c_str()));
  bool ok = false;
  std::string text = Cp932FromWide(stored, &ok);
  // A text that does not fit is refused, not shortened: size 8 takes at most 7 bytes and the
  // terminator.
  if (!ok || (int)text.size() >= size) return false;
  std::memcpy(value, text.c_str(), text.size() + 1);
  return true;
}

// RegSetKeyValueW creates the key when it is absent. The length is in bytes with the terminator,
// so "ab" counts 6.
bool WriteUserSetting(const char* name, const char* value) {
  std::wstring wideName = WideFromCp932(name), wideValue = WideFromCp932(value);
  return RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, wideName.c_str(), REG_SZ, wideValue.c_str(),
                         (DWORD)((wideValue.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// A registry key has no place that something else could take.
std::string BlockedUserSettings() { return std::string(); }
