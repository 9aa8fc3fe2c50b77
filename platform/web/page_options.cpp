#include "platform/web/page_options.h"

#include "platform/host.h"

namespace karven {

bool parse_clock_parameter(std::string_view text, uint32_t& hundredths, std::string& error) {
    uint64_t whole = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 6; ++i) whole = whole * 10 + static_cast<uint64_t>(text[i] - '0');
    const size_t whole_digits = i;
    uint64_t fraction = 0;
    size_t fraction_digits = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && fraction_digits < 3; ++i, ++fraction_digits)
            fraction = fraction * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (fraction_digits == 1) fraction *= 10;
    const uint64_t value = whole * 100 + fraction;
    if (whole_digits == 0 || i != text.size() || fraction_digits > 2 || (text.size() > whole_digits && fraction_digits == 0) ||
        value >= kHundredthsPerDay) {
        error = "clock=" + std::string(text) + ": wants the time of day in seconds, 0 to 86399.99 with at most two decimals";
        return false;
    }
    hundredths = static_cast<uint32_t>(value);
    return true;
}

}  // namespace karven
