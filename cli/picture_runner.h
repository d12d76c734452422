// The picture forms are drawn by a second program, taxapp-render, so that taxapp-cli
// itself loads no Qt: only a picture pays for the window system and its fonts.
//
// The renderer's command line: taxapp-render FORM RULES PARAMETER TEXT1 ... TEXT5, with
// a form of its table, the rule set's option value (from the table) and the five amount
// texts as CP932 bytes. The parameter of "png"
// is the scale (digits, MinScale to MaxScale), that of "pdf" the page's caption
// (CP932). On its standard output it writes the file's size in decimal digits and a line
// feed, then the file's bytes, closes it and exits 0; or it exits non-zero after lines
// on standard error, which taxapp-cli passes on as its own. The size tells taxapp-cli
// that the bytes are complete before the renderer's process has ended, so the file is
// saved while that process is torn down.
#pragma once
#include <functional>
#include <string>

#include "engine/amounts.h"
#include "engine/rule_set.h"

// What became of a picture: saved; drawn but not saved (save returned false); or not
// drawn, after the reasons on standard error (save is then not called).
enum class TPictureOutcome { Saved, NotSaved, NotDrawn };

// Runs the renderer and gives the picture's bytes to save as soon as all of them have
// come; then waits for the renderer to end. Each line the renderer wrote on standard
// error goes to standard error after "taxapp-cli: ".
TPictureOutcome RenderPicture(const char* form, const std::string& parameter, const TAmountTexts& texts, TRules rules,
                              const std::function<bool(const std::string& bytes)>& save);

// Empty when this build draws the form ("png", "pdf"); if not, the message that says so
// (UTF-8). Windows draws the picture in taxapp-cli itself (picture_direct.cpp), and has
// no PDF writer: there a PDF comes from the window's printing.
std::string PictureFormMissing(const char* form);
