// Prints the dictionary of the statistics target in libFuzzer's format: the
// item words and what stands between them in betting texts (brackets,
// separators, full-width digits, traditional forms of the animals), each in
// UTF-8 and in GBK, so the fuzzer writes whole words instead of guessing
// them byte by byte.
#include "platform/text.h"
#include "stats/normalise.h"
#include "stats/vocabulary.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void entry(std::string_view bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
    out += "\"\n";
    std::fputs(out.c_str(), stdout);
}

void both(std::u16string_view word)
{
    entry(numpick::toUtf8(word));
    const std::string gbk = numpick::toGbk(word);
    if (gbk != numpick::toUtf8(word))
        entry(gbk);
}

} // namespace

int main()
{
    for (const numpick::ItemKeyword& k : numpick::itemKeywords())
        both(k.word);
    for (const numpick::BracketPair& pair : numpick::kBracketPairs) {
        both(std::u16string_view(&pair.open, 1));
        both(std::u16string_view(&pair.close, 1));
    }
    for (const std::u16string_view other : {
             u"，", u",",  u"。", u".",  u"、", u"；", u"：", u"@",    u"&",  u"￥", u"$",  u"各",
             u"元", u"米", u"买", u"号", u"０", u"１", u"２", u"４",   u"９", u"馬", u"龍", u"雞",
             u"豬", u"紅", u"綠", u"藍", u"單", u"雙", u"頭", u"\r\n", u" ",  u"\t",
         })
        both(other);
    return 0;
}
