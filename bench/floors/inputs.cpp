// Writes the texts bench/floors.sh counts, as GBK, to DIR: betting.txt, a
// betting text of MB megabytes (bench/betting_text.h), and one-line.txt,
// one line of it.
#include "betting_text.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::filesystem::path dir(argv[1]);
    const size_t megabytes = size_t(std::strtoul(argv[2], nullptr, 10));
    const std::string big = numpick::toGbk(numpick::makeBettingText(megabytes << 20));
    const std::string line = numpick::toGbk(u"单￥大单&红@红双，2头,2头单 01 02 (03) 龍 ４９\r\n");
    for (const auto& [name, bytes] : {std::pair{"betting.txt", &big}, std::pair{"one-line.txt", &line}})
        if (!numpick::writeFileAtomic(dir / name, *bytes)) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    return 0;
}
