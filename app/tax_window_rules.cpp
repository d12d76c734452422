// The rule set of the main window: chosen in the client area's context menu, kept in the
// user's settings for the next start, shown at the end of the caption. Choosing one
// recomputes the shown results by it and changes nothing of the scenario.
#include "app/tax_window.h"
#include "platform/user.h"
#include "platform/user_settings.h"
#include "resources/resource_ids.h"

namespace {

const char RulesSetting[] = "Rules";
const char SettingsCaption[] = "税制の選択";
const char BlockedSettings[] = " は\n通常のファイルではないので,\n税制の選択を保存できません.";
const char SettingsFailure[] = "税制の選択を保存できません.";

}  // namespace

TRules SavedRules() {
  char option[16];
  TRules rules = DefaultRules;
  if (ReadUserSetting(RulesSetting, option, sizeof option)) RulesFromOption(option, &rules);
  return rules;
}

bool TTaxWindow::CommandChecked(int id) {
  return id == RulesCommand(Rules);
}

void TTaxWindow::UseRules(TRules rules) {
  Rules = rules;
  ShowCaption();
  if (NoResults) return;
  // The same amounts by the other rules: the table at once, then the graph.
  StoreResults(Simulate(ResultAmounts, Rules).Figures);
  ShowGraph();
}

// The choice holds for this run even where the settings cannot be written, and the user
// is told that it was not kept; a settings file that is no regular file is not written
// over.
void TTaxWindow::ChooseRules(TRules rules) {
  UseRules(rules);
  if (WriteUserSetting(RulesSetting, RuleSetOf(rules).Option)) return;
  const std::string blocked = BlockedUserSettings();
  MessageBox(HWindow, blocked.empty() ? SettingsFailure : (blocked + BlockedSettings).c_str(), SettingsCaption,
             MB_OK | MB_ICONEXCLAMATION);
}
