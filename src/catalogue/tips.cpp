#include "catalogue/tips.h"

#include "platform/appinfo.h"
#include "platform/text.h"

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
    for (int n : catalogue.animalNumbers(animal))
        out += numberText(n) + u" ";
    return out;
}

std::u16string tipHtml(std::u16string_view body)
{
    std::u16string out = u"<font color=#0000FF>";
    out += body;
    out += u"</font><br><hr color=red><br>";
    out += kTipFooter;
    return out;
}

const std::u16string_view kHistoryQueryTip =
    u"此处可以查询往期平码、特码、期数、日期、年份：<br><br><br>(1).查询平码：输入四位数数据，即可查询落球序6个平码开某号的数据。<br>"
    u"              如‘p106’表示查询第1个平码是开06号的往期数据；<br>                ‘p518’表示查询第5个平码是开18号的往期数据；<br>"
    u"              注：p为小写字母，p1为第1平码，p2为第2平码，以此类推。<br><br>(2).查询特码：输入两位数特码，如‘08’；<br><br>"
    u"(3).查询期数：输入三位数期数，如‘018、118’；<br><br>(4).查询日期：输入四位数日期，如1月8日输入‘0108’；<br><br>"
    u"(5).查询年份：输入四位数年份，如‘1988、2014’。<br><br>";
const std::u16string_view kHistoryAddToStatsTip =
    u"查询平码或特码同时显示下一期时，<br>才会把所查询到下一期相对应的数据加入统计（加入统计前会把统计数据清空）。<br>查询完毕后，请到【统计器】查看。";
const std::u16string_view kDetailedHistoryTip =
    u"开奖记录增加显示项目：总和、特头、特尾、特合、特单双、特大小、特波色、特合单双、特合大小、特尾大小、家野。";
const std::u16string_view kBracketFilterTip =
    u"统计时，支持过滤括号内容。支持14种括号类型：【】（）〔〕()[]{}<>《》〖〗〈〉［］｛｝「」『』。";

} // namespace numpick
