#pragma once
// The locked kill record (杀码记录): what a recipe struck for a draw, written
// down before that draw. A recipe tried on past draws can be tuned to them;
// only kills fixed in advance show what it is worth. A record is never
// worked out again: when its draw is in the history it is settled 对 or 错
// from the Numbers stored with it.
//
// A player may follow several ways of striking numbers side by side: each
// record belongs to a method, named by the player, and each method locks
// each issue at most once. Methods are judged apart, and the best of them
// against the best of as many random ones (chance.h, bestOfChance).
//
// File (杀码记录.txt in the program directory; GBK, CR LF, written whole and
// atomically by KillRecordStore, killrecordstore.h): the header line
//   期数<TAB>方法<TAB>锁定时间<TAB>开奖日期<TAB>年份<TAB>杀码<TAB>步骤
// then one line per record, by issue:
//   2019016<TAB>公式<TAB>2019-02-05 20:31:07<TAB>2019-02-07<TAB>2019<TAB>01 02 15<TAB>kill:01 02<TAB>prev-tail
// the issue, the method, the lock time, the draw date the steps were worked
// out for, the catalogue year of the static steps, the struck Numbers (two
// digits, ascending, one space apart; empty when none) and one field per
// step. In the method and in a step, \ TAB CR LF are written \\ \t \r \n
// and a character GBK cannot hold as \u{hex code point}, so each reads back
// exactly as locked.
//
// Files written before there were methods have no 方法 field: their header
// is 期数<TAB>锁定时间<TAB>开奖日期<TAB>年份<TAB>杀码<TAB>步骤 (or none), and
// their records read as the method 默认. The first save writes the new
// header; an older copy of the program refuses such a file rather than
// writing over it.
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

// The method of the records written before there were methods, and of a
// lock that names none.
inline constexpr std::u16string_view kDefaultMethod = u"默认";

struct KillRecord {
    std::uint32_t issueCode = 0; // the seven digits as a number
    DateTime lockedAt;
    CivilDate drawDate;
    int year = kDefaultCatalogueYear;
    NumberSet struck;
    std::vector<std::u16string> steps; // as written
    std::u16string method = std::u16string(kDefaultMethod);
    bool operator==(const KillRecord&) const = default;
};

// A method's name as the player typed it, without the spaces around it.
// Refused: an empty name, and one with a control character (a TAB or a line
// end would split the fields of `history methods`).
Result<std::u16string> methodName(std::u16string_view text);

// The file's lines; a malformed line is refused with its line number.
Result<std::vector<KillRecord>> parseKillRecords(std::string_view bytes);
std::string killRecordBytes(const std::vector<KillRecord>& records);

struct LockRequest {
    // Default: the issue a draw on drawDate would get (history::nextIssueAfter).
    std::optional<std::uint32_t> issueCode;
    CivilDate drawDate; // the day of that draw
    DateTime now;
    std::u16string method = std::u16string(kDefaultMethod);
};

// The issue a lock of the request takes: refused when it is drawn or is not
// after the newest draw of the history.
Result<std::uint32_t> lockIssue(const history::DrawHistory& history, std::optional<std::uint32_t> issueCode,
                                const CivilDate& drawDate);

struct Locked {
    KillRecord record;
    bool alreadyLocked = false; // the same Numbers were locked before; nothing written
};

// Works out what the recipe strikes now for the requested issue and adds
// it to the records of the method, in issue order. Refused: a name that is
// no method name, an issue that is drawn or is not after the newest draw of
// the history, and an issue the method locked before with other Numbers (a
// record is never changed).
Result<Locked> lockKill(std::vector<KillRecord>& records, const history::DrawHistory& history, const Recipe& recipe,
                        const LockRequest& request);

// Gives the records of a method another name; nothing else of them changes.
// Refused: a method without records, a name that is no method name, and
// one that another method has (two methods' records are never mixed).
// Returns how many records were renamed.
Result<int> renameMethod(std::vector<KillRecord>& records, std::u16string_view from, std::u16string_view to);

// The methods that have records, in name order (by code point).
std::vector<std::u16string> methodNames(const std::vector<KillRecord>& records);
// The records of one method, by issue.
std::vector<KillRecord> recordsOf(const std::vector<KillRecord>& records, std::u16string_view method);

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

// One method's records settled, for the table of methods.
struct MethodRow {
    std::u16string method;
    KillRecordSummary summary; // its records, by issue
    DateTime firstLock; // the earliest lock time among them
    int currentRun = 0; // the run of 对 or of 错 its newest drawn record ends; 0 while none is drawn
    bool currentHit = false;
};

struct MethodTable {
    // By chance figure, smallest first, then by name (code point order);
    // the methods with nothing drawn yet last, by name.
    std::vector<MethodRow> rows;
    // The methods with a drawn record, the first rows: the N of the best
    // of N. rows[0] is the best of them.
    int counted = 0;
    ChanceFigure corrected; // bestOfChance of rows[0] among counted; counted > 0 only
};

MethodTable settleMethods(const std::vector<KillRecord>& records, const history::DrawHistory& history);

// As `history methods` prints it: 方法, 已开奖, 正确, 正确率, 基准, 机会,
// 结论, 首次锁定 (the date of the first lock; the four before it "-" while
// nothing is drawn), one line per row, an empty line, then 方法数, 最好,
// 校正机会 and 结论 of the best of N ("-" for the last three while no
// method is drawn); TAB, LF.
std::u16string methodsText(const MethodTable& table);

// Which methods have locked an issue and which have not yet: the issue a
// lock of issueCode / drawDate takes (lockIssue), the methods with a record
// for it and the others, each in name order.
struct NextLocks {
    std::uint32_t issueCode = 0;
    std::vector<std::u16string> locked, missing;
};
Result<NextLocks> nextLocks(const std::vector<KillRecord>& records, const history::DrawHistory& history,
                            std::optional<std::uint32_t> issueCode, const CivilDate& drawDate);

// The record of the method's newest issue, whose steps lock the method
// again; null when the method has none.
const KillRecord* newestRecordOf(const std::vector<KillRecord>& records, std::u16string_view method);

// "2019016".
std::u16string issueText(std::uint32_t issueCode);

} // namespace numpick::analysis
