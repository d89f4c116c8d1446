/*
 * Tests the counting, listing and writing of number combinations by playing independent routes
 * against each other. Counts are held against a factorial formula and against stepping through the
 * enumerator, and the enumerator against lists sorted by hand. Its lines then serve as the
 * reference for the streamed chunks, while the written file is compared with the memo text in GBK.
 * Random rounds use fixed seeds, so a failing round number can be reproduced.
 */
#include "picking/combinations.h"
#include "platform/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace numpick;
using numpick::test::TempDir;

namespace {

NumberSet setOf(std::initializer_list<int> numbers)
{
    NumberSet s;
    for (int n : numbers)
        s.insert(n);
    return s;
}

NumberSet firstNumbers(int count)
{
    return NumberSet::where([count](int n) { return n <= count; });
}

// next() has to succeed before current() is read, the first time too. A request without
// combinations gives an empty list.
std::vector<std::string> listed(const CombinationRequest& request)
{
    std::vector<std::string> out;
    for (CombinationEnumerator e(request); e.next();) {
        std::string line;
        appendCombinationText(line, e.current());
        out.push_back(line);
    }
    return out;
}

std::uint64_t enumerated(const CombinationRequest& request)
{
    std::uint64_t count = 0;
    for (CombinationEnumerator e(request); e.next();)
        ++count;
    return count;
}

// n! / (k! (n - k)!) in floating point: an independent formula.
std::uint64_t factorialFormula(int n, int k)
{
    // A double holds 49!, about 6e62, which no 64-bit integer could. Adding 0.5 before the cast
    // rounds to the nearest integer, so a quotient slightly below the true value is not cut down
    // by one. It needs k <= n; the caller handles larger k itself.
    double v = 1;
    for (int i = 2; i <= n; ++i)
        v *= i;
    for (int i = 2; i <= k; ++i)
        v /= i;
    for (int i = 2; i <= n - k; ++i)
        v /= i;
    return std::uint64_t(v + 0.5);
}

} // namespace

TEST(Combinations, CountsAreBinomialsWithoutFilters)
{
    EXPECT_EQ(countCombinations({NumberSet::all(), 6, {}}), 13983816u);
    // 0, 1 and 5 bring in sets smaller than the size asked for, where the answer must be 0 and not
    // an error.
    for (int n : {0, 1, 5, 6, 12, 30, 49})
        for (int k = kMinCombinationSize; k <= kMaxCombinationSize; ++k) {
            const CombinationRequest request{firstNumbers(n), k, {}};
            const std::uint64_t expected = k > n ? 0 : factorialFormula(n, k);
            EXPECT_EQ(countCombinations(request), expected) << n << " choose " << k;
            EXPECT_EQ(binomial(n, k), expected) << n << " choose " << k;
            // Listing is limited to the small sets, at most 12 choose 6 = 924 combinations per
            // request.
            if (n <= 12) {
                EXPECT_EQ(enumerated(request), expected) << n << " choose " << k;
            }
        }
}

TEST(Combinations, AscendingInsideLexicographicBetween)
{
    // The numbers go in unordered, so the order of the output cannot come from the order of
    // insertion.
    const auto lines = listed({setOf({9, 1, 5, 12}), 3, {}});
    EXPECT_EQ(lines, (std::vector<std::string>{"01 05 09", "01 05 12", "01 09 12", "05 09 12"}));
}

// The set 01 02 03 05 25 26 taken three at a time: 20 combinations, sorted
// by hand into each filter's cases.
TEST(Combinations, FiltersOnASmallSet)
{
    struct Case {
        const char* what;
        CombinationFilter filter;
        std::vector<std::string> expected;
    };
    // Ranges include both ends: 01 02 26 adds up to 29 and 01 05 25 to 31, and both are in the
    // 29-31 case. Of this set 25 and 26 count as big. Several filters must hold together: 02 05 25
    // has two odd, one big and no neighbours, while 02 03 25 fails on the pair 02 03. The highest
    // sum is 05 + 25 + 26 = 56, so 200-300 finds nothing.
    const Case cases[] = {
        {"run at most 1",
         {.maxRun = 1},
         {"01 03 05", "01 03 25", "01 03 26", "01 05 25", "01 05 26", "02 05 25", "02 05 26", "03 05 25", "03 05 26"}},
        {"sum 29-31",
         {.sum = ValueRange{29, 31}},
         {"01 02 26", "01 03 25", "01 03 26", "01 05 25", "02 03 25", "02 03 26"}},
        {"sum 6 alone", {.sum = ValueRange{6, 6}}, {"01 02 03"}},
        {"three odd", {.odd = ValueRange{3, 3}}, {"01 03 05", "01 03 25", "01 05 25", "03 05 25"}},
        {"no odd", {.odd = ValueRange{0, 0}}, {}},
        {"two big", {.big = ValueRange{2, 2}}, {"01 25 26", "02 25 26", "03 25 26", "05 25 26"}},
        {"no big", {.big = ValueRange{0, 0}}, {"01 02 03", "01 02 05", "01 03 05", "02 03 05"}},
        {"two odd, one big, no neighbours",
         {.odd = ValueRange{2, 2}, .big = ValueRange{1, 1}, .maxRun = 1},
         {"01 03 26", "01 05 26", "02 05 25", "03 05 26"}},
        {"sum 50-60 with one odd", {.sum = ValueRange{50, 60}, .odd = ValueRange{1, 1}}, {"02 25 26"}},
        {"sum out of reach", {.sum = ValueRange{200, 300}}, {}},
    };
    const NumberSet set = setOf({1, 2, 3, 5, 25, 26});
    for (const Case& c : cases) {
        const CombinationRequest request{set, 3, c.filter};
        EXPECT_EQ(listed(request), c.expected) << c.what;
        EXPECT_EQ(countCombinations(request), c.expected.size()) << c.what;
    }
    CombinationRequest runOfTwo{set, 3, {.maxRun = 2}};
    EXPECT_EQ(countCombinations(runOfTwo), 19u); // all but 01 02 03
}

TEST(Combinations, CountingAgreesWithListingUnderRandomFilters)
{
    // The draws form one sequence. Adding, removing or reordering a random() call changes all the
    // requests after it.
    std::mt19937 random(19);
    for (int round = 0; round < 40; ++round) {
        CombinationRequest request;
        request.numbers = NumberSet::where([&](int) { return random() % 3 != 0; });
        request.size = int(random() % 5) + 2;
        const int lo = int(random() % 150);
        // The upper ends are drawn so that they never fall below the lower ones, and the run is at
        // least 1. Otherwise the request would be rejected and both counts would agree on 0,
        // proving nothing.
        if (random() % 2)
            request.filter.sum = ValueRange{lo, lo + int(random() % 80)};
        if (random() % 2)
            request.filter.odd = ValueRange{int(random() % 3), int(random() % 3) + 2};
        if (random() % 2)
            request.filter.big = ValueRange{int(random() % 3), int(random() % 4) + 2};
        if (random() % 2)
            request.filter.maxRun = int(random() % 3) + 1;
        // Bounds the listing. Only size 6 can exceed the limit, from 39 numbers on (3262623); size
        // 4 has at most 211876 combinations, even with all 49.
        if (binomial(request.numbers.size(), request.size) > 3000000)
            request.size = 4;
        EXPECT_EQ(countCombinations(request), enumerated(request)) << "round " << round;
    }
    // The largest case, all filters at once.
    const CombinationRequest all{
        NumberSet::all(),
        6,
        {.sum = ValueRange{100, 200}, .odd = ValueRange{2, 4}, .big = ValueRange{1, 5}, .maxRun = 2}};
    EXPECT_EQ(countCombinations(all), enumerated(all));
}

TEST(Combinations, RejectsWhatCannotBeListed)
{
    // Sizes just outside 2 to 6, the three ranges reversed, and a run of 0, which no combination
    // could satisfy.
    const CombinationRequest bad[] = {
        {NumberSet::all(), 1, {}},
        {NumberSet::all(), 7, {}},
        {NumberSet::all(), 3, {.sum = ValueRange{90, 80}}},
        {NumberSet::all(), 3, {.odd = ValueRange{2, 1}}},
        {NumberSet::all(), 3, {.big = ValueRange{3, 0}}},
        {NumberSet::all(), 3, {.maxRun = 0}},
    };
    for (const CombinationRequest& r : bad) {
        EXPECT_FALSE(checkCombinationRequest(r)) << r.size;
        EXPECT_FALSE(checkCombinationRequest(r).error().message.empty());
        // Counting and enumerating do not depend on the caller having checked first: a rejected
        // request behaves as an empty one.
        EXPECT_EQ(countCombinations(r), 0u);
        EXPECT_EQ(enumerated(r), 0u);
    }
}

TEST(Combinations, MemoTextStopsAtTheLimitButCountsAll)
{
    const CombinationRequest request{firstNumbers(6), 2, {}};
    // The limit cuts the lines, not the total: three are listed, but the last line gives 6 choose
    // 2 = 15. With an empty set the total stands alone.
    EXPECT_EQ(toUtf8(combinationsText(request, 3)), "01 02\r\n01 03\r\n01 04\r\n共15注\r\n");
    EXPECT_EQ(toUtf8(combinationsText({NumberSet(), 2, {}})), "共0注\r\n");
}

TEST(Combinations, StreamedFileEqualsTheListedLines)
{
    TempDir dir;
    const auto file = dir / "组合.txt";
    // Several chunks' worth of lines.
    const CombinationRequest request{firstNumbers(30), 4, {.sum = ValueRange{20, 90}}};
    std::uint64_t lastReport = 0;
    // The callback gets the running number of lines done, which must grow with each call.
    // Returning true lets the writing go on.
    auto written = writeCombinationsFile(file, request, [&](std::uint64_t done) {
        EXPECT_GT(done, lastReport);
        lastReport = done;
        return true;
    });
    // Fatal, because *written is read next and holds the line count only on success.
    ASSERT_TRUE(written) << toUtf8(written.error().message);
    EXPECT_EQ(*written, countCombinations(request));
    EXPECT_GT(lastReport, 0u);
    const std::string bytes = test::readBytes(file);
    EXPECT_EQ(bytes, toGbk(combinationsText(request, UINT64_MAX)));
    // The leading line break shows that the total stands on a line of its own after the last
    // combination.
    const std::string total = "\r\n" + toGbk(u"共" + decimal(static_cast<long long>(*written)) + u"注\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - total.size()), total);
}

// The stream writes lines straight into its chunks (without a filter by
// rewriting only the tail that moved): the same lines as the enumerator
// lists, whatever the set, the size, the filters and the line end.
TEST(Combinations, StreamEqualsTheEnumeratedLines)
{
    std::mt19937 random(29);
    for (int round = 0; round < 60; ++round) {
        CombinationRequest request;
        const int keep = 1 + int(random() % 4);
        // Keeps each number with a chance of one to four fifths, so the rounds range from sparse
        // sets to dense ones.
        request.numbers = NumberSet::where([&](int) { return random() % 5 < unsigned(keep); });
        request.size = int(random() % 5) + 2;
        if (binomial(request.numbers.size(), request.size) > 400000)
            request.size = 2;
        // Even rounds have no filter and odd ones do, so both ways of producing lines are
        // exercised. As the line end changes with a period of three, each way meets both line ends
        // within six rounds.
        if (round % 2) {
            request.filter.sum = ValueRange{int(random() % 60), 60 + int(random() % 120)};
            if (random() % 2)
                request.filter.maxRun = int(random() % 3) + 1;
        }
        const std::string lineEnd = round % 3 ? "\n" : "\r\n";
        std::string expected;
        for (const std::string& line : listed(request))
            expected += line + lineEnd;
        std::string streamed;
        std::uint64_t lastReport = 0;
        const std::uint64_t count =
            streamCombinations(request, lineEnd, [&](std::string_view chunk, std::uint64_t done) {
                EXPECT_GT(done, lastReport);
                lastReport = done;
                streamed += chunk;
                return true;
            });
        EXPECT_EQ(streamed, expected) << "round " << round;
        EXPECT_EQ(count, enumerated(request)) << "round " << round;
        // The last report must cover the final chunk too. With no combinations both values stay 0.
        EXPECT_EQ(lastReport, count) << "round " << round;
    }
    // A sink that stops after its first chunk gets no more, and the count
    // says how many lines it got.
    std::string first;
    const std::uint64_t stopped =
        streamCombinations({NumberSet::all(), 6, {}}, "\n", [&](std::string_view chunk, std::uint64_t) {
            first += chunk;
            return false;
        });
    EXPECT_GT(stopped, 0u);
    // A line of six takes 6 * 2 digits, 5 spaces and 1 line end, 18 bytes. The chunk that was
    // answered with false is included in the returned count.
    EXPECT_EQ(first.size(), stopped * 18);
    EXPECT_EQ(first.substr(0, 36), "01 02 03 04 05 06\n01 02 03 04 05 07\n");
}

TEST(Combinations, CancelledFileLeavesTheTargetAlone)
{
    TempDir dir;
    const auto file = dir / "组合.txt";
    test::writeBytes(file, "old");
    // 49 choose 4 is 211876, so the callback refuses well before the end, at the first report of
    // 10000 lines or more.
    auto written =
        writeCombinationsFile(file, {NumberSet::all(), 4, {}}, [](std::uint64_t done) { return done < 10000; });
    EXPECT_FALSE(written);
    EXPECT_EQ(test::readBytes(file), "old");
    // One directory entry means that the abandoned write left no partial file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A missing parent directory is reported as a failure and not created on the way. The progress
    // callback may be omitted.
    EXPECT_FALSE(writeCombinationsFile(dir / "no such dir" / "x.txt", {NumberSet::all(), 2, {}}));
}
