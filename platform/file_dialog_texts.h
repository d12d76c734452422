// The file dialogs' own limits and messages, the same in both backends. Pure.
#pragma once

constexpr int PathBytes = 79;    // the caller's buffer holds 80 bytes with the zero
constexpr int TypedBytes = 255;  // what the name edit takes; OK refuses a path over PathBytes

// The messages, with "%1" for the path or the byte count where they name one.
inline constexpr char16_t FolderNotFound[] = u"ﾃﾞｨﾚｸﾄﾘが見つかりません.";
inline constexpr char16_t FolderUnreadable[] = u"ﾃﾞｨﾚｸﾄﾘを読めません.\n%1";
inline constexpr char16_t NotCp932[] = u"ﾊﾟｽ名にｼﾌﾄJISで表せない文字があります.\n%1";
inline constexpr char16_t TooLong[] = u"ﾊﾟｽ名が長すぎます (%1ﾊﾞｲﾄ).\n79ﾊﾞｲﾄまでにしてください.";
// The pattern the dialogs list until one is typed.
inline constexpr char16_t FirstPattern[] = u"*.jjy";
