/*
 * Turns encrypted bytes, fed in file order, into records for a sink. feed decrypts a block and
 * cuts it into lines, keeping an unfinished one in partial_; line holds texts back until one is
 * well-formed, and deliver numbers each and passes it on. finish must follow the last feed, since
 * it sends the line that no CR LF closed.
 */
#include "history/historyreader.h"

#include "history/historyfile.h"

#include <cstring>

namespace numpick::history {

HistoryReader::HistoryReader(std::string_view key, RecordSink sink) : cipher_(key), sink_(std::move(sink))
{
}

bool HistoryReader::feed(std::string_view fileBytes)
{
    if (ended_ || stopped_)
        return !stopped_;
    block_.assign(fileBytes);
    // The cipher carries its keystream from block to block, so a skipped or reordered block would
    // garble what follows.
    cipher_.apply(block_.data(), block_.size());
    std::string_view text(block_);
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        text = text.substr(0, nul);
        ended_ = true;
    }
    // A line ends at CR LF; its CR may be the last byte fed before.
    size_t start = 0;
    // `from` moves past every LF but `start` only past a CR LF, so a bare LF stays inside its
    // line. When CR ends one block and LF opens the next, lf equals start and the CR is taken off
    // partial_ instead.
    for (size_t from = 0;;) {
        const void* found = std::memchr(text.data() + from, '\n', text.size() - from);
        if (found == nullptr)
            break;
        const size_t lf = size_t(static_cast<const char*>(found) - text.data());
        from = lf + 1;
        if (lf > start) {
            if (text[lf - 1] != '\r')
                continue;
            if (partial_.empty()) {
                if (!line(text.substr(start, lf - 1 - start)))
                    return false;
            } else {
                partial_.append(text.substr(start, lf - 1 - start));
                if (!line(partial_))
                    return false;
                partial_.clear();
            }
        } else {
            if (partial_.empty() || partial_.back() != '\r')
                continue;
            partial_.pop_back();
            if (!line(partial_))
                return false;
            partial_.clear();
        }
        start = from;
    }
    partial_.append(text.substr(start));
    return true;
}

Result<void> HistoryReader::finish()
{
    if (!stopped_)
        line(partial_);
    partial_.clear();
    if (!open_)
        return Error{std::u16string(kUnrecognisedHistory)};
    return success();
}

bool HistoryReader::line(std::string_view text)
{
    if (open_)
        return deliver(text);
    record_.assign(text);
    if (!record_.isWellFormed()) {
        held_.append(text);
        held_.append("\r\n");
        return true;
    }
    open_ = true;
    // No held line contains CR LF itself, so this split gives back exactly the lines put in,
    // numbered before the current one.
    const std::string held = std::move(held_);
    held_.clear();
    for (size_t at = 0; at < held.size();) {
        const size_t end = held.find("\r\n", at);
        if (!deliver(std::string_view(held).substr(at, end - at)))
            return false;
        at = end + 2;
    }
    return deliver(text);
}

bool HistoryReader::deliver(std::string_view text)
{
    record_.assign(text);
    if (!sink_(record_, index_++))
        stopped_ = true;
    return !stopped_;
}

} // namespace numpick::history
