#pragma once
// Bets as players write them in a chat or on a slip, read into the bets of
// the program (bet.h), whose canonical lines are what is saved:
//
//   [ISSUE] [PLAY] SELECTION STAKE
//
// The line is first read the way the statistics counter reads text: remarks
// in brackets cut out, traditional characters made simplified, full-width
// digits and letters made ASCII. Then:
//   STAKE      the last field (after a space), or what follows the last 各
//              or 每 ("各10", "每注10"), so a stake that looks like a number is
//              never one; 元 块 米 文 may follow it. 各数 instead of 各 stands
//              for every number of the zodiacs before it ("鸡猪各数5": 特码 on
//              the numbers of 鸡 and 猪 in the catalogue's year).
//   ISSUE      seven digits, or three ("016": the next issue numbered 016
//              after the newest draw), optionally 第…期; without one, the
//              issue of the context.
//   PLAY       a play or a name players use (bet.h), also with Arabic
//              numerals ("6不中", "3中2", "2全中"), and also run together with
//              the selection ("特码红单"); without one, 特码.
//   SELECTION  numbers, zodiacs, tails or words separated by spaces, commas,
//              dots, 、, slashes, colons or semicolons; zodiacs and tails may
//              run together ("鼠虎马猴", "0尾5尾"); 拖头 as "08拖18.28.13".
// The plays with one unit per word (特码 on words and zodiacs, 平特, 正码1 …
// 正码6, 总和) make one bet per word ("鼠羊各20" is 特码 鼠 and 特码 羊); the
// others one bet of all that is chosen. A stake is always each unit's.
#include "bets/bet.h"
#include "catalogue/catalogue.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

struct SlipContext {
    // The issue of a line that names none (the next issue, or the player's
    // choice); none: such a line is refused.
    std::optional<std::u16string> issue;
    // The newest issue drawn, after which a three-digit issue is read; none
    // (no draw yet): a three-digit issue is refused.
    std::optional<std::uint32_t> newestDrawn;
    // The issues are neither required nor read (money per number, where
    // the bets are not kept); the bets then carry 0000000.
    bool issuesIgnored = false;
    // Whose zodiacs 各数 stands for.
    const CategoryCatalogue* catalogue = &CategoryCatalogue::standard();
};

// Seven digits as they are, or three read as the next issue of that number
// after the newest draw: 016 after 2019015 is 2019016, after 2019016 it is
// 2020016. The message says what is wrong (no draw to read it after, 000,
// an issue past 9999999, anything else).
Result<std::u16string> readIssue(std::u16string_view text, std::optional<std::uint32_t> newestDrawn);

// One line; none for a blank line, a comment (#) or a remark alone.
Result<std::vector<Bet>> readBetLine(std::u16string_view line, const SlipContext& context);

// A line of a slip that holds bets, or that does not read.
struct SlipLine {
    size_t line = 0; // 1-based
    std::u16string text; // as written
    std::vector<Bet> bets;
    std::u16string error; // empty when it reads
};
using SlipSink = std::function<void(const SlipLine& line)>;
// Every line in turn, the sink seeing those that hold bets or do not read.
// A line that is an issue alone ("016期", "第2019016期") is the issue of the
// lines after it that name none; blank lines and remarks are skipped.
void readSlip(std::u16string_view text, const SlipContext& context, const SlipSink& sink);

struct Slip {
    std::vector<Bet> bets;
    std::vector<size_t> lines; // the 1-based line of each bet
    std::vector<SlipLine> errors; // the lines that do not read
};
Slip readSlip(std::u16string_view text, const SlipContext& context);

// What a bet stakes: its units times the stake of each.
long long betAmountCents(const Bet& bet);

struct SlipTotals {
    long long units = 0;
    long long cents = 0;
    bool tooLarge = false; // beyond 64 bits: not to be shown
};
SlipTotals slipTotals(const std::vector<Bet>& bets);

// The text of `numpick-cli bets parse`: one line per bet, "BET\tUNITS\tAMOUNT"
// with the bet's canonical line, then an empty line and
// "合计\tUNITS\tAMOUNT"; LF. An error when the total leaves 64 bits.
Result<std::u16string> slipText(const std::vector<Bet>& bets);
// "第 3 行\tLINE\tREASON\n": a TAB in the line is a space, so it stays one
// field.
std::u16string slipErrorText(const SlipLine& line);

} // namespace numpick::bets
