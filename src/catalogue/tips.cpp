/*
 * Turns categories and animals into the short texts shown as hover tips. statsButtonTipBody starts
 * from the word on a button, maps it to an animal or a category key and passes on to animalTipBody
 * or tipBody, which choose the wording and the layout of the members. tipHtml is a separate step
 * that wraps a body in markup and adds the footer. The constants at the end are finished texts
 * that need no catalogue.
 */
#include "catalogue/tips.h"

#include "platform/appinfo.h"
#include "platform/text.h"

#include <algorithm>

namespace numpick {
namespace {

std::u16string animalList(const std::vector<Zodiac>& animals)
{
    std::u16string out;
    for (Zodiac z : animals) {
        if (!out.empty())
            out += u' ';
        out += zodiacName(z);
    }
    return out;
}

// Members padded so that the counts of one family line up in a monospaced
// view.
std::u16string membersWithCount(const CategoryCatalogue& catalogue, const Category& category)
{
    // The width is measured over the panel categories of the same kind. The category passed in
    // must be no longer than the longest of them, since the subtraction below is unsigned; with 14
    // as the widest, 11 characters get 4 spaces and 14 get 1.
    size_t widest = 0;
    for (const Category* other : catalogue.panelCategories())
        if (other->kind == category.kind)
            widest = std::max(widest, other->members.text().size());
    const std::u16string members = category.members.text();
    return members + std::u16string(widest - members.size() + 1, u' ') + u"(" + decimal(category.members.size()) +
           u"码)";
}

} // namespace

std::u16string tipBody(const CategoryCatalogue& catalogue, const Category& category)
{
    // A kind not named here falls to the default, which adds a padded count. Of the named kinds
    // only ElementByNumber shows one.
    switch (category.kind) {
    case CategoryKind::ElementByNumber:
        return category.tipLabel + u"： " + membersWithCount(catalogue, category) + u"（每年一变）";
    case CategoryKind::ElementByAnimal:
        return category.tipLabel + u"：" + animalList(category.animals) + u"（固定不变）";
    case CategoryKind::ZodiacGroup:
        return category.tipLabel + u"：" + animalList(category.animals);
    case CategoryKind::ZodiacColumn:
    case CategoryKind::Reference:
        return category.tipLabel + u"：" + category.members.text();
    default:
        return category.tipLabel + u"：" + membersWithCount(catalogue, category);
    }
}

std::u16string animalTipBody(const CategoryCatalogue& catalogue, Zodiac animal)
{
    std::u16string out(zodiacName(animal));
    out += u"： ";
    // The space follows the last number as well and is part of the result.
    for (int n : catalogue.animalNumbers(animal))
        out += numberText(n) + u" ";
    return out;
}

// The header's extern declaration gives this constant external linkage and repeats its size, so
// both sizes change together when a word is added. Fewer words than the size would leave empty
// entries, and an empty button word would then pass the search below.
const std::array<std::u16string_view, 115> kStatsTipWords = {
    u"0尾",   u"1尾",   u"2尾",   u"3尾",   u"4尾",   u"5尾",   u"6尾",   u"7尾",   u"8尾",   u"9尾",   u"1合",
    u"2合",   u"3合",   u"4合",   u"5合",   u"6合",   u"7合",   u"8合",   u"9合",   u"10合",  u"11合",  u"12合",
    u"13合",  u"0合尾", u"1合尾", u"2合尾", u"3合尾", u"4合尾", u"5合尾", u"6合尾", u"7合尾", u"8合尾", u"9合尾",
    u"1段",   u"2段",   u"3段",   u"4段",   u"5段",   u"6段",   u"7段",   u"3余0",  u"3余1",  u"3余2",  u"4余0",
    u"4余1",  u"4余2",  u"4余3",  u"6余0",  u"6余1",  u"6余2",  u"6余3",  u"6余4",  u"6余5",  u"7余0",  u"7余1",
    u"7余2",  u"7余3",  u"7余4",  u"7余5",  u"7余6",  u"红",    u"蓝",    u"绿",    u"红单",  u"红双",  u"蓝单",
    u"蓝双",  u"绿单",  u"绿双",  u"单",    u"双",    u"大",    u"小",    u"小单",  u"小双",  u"大单",  u"大双",
    u"大尾",  u"小尾",  u"合单",  u"合双",  u"合大",  u"合小",  u"0头",   u"1头",   u"2头",   u"3头",   u"4头",
    u"0头单", u"0头双", u"1头单", u"1头双", u"2头单", u"2头双", u"3头单", u"3头双", u"4头单", u"4头双", u"金",
    u"木",    u"水",    u"火",    u"土",    u"鼠",    u"牛",    u"虎",    u"兔",    u"龙",    u"蛇",    u"马",
    u"羊",    u"猴",    u"鸡",    u"狗",    u"猪",
};

std::u16string statsButtonTipBody(const CategoryCatalogue& catalogue, std::u16string_view itemWord)
{
    // A category key that is not itself a button word, such as 红波, ends here with an empty result.
    if (std::find(kStatsTipWords.begin(), kStatsTipWords.end(), itemWord) == kStatsTipWords.end())
        return {};
    for (int z = 0; z < kZodiacCount; ++z)
        if (itemWord == kZodiacNames[size_t(z)])
            return animalTipBody(catalogue, Zodiac(z));
    // Most words are Category keys; the others name their Category in
    // short: a wave colour, an element by Number, "0尾" for 尾0, "1合" for
    // 合1.
    std::u16string key(itemWord);
    // The digit test keeps 大尾 and 小尾 as they are, and the length test does the same for 0合尾. The 合
    // branch allows for two digits: 10合 becomes 合10, while 合单 does not end in 合 and passes
    // unchanged.
    if (itemWord == u"红" || itemWord == u"蓝" || itemWord == u"绿")
        key += u"波";
    else if (itemWord.size() == 1 &&
             std::find(kElementNames.begin(), kElementNames.end(), itemWord) != kElementNames.end())
        key += u"号";
    else if (itemWord.size() == 2 && itemWord[1] == u'尾' && itemWord[0] >= u'0' && itemWord[0] <= u'9')
        key = u"尾" + key.substr(0, 1);
    else if (itemWord.size() >= 2 && itemWord.back() == u'合')
        key = u"合" + key.substr(0, key.size() - 1);
    const Category* c = catalogue.find(key);
    return c ? tipBody(catalogue, *c) : std::u16string();
}

std::u16string tipHtml(std::u16string_view body)
{
    // The body goes in unescaped, so markup inside it takes effect. The blue ends with the body
    // and does not reach the footer.
    std::u16string out = u"<font color=#0000FF>";
    out += body;
    // The footer is one line: a narrow tip would otherwise break it between
    // any two Chinese characters.
    out += u"</font><br><hr color=red><br><div style=\"white-space:nowrap\">";
    out += kTipFooter;
    out += u"</div>";
    return out;
}

const std::u16string_view kHistoryQueryTip =
    u"此处可以查询往期平码、特码、期数、日期、年份：<br><br><br>(1)."
    u"查询平码：输入四位数数据，即可查询落球序6个平码开某号的数据。<br>"
    u"              如‘p106’表示查询第1个平码是开06号的往期数据；<br>                "
    u"‘p518’表示查询第5个平码是开18号的往期数据；<br>"
    u"              "
    u"注：p为小写字母，p1为第1平码，p2为第2平码，以此类推。<br><br>(2).查询特码：输入两位数特码，如‘08’；<br><br>"
    u"(3).查询期数：输入三位数期数，如‘018、118’；<br><br>(4).查询日期：输入四位数日期，如1月8日输入‘0108’；<br><br>"
    u"(5).查询年份：输入四位数年份，如‘1988、2014’。<br><br>";
const std::u16string_view kHistoryAddToStatsTip =
    u"查询平码或特码同时显示下一期时，<br>才会把所查询到下一期相对应的数据加入统计（加入统计前会把统计数据清空）。<br>"
    u"查询完毕后，请到【统计器】查看。";
const std::u16string_view kDetailedHistoryTip =
    u"开奖记录增加显示项目：总和、特头、特尾、特合、特单双、特大小、特波色、特合单双、特合大小、特尾大小、家野。";
// The text states 14 kinds of brackets, so the number has to follow the list of pairs.
const std::u16string_view kBracketFilterTip =
    u"统计时，支持过滤括号内容。支持14种括号类型：【】（）〔〕()[]{}<>《》〖〗〈〉［］｛｝「」『』。";

} // namespace numpick
