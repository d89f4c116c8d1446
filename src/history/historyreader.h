#pragma once
// A history file read piece by piece, for files too large to hold twice:
// decrypted as it comes, cut at the first NUL byte and split at every
// CR LF exactly as decodeHistoryFile splits the whole file, each line handed
// on as a DrawRecord in file order.
#include "history/drawrecord.h"
#include "history/rc4.h"
#include "platform/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace numpick::history {

class HistoryReader {
public:
    // Record `index` (0-based line of the file); returning false stops the
    // read.
    using RecordSink = std::function<bool(const DrawRecord& record, size_t index)>;

    // Lines reach the sink only once the file has shown a well-formed
    // record; the lines before it are held back (at most the file's size),
    // so a file that holds none hands on nothing at all.
    HistoryReader(std::string_view key, RecordSink sink);

    // The next bytes of the file. False once the sink stopped the read.
    bool feed(std::string_view fileBytes);
    // The end of the file: the last line goes out. A file without a
    // well-formed record is the error decodeHistoryFile gives.
    Result<void> finish();

private:
    bool line(std::string_view text);
    bool deliver(std::string_view text);

    Rc4Stream cipher_;
    RecordSink sink_;
    std::string block_;
    std::string partial_; // the line being read, up to the bytes fed so far
    std::string held_; // lines before the first well-formed one, each ended by CR LF
    DrawRecord record_;
    size_t index_ = 0;
    bool ended_ = false; // a NUL byte ended the text
    bool open_ = false; // a well-formed record was seen
    bool stopped_ = false;
};

} // namespace numpick::history
