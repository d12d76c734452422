// taxapp-cli's own texts (CP932): its help and the line that follows a usage error.
#pragma once
#include <string>

// The help, its Japanese half and then its English one, with the amounts' names and
// words as amount_texts holds them.
std::string CliHelpText();

// "taxapp-cli: 使い方 / usage: ...", ended by "\n".
extern const char CliUsageLine[];
