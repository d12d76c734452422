// The picture forms are drawn by a second program, taxapp-render, so that taxapp-cli
// itself loads no Qt: only a picture pays for the window system and its fonts.
//
// The renderer's command line: taxapp-render FORM PARAMETER TEXT1 ... TEXT5, with a
// form of its table and the five amount texts as CP932 bytes. The parameter of "png"
// is the scale (digits, MinScale to MaxScale), that of "pdf" the page's caption
// (CP932). It writes the file's bytes to its standard output and exits 0, or exits
// non-zero after a line on standard error.
#pragma once
#include <string>

#include "engine/amounts.h"

// taxapp-render beside this program (the build tree), else in the installed
// libexec folder relative to it. Empty when neither exists.
std::string RendererPath();

// Runs the renderer and collects the picture's bytes. Returns false, after a line on
// standard error when the renderer could not tell, when no picture came.
bool RenderPicture(const char* form, const std::string& parameter, const TAmountTexts& texts,
                   std::string& bytes);
