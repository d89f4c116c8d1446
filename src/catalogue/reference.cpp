/*
 * Builds the text of the attribute page section by section, in the order in which referenceText
 * calls its helpers. Small lambdas look up category keys in the catalogue and turn them into Rows;
 * Writer lays the rows out, aligns their counts and gathers everything in one string, which take
 * moves out at the end. The element tables by number also draw on the catalogues of earlier years.
 * An empty key becomes an empty label, which the Writer treats as a gap between blocks.
 */
#include "catalogue/reference.h"

#include "platform/text.h"

namespace numpick {
namespace {

struct Row {
    std::u16string label;
    std::u16string members;
    int count = -1; // -1: no count
};

class Writer {
public:
    void heading(std::u16string_view title) { line(u"〓〓【" + std::u16string(title) + u"】〓〓"); }
    void line(std::u16string_view text)
    {
        out_ += u' ';
        out_ += text;
        out_ += kCrLf;
    }
    void empty() { out_ += kCrLf; }
    // Rows of one section; counts line up two spaces behind the longest
    // member list of their block. An empty label ends a block and stands
    // for an empty line.
    void rows(const std::vector<Row>& rows)
    {
        // Zero means that the width of the current block is still to be measured: the first row of
        // a block looks ahead to the block's end, and a separator resets the width.
        size_t widest = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (r.label.empty()) {
                widest = 0;
                empty();
                continue;
            }
            if (widest == 0)
                for (size_t j = i; j < rows.size() && !rows[j].label.empty(); ++j)
                    widest = std::max(widest, rows[j].members.size());
            std::u16string text = r.label + u"：" + r.members;
            // The block's width covers this row too, so the unsigned subtraction cannot wrap. With
            // a longest list of 14 characters, a list of 11 gets 14 - 11 + 2 = 5 spaces and the
            // longest gets 2.
            if (r.count >= 0)
                text += std::u16string(widest - r.members.size() + 2, u' ') + u"(" + decimal(r.count) + u"码)";
            line(text);
        }
    }
    std::u16string take() { return std::move(out_); }

private:
    std::u16string out_;
};

std::u16string animals(const std::vector<Zodiac>& list)
{
    std::u16string out;
    for (Zodiac z : list) {
        if (!out.empty())
            out += u' ';
        out += zodiacName(z);
    }
    return out;
}

} // namespace

std::u16string referenceText(const CategoryCatalogue& c)
{
    Writer w;
    auto byKeys = [&](std::initializer_list<std::u16string_view> keys, bool counts, bool tipLabels) {
        std::vector<Row> rows;
        for (std::u16string_view key : keys) {
            if (key.empty()) {
                rows.push_back(Row{});
                continue;
            }
            const Category* cat = c.find(key);
            const std::u16string label = tipLabels ? cat->tipLabel : std::u16string(key);
            rows.push_back(Row{label, cat->members.text(), counts ? cat->members.size() : -1});
        }
        return rows;
    };
    auto section = [&](std::u16string_view title, const std::vector<Row>& rows) {
        w.heading(title);
        w.rows(rows);
        w.empty();
    };
    // Returns owning strings because the keys are put together here: 合 with 1 to 13 gives 合1 up to
    // 合13.
    auto keysOf = [](std::u16string_view prefix, int from, int to, std::u16string_view suffix, bool twoDigits) {
        std::vector<std::u16string> keys;
        for (int i = from; i <= to; ++i)
            keys.push_back(std::u16string(prefix) + (twoDigits || i >= 10 ? numberText(i) : decimal(i)) +
                           std::u16string(suffix));
        return keys;
    };
    auto rowsFor = [&](const std::vector<std::u16string>& keys, bool counts) {
        std::vector<Row> rows;
        for (const auto& key : keys) {
            const Category* cat = c.find(key);
            rows.push_back(Row{cat->tipLabel, cat->members.text(), counts ? cat->members.size() : -1});
        }
        return rows;
    };

    section(u"尾数类", rowsFor(keysOf(u"尾", 0, 9, u"", false), false));
    section(u"合尾类", rowsFor(keysOf(u"", 0, 9, u"合尾", false), false));
    section(u"合数类", rowsFor(keysOf(u"合", 1, 13, u"", false), false));

    w.heading(u"五行类");
    w.line(u"号码（每年一变）：");
    // Both ends are included, so a catalogue year of 2019 gives 16 tables, 2004 to 2019.
    for (int year = c.catalogueYear() - 15; year <= c.catalogueYear(); ++year) {
        const CategoryCatalogue& y = CategoryCatalogue::forYear(year);
        w.line(u"[" + decimal(year) + u"年五行]");
        for (int e = 0; e < 5; ++e)
            w.line(std::u16string(elementName(Element(e))) + u"：" + y.elementNumbers(Element(e)).text());
        w.empty();
    }
    w.line(u"生肖（固定不变）：");
    // The animals of an element do not depend on the year, so one catalogue is enough here.
    for (int e = 0; e < 5; ++e) {
        const Category* cat = c.find(std::u16string(elementName(Element(e))) + u"肖");
        w.line(cat->tipLabel + u"：" + animals(cat->animals));
    }
    w.empty();

    w.heading(u"生肖类");
    w.line(u"生肖（01、02、03……肖。固定不变）：");
    for (int k = 1; k <= 12; ++k)
        w.line(numberText(k) + u"肖：" + c.zodiacColumn(k).text());
    w.empty();
    constexpr std::u16string_view kPairs[6][2] = {{u"天肖", u"地肖"}, {u"前肖", u"后肖"},
                                                  {u"家畜", u"野兽"}, {u"阴肖", u"阳肖"},
                                                  {u"吉肖", u"凶肖"}, {u"单笔画生肖", u"双笔画生肖"}};
    for (const auto& pair : kPairs) {
        for (std::u16string_view key : pair)
            w.line(std::u16string(key) + u"：" + animals(c.find(key)->animals));
        w.empty();
    }

    section(u"段数类", rowsFor(keysOf(u"", 1, 7, u"段", false), false));
    section(u"头数（门数）类", rowsFor(keysOf(u"", 0, 4, u"头", false), false));
    section(u"半头类",
            byKeys({u"0头双", u"0头单", u"1头双", u"1头单", u"2头双", u"2头单", u"3头双", u"3头单", u"4头双", u"4头单"},
                   false, true));
    {
        std::vector<Row> rows;
        // byKeys would label these rows with the key or the tip label; here the label is the key's
        // first character, 红 for 红波.
        for (std::u16string_view key : {u"红波", u"蓝波", u"绿波"}) {
            const Category* cat = c.find(key);
            rows.push_back(Row{std::u16string(key.substr(0, 1)), cat->members.text(), cat->members.size()});
        }
        section(u"波色类", rows);
    }
    section(u"半波类", byKeys({u"红双", u"红单", u"蓝双", u"蓝单", u"绿双", u"绿单"}, true, true));
    section(u"半单双", byKeys({u"小双", u"小单", u"大双", u"大单"}, true, true));
    section(u"模三类", rowsFor(keysOf(u"3余", 0, 2, u"", false), true));
    section(u"模四类", rowsFor(keysOf(u"4余", 0, 3, u"", false), true));
    section(u"模六类", rowsFor(keysOf(u"6余", 0, 5, u"", false), true));
    section(u"模七类", rowsFor(keysOf(u"7余", 0, 6, u"", false), true));
    section(u"单双类", byKeys({u"单", u"双"}, true, true));
    section(u"合单双", byKeys({u"合单", u"合双"}, true, true));
    section(u"大小类", byKeys({u"小", u"大"}, true, true));
    section(u"大小尾", byKeys({u"小尾", u"大尾"}, true, true));
    section(u"合大小", byKeys({u"合小", u"合大"}, true, true));

    w.heading(u"码　类");
    // Each empty key closes a block, so the counts line up separately within each of the five
    // blocks. section would add an empty line after the last row, which this final part does
    // without.
    w.rows(byKeys({u"东　码", u"南　码", u"西　码", u"北　码", u"", u"前落码", u"后落码", u"", u"内围码", u"外围码",
                   u"", u"楼上码", u"楼下码", u"", u"左边码", u"右边码"},
                  true, true));
    return w.take();
}

} // namespace numpick
