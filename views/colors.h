// The colours of the result views, as 0x00BBGGRR words.
#pragma once
#include "platform/types.h"

constexpr COLORREF Blue = 0x00FF0000;
constexpr COLORREF Yellow = 0x0000FFFF;
constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Black = 0x00000000;
constexpr COLORREF Green = 0x0000FF00;
constexpr COLORREF Cyan = 0x00FFFF00;
constexpr COLORREF Red = 0x000000FF;
constexpr COLORREF Magenta = 0x00FF00FF;
