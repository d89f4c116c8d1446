#pragma once
// The locked kill record (杀码记录): what a recipe struck for a draw, written
// down before that draw. A recipe tried on past draws can be tuned to them;
// only kills fixed in advance show what it is worth. A record is never
// worked out again: when its draw is in the history it is settled 对 or 错
// from the Numbers stored with it.
//
// File (杀码记录.txt in the program directory; GBK, CR LF, written whole and
// atomically by KillRecordStore, killrecordstore.h): the header line
//   期数<TAB>锁定时间<TAB>开奖日期<TAB>年份<TAB>杀码<TAB>步骤
// then one line per record, by issue:
//   2019016<TAB>2019-02-05 20:31:07<TAB>2019-02-07<TAB>2019<TAB>01 02 15<TAB>kill:01 02<TAB>prev-tail
// the issue, the lock time, the draw date the steps were worked out for,
// the catalogue year of the static steps, the struck Numbers (two digits,
// ascending, one space apart; empty when none) and one field per step. In a
// step, \ TAB CR LF are written \\ \t \r \n and a character GBK cannot
// hold as \u{hex code point}, so every step reads back exactly as locked.
#include "analysis/backtest.h"
#include "analysis/chance.h"
#include "forecast/forecast.h"
#include "history/drawrecord.h"
#include "platform/clock.h"
#include "platform/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::analysis {

struct KillRecord {
    std::uint32_t issueCode = 0; // the seven digits as a number
    DateTime lockedAt;
    CivilDate drawDate;
    int year = kDefaultCatalogueYear;
    NumberSet struck;
    std::vector<std::u16string> steps; // as written
    bool operator==(const KillRecord&) const = default;
};

// The file's lines; a malformed line is refused with its line number.
Result<std::vector<KillRecord>> parseKillRecords(std::string_view bytes);
std::string killRecordBytes(const std::vector<KillRecord>& records);

struct LockRequest {
    // Default: the issue a draw on drawDate would get (history::nextIssueAfter).
    std::optional<std::uint32_t> issueCode;
    CivilDate drawDate; // the day of that draw
    DateTime now;
};

struct Locked {
    KillRecord record;
    bool alreadyLocked = false; // the same Numbers were locked before; nothing written
};

// Works out what the recipe strikes now for the requested issue and adds
// it to the records, in issue order. Refused: an issue that is drawn or is
// not after the newest draw of the history, and an issue locked before with
// other Numbers (a record is never changed).
Result<Locked> lockKill(std::vector<KillRecord>& records, const history::DrawHistory& history, const Recipe& recipe,
                        const LockRequest& request);

struct SettledRecord {
    KillRecord record;
    bool drawn = false; // its draw is in the history
    std::uint8_t special = 0; // drawn only
    bool hit = false; // 对: the special number was not struck
};

struct KillRecordSummary {
    std::vector<SettledRecord> rows; // by issue
    int drawn = 0;
    int hits = 0;
    double baseline = 0; // mean of remaining / 49 over the drawn records
    ChanceFigure chance; // of the drawn records alone

    double rate() const { return drawn == 0 ? 0 : double(hits) / double(drawn); }
};

// Each record against the last well-formed draw of its issue.
KillRecordSummary settleKillRecords(const std::vector<KillRecord>& records, const history::DrawHistory& history);

// As the command line prints it: 期数, 锁定时间, 杀码数, 特码, 结果 (特码 and
// 结果 "-" while undrawn), an empty line, then 已开奖, 正确, 正确率, 基准, 机会
// and 结论 ("-" for the last four while nothing is drawn); TAB, LF.
std::u16string killRecordText(const KillRecordSummary& summary);

// "2019016".
std::u16string issueText(std::uint32_t issueCode);

} // namespace numpick::analysis
