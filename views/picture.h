// The client area's picture as the main window shows it after the results command and
// a paint: the class background, the result table and the graph.
#pragma once
#include <string>

#include "engine/result_sheet.h"
#include "platform/types.h"

constexpr int ClientWidth = 612;
constexpr int ClientHeight = 346;

// Draws the result table and then the graph of a sheet, as a paint with results does.
void DrawClientPicture(HDC dc, const TResultSheet& sheet);

// Draws the picture of a sheet on a fresh 612 x 346 surface and gives it, enlarged
// scale times without smoothing, as the bytes of a PNG file. Returns false when it
// cannot be encoded. Needs PlatformStart() or PlatformStartDrawing().
bool EncodeClientPicture(const TResultSheet& sheet, int scale, std::string& png);
