#pragma once
// Omission, hot and cold numbers over the recent draws of the history.
//
// Only well-formed records take part; malformed and empty lines are left
// out before the window is taken, so "the last 10 draws" are the last ten
// real draws of the file.
//
// A window is the last N of those draws (all of them when N is kAllDraws or
// larger than the history). An item (a Number or a Category) "comes" in a
// draw when the draw's special number is one of its members, or, in the
// all-seven mode, when any of the draw's seven numbers is. An item comes at
// most once per draw. With L the window length and k the draws the item
// came in, the window splits into k + 1 gaps of draws without it: the
// leading gap before its first coming, the gaps between comings, and the
// current open gap after its last coming (each may be 0). Then
//   count   = k
//   current = the open gap: draws since it last came, 0 when it came in the
//             newest draw, L when it never came
//   longest = the largest of the k + 1 gaps
//   average = the mean of the k + 1 gaps = (L - k) / (k + 1)
//
// Zodiac and element Categories (金号.., 金肖.., the zodiac groups 天肖..
// and the twelve animals) never use the catalogue's tables for a past
// draw: they come when the zodiac or element character stored with the
// draw is one of theirs, and a draw whose stored character is not an animal
// (or an element) simply brings none of them. Only the special number
// carries those characters, so the all-seven mode leaves these Categories
// out, all but the twelve animals (平特): an animal comes when at least one
// of the seven numbers is of it in the catalogue of the draw's lottery year
// (the year of its date under the setting 生肖换年, lotteryyear.h), as a
// 平特 bet on it is settled.
#include "catalogue/catalogue.h"
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace numpick::analysis {

inline constexpr int kAllDraws = 0;
// The windows the page offers; kAllDraws is "全部".
inline constexpr std::array<int, 5> kWindows = {10, 30, 50, 100, kAllDraws};
inline constexpr int kHotColdSize = 10;

enum class Mode : std::uint8_t { Special, AllSeven };

// One well-formed draw, reduced to what the analysis reads.
struct Draw {
    std::uint32_t record = 0; // 0-based index into the DrawHistory
    std::uint8_t special = 0; // 1..49
    std::int8_t zodiac = -1; // stored animal as a Zodiac, -1 when it is none
    std::int8_t element = -1; // stored element as an Element, -1 when it is none
    std::int8_t yearAnimal = 0; // the Zodiac of the draw's lottery year
    std::uint64_t seven = 0; // NumberSet mask of the six regular numbers and the special
    std::uint64_t six = 0; // NumberSet mask of the six regular numbers alone
};

// The animals of the draw's seven numbers in the catalogue of its lottery
// year: bit z for Zodiac z.
std::uint16_t sevenAnimals(const Draw& draw);

class DrawSeries {
public:
    DrawSeries() = default;
    static DrawSeries fromHistory(const history::DrawHistory& history, NewYear newYear);

    size_t size() const { return draws_.size(); }
    bool empty() const { return draws_.empty(); }
    const Draw& operator[](size_t i) const { return draws_[i]; }
    const std::vector<Draw>& draws() const { return draws_; }
    // Index of the first draw of the last `window` draws.
    size_t windowStart(int window) const;

private:
    std::vector<Draw> draws_;
};

// What makes a Category come in a draw.
enum class Source : std::uint8_t {
    Members, // a number of the draw is a member (fixed attributes)
    StoredElement, // the stored element is `element`
    StoredAnimal, // the stored zodiac is one of `animals`
};

struct AnalysisCategory {
    std::u16string key; // the catalogue key; the animal's name for the twelve animals
    std::u16string label; // what tables show: the catalogue's TipLabel, or the animal
    std::u16string group; // the picking page's group caption, "生肖" for the animals
    Source source = Source::Members;
    NumberSet members; // Members only
    Element element = Element::Metal; // StoredElement only
    std::uint16_t animals = 0; // StoredAnimal only: bit z for Zodiac z
    std::int8_t animal = -1; // the twelve animals: their Zodiac

    // Whether a draw brings this Category in the given mode; false for the
    // stored-field Categories but the twelve animals in the all-seven mode.
    bool comesIn(const Draw& draw, Mode mode) const;
};

// The Numbers a Category stands for in the catalogue's year (what the
// picking panel is handed): its members, or the Numbers of its animals or
// element in that year.
NumberSet numbersOf(const AnalysisCategory& category, const CategoryCatalogue& catalogue);

// The 120 Categories of the picking panel in its order, then the twelve
// animals 鼠..猪. Members of the year-dependent ones are never read here, so
// one list serves every catalogue year.
const std::vector<AnalysisCategory>& analysisCategories();

struct Figures {
    int count = 0;
    int current = 0;
    int longest = 0;
    double average = 0;
    bool operator==(const Figures&) const = default;
};

struct CategoryFigures {
    const AnalysisCategory* category = nullptr;
    Figures figures;
};

struct Analysis {
    Mode mode = Mode::Special;
    int window = 0; // draws looked at (L)
    size_t firstDraw = 0; // index into the DrawSeries of the window's first draw
    std::array<Figures, kNumberCount> numbers{}; // index n - 1
    // analysisCategories() in order; in the all-seven mode without the
    // stored-field ones but the twelve animals.
    std::vector<CategoryFigures> categories;
    // The twelve animals 鼠..猪 and the ten tails 尾0..尾9 of the categories,
    // for tables of their own.
    std::array<Figures, kZodiacCount> animals{};
    std::array<Figures, 10> tails{};
    // The kHotColdSize most frequent Numbers and the kHotColdSize with the
    // longest current omission, ties by the smaller Number; empty when the
    // window holds no draw.
    std::vector<int> hot, cold;

    const Figures& of(int number) const { return numbers[size_t(number - 1)]; }
};

// window: a number of draws, or kAllDraws; a window longer than the series
// takes the whole series. One pass over the window.
Analysis analyse(const DrawSeries& series, int window, Mode mode);

// "2.25": two decimals, as tables and the command line show an average.
std::u16string averageText(double average);

} // namespace numpick::analysis
