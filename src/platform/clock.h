#pragma once
// Local date and time behind an interface, so tests can fix "now".
#include <string>

namespace numpick {

struct DateTime {
    int year = 2019;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t) : t_(t) { }
    DateTime now() const override { return t_; }
    void set(DateTime t) { t_ = t; }

private:
    DateTime t_;
};

// The process-wide clock; tests and `--now` replace it.
const Clock& appClock();
void setAppClock(const Clock* clock); // nullptr restores the system clock

// "2019-02-05 20:31:07": zero-padded month to second.
std::u16string formatTimestamp(const DateTime& t);
// "2019年2月5日": no leading zeros.
std::u16string formatChineseDate(const DateTime& t);
// Parses "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; false on anything else.
bool parseDateTime(std::string_view text, DateTime& out);
bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);

} // namespace numpick
