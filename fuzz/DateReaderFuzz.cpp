// SPDX-License-Identifier: MIT
// Feeds arbitrary texts and date formats to the report list's date reader: the input is the
// format, a NUL byte and the text. The reader may refuse with an error code or raise
// EConvertError for fields that make no date; anything else (a crash, a hang, another
// exception, an unknown code, a value with an error, a value outside the calendar) is a
// finding. Every format is also translated for the host's date writer, and what that writes
// is read again, which must not fail in any other way either.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/runtime/DateUtils.h"
#include "host/runtime/Exceptions.h"
#include "report_list/DateReader.h"

using namespace kovo;

namespace {

[[noreturn]] void Finding(const char* what, const std::string& text, const std::string& format) {
    std::fprintf(stderr, "fuzz_datereader: %s for '%s' by '%s'\n", what, text.c_str(),
                 format.c_str());
    std::abort();
}

// Reads Text by Format; answers whether a value came out.
bool Read(const std::string& text, const std::string& format, TDateTime& value) {
    TDateReadResult r;
    try {
        r = ReadDateByFormat(text, format);
    } catch (const EConvertError&) {
        return false;
    }
    if (r.Error != drOk && r.Error != drNoMatch && r.Error != drBadToken && r.Error != drNotANumber)
        Finding("unknown error code", text, format);
    if (r.Error != drOk) {
        if (r.Value != 0) Finding("a value with an error", text, format);
        return false;
    }
    // Dates lie in years 1..9999; a time alone in one day.
    if (!std::isfinite(r.Value) || r.Value < -693594 || r.Value > 2958466)
        Finding("a value outside the calendar", text, format);
    value = r.Value;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    const size_t split = nul ? size_t(static_cast<const char*>(nul) - bytes) : size;
    const std::string format(bytes, split);
    const std::string text = split < size ? std::string(bytes + split + 1, size - split - 1) : "";

    TDateTime value = 0;
    if (!Read(text, format, value)) return 0;
    const std::string hostFormat = DateFormatForHost(format);
    const std::string written = FormatDateTime(hostFormat, value);
    TDateTime again = 0;
    Read(written, format, again);
    return 0;
}
