#include "base/SafeFormat.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace kelo {

std::string FillFormat(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::size_t next = 0;
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // No blank flag: "50 % de ..." in a text must stay as it is.
        while (j < format.size() && (std::strchr("-+#0.", format[j]) || std::isdigit(static_cast<unsigned char>(format[j]))))
            ++j;
        while (j < format.size() && format[j] == 'l') ++j;
        if (j >= format.size() || !std::strchr("diuscxXfgp", format[j])) {
            out += format[i]; // not a conversion: the percent sign stands
            continue;
        }
        if (next < values.size()) out += values[next++];
        i = j;
    }
    return out;
}

} // namespace kelo
