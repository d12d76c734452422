#include "resources/cli_texts.h"

#include <cstring>

#include "resources/amount_texts.h"
#include "resources/rules_texts.h"

namespace {

// Each half takes the five names or words in place of its "%" and the rule sets' lines
// in place of its byte 01 (a byte no CP932 character holds; "@" is the second byte of "ァ"). The options' columns line up in CP932 bytes, one byte a column of
// a terminal, and no line is wider than 80 columns.
const char HelpJa[] =
    "使い方: taxapp-cli [--rules 値] [--csv [--header] | --png ファイル [--scale N]\n"
    "                   | --pdf ファイル]\n"
    "                   % | シナリオ.jjy\n"
    "        taxapp-cli [--rules 値] --batch [CSVファイル]\n"
    "\n"
    "事業用資産の譲渡税額を短期譲渡と長期譲渡について計算し、現状と、希望手取額を\n"
    "残す目標の譲渡収入とを表にして出力します。金額は千円単位の整数で、入力画面と\n"
    "同じく各項目 7 文字以内、0 から 9999999 までです。シナリオファイル (.jjy) の\n"
    "金額も同じく検査します。ファイル名 - は標準入力です。\n"
    "--batch は 1 行に 5 つの金額の CSV を読み、行ごとに入力画面と同じ検査をして、\n"
    "row、5 つの金額と 22 の数値の CSV を入力の順に出力します。\n"
    "--pdf の見出しはウィンドウのタイトルと同じく、シナリオファイルの名前か\n"
    "[無題] です。\n"
    "既定のほかの税制は分離課税の税率、所得税に付く特別所得税、住民税、ミニマム\n"
    "タックスで計算し、表の前に税制の名前の 1 行を出力します。CSV の列は同じです。\n"
    "\n"
    "\x01"
    "  --csv              表の代わりに slot,text,figure の CSV を出力します\n"
    "  --header           --csv で、--batch と同じ列名の見出しと 1 行を出力します\n"
    "  --batch            CSV の各行の 5 つの金額を計算して CSV で出力します\n"
    "                     (ファイルなし・- は標準入力)\n"
    "  --png ファイル     表とグラフの画面を PNG ファイルに書き出します\n"
    "  --scale N          --png で、画面を N 倍 (1 から 8) に拡大します (ぼかしなし)\n"
    "  --pdf ファイル     印刷と同じ報告のページを A4 の PDF ファイルに書き出します\n"
    "  --version          版を表示します\n"
    "  --help             この説明を表示します\n"
    "  -h                 --help と同じです\n"
    "\n"
    "終了コード: 0 正常、1 ファイルを読めない・書けない、2 使い方または入力の誤り\n"
    "(--batch: 拒否した行があれば 2)\n"
    "\n";
const char HelpEn[] =
    "Usage: taxapp-cli [--rules VALUE] [--csv [--header] | --png FILE [--scale N]\n"
    "                  | --pdf FILE]\n"
    "                  INCOME PROCEEDS COST EXPENSES DESIRED | SCENARIO.jjy\n"
    "       taxapp-cli [--rules VALUE] --batch [FILE.csv]\n"
    "\n"
    "Computes the transfer tax of a business property sale under the short-term and\n"
    "the long-term rule: for the sale as entered, and for the target proceeds that\n"
    "leave the desired net amount after tax. The amounts are whole numbers in\n"
    "thousands of yen:\n"
    "%,\n"
    "each at most 7 characters and from 0 to 9999999, as the input dialog checks\n"
    "them; so are the amounts of a scenario file (.jjy). The file name - is\n"
    "standard input. --batch reads CSV rows of five amounts, checks each row as the\n"
    "input dialog does, and writes the row number, the five amounts and the 22\n"
    "figures as CSV, in input order. The heading of --pdf is the window's caption:\n"
    "the scenario file's name, or [無題] (untitled) for amounts and standard input.\n"
    "The rule sets other than the default compute by flat separate-taxation rates,\n"
    "the special taxes on the income tax, the resident taxes and the minimum tax,\n"
    "and start the table with a line naming the rule set; the CSV columns are the\n"
    "same.\n"
    "\n"
    "\x01"
    "  --csv              print slot,text,figure as CSV instead of the table\n"
    "  --header           with --csv: the batch form's column names and one row\n"
    "  --batch            compute each CSV row of five amounts\n"
    "                     (from FILE, or standard input when absent or -)\n"
    "  --png FILE         write the window's picture (table and graph) to a PNG file\n"
    "  --scale N          with --png: enlarge the picture N times (1 to 8), unblurred\n"
    "  --pdf FILE         write the printed report page to an A4 PDF file\n"
    "  --version          show the version\n"
    "  --help             show this help\n"
    "  -h                 the same as --help\n"
    "\n"
    "Exit codes: 0 done, 1 a file could not be read or written, 2 usage or input\n"
    "error (--batch: 2 when a row was refused).\n";

// The column where the options' descriptions start.
constexpr int HelpColumn = 21;

// The text with the five, joined by `between` and before the last by `last`, in place
// of its "%", and the rule sets' lines in place of its byte 01.
std::string WithAmounts(std::string text, const char* const (&words)[AmountCount], const char* between,
                        const char* last, bool japanese) {
  // Joined on lines of at most 78 columns: a separator's space becomes a line end where
  // the next word would pass them.
  std::string joined = words[0];
  std::size_t column = joined.size();
  for (int i = 1; i < AmountCount; ++i) {
    std::string separator = i + 1 < AmountCount ? between : last;
    const std::size_t more = separator.size() + std::strlen(words[i]);
    if (column + more > 78 && separator.back() == ' ') {
      separator.back() = '\n';
      column = 0;
    } else {
      column += more;
    }
    column = separator.back() == '\n' ? std::strlen(words[i]) : column;
    joined += separator + words[i];
  }
  text.replace(text.find('%'), 1, joined);
  return text.replace(text.find('\x01'), 1, RulesHelpLines(japanese, HelpColumn));
}

}  // namespace

std::string CliHelpText() {
  return WithAmounts(HelpJa, AmountNames, " ", " ", true) + WithAmounts(HelpEn, AmountWords, ", ", " and ", false);
}

std::string CliUsageLine() {
  const std::string rules = "[--rules " + RulesSynopsis(false) + "]";
  return "taxapp-cli: 使い方 / usage: taxapp-cli " + rules +
         " [--csv [--header] | --png FILE [--scale N] | --pdf FILE]"
         " INCOME PROCEEDS COST EXPENSES DESIRED | SCENARIO.jjy;  taxapp-cli " +
         rules + " --batch [FILE.csv]  (--help)\n";
}

// Each name beside its slot, so that the order is checked.
constexpr TSlotColumn SlotColumns[SlotCount] = {
    {SlotShortGain, "short_gain"},
    {SlotShortProceeds, "short_proceeds"},
    {SlotShortExpenses, "short_expenses"},
    {SlotShortTax, "short_tax"},
    {SlotShortNet, "short_net"},
    {SlotLongGain, "long_gain"},
    {SlotLongProceeds, "long_proceeds"},
    {SlotLongExpenses, "long_expenses"},
    {SlotLongTax, "long_tax"},
    {SlotLongNet, "long_net"},
    {SlotShortTargetGain, "short_target_gain"},
    {SlotShortTargetProceeds, "short_target_proceeds"},
    {SlotShortTargetExpenses, "short_target_expenses"},
    {SlotShortTargetTax, "short_target_tax"},
    {SlotShortTargetNet, "short_target_net"},
    {SlotShortDesiredNet, "short_desired_net"},
    {SlotLongTargetGain, "long_target_gain"},
    {SlotLongTargetProceeds, "long_target_proceeds"},
    {SlotLongTargetExpenses, "long_target_expenses"},
    {SlotLongTargetTax, "long_target_tax"},
    {SlotLongTargetNet, "long_target_net"},
    {SlotLongDesiredNet, "long_desired_net"},
};
// The array's size alone proves little: with an entry left out it would still compile, its last
// element filled with zeros.
static_assert(OnePerSlotInOrder(SlotColumns), "one column name per slot, in slot order");
