// SPDX-License-Identifier: MIT
// Format: the classic "%[index:][-][width][.precision]type" patterns.
#include <algorithm>
#include <cstdint>

#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// A width or precision beyond this is bad input, not a request for a huge text.
constexpr int kMaxFieldWidth = 4096;

// Walks the pattern once, left to right; FArgIndex is the one cursor into the arguments, advanced
// by each conversion and each "*", and reset by an "index:" prefix.
class TFormatter {
  public:
    TFormatter(std::string_view Fmt, const std::vector<TVarRec>& Args,
               const TFormatSettings& Settings)
        : FFmt(Fmt), FArgs(Args), FSettings(Settings) {}

    // Literal bytes are copied, "%%" yields one "%", and any other "%" hands i to Specifier, which
    // moves it past the whole specifier. For "50%% of %d" with 7 the result is "50% of 7".
    std::string Run() {
        std::string out;
        size_t i = 0;
        while (i < FFmt.size()) {
            char c = FFmt[i++];
            if (c != '%') {
                out += c;
                continue;
            }
            if (i < FFmt.size() && FFmt[i] == '%') {
                out += '%';
                ++i;
                continue;
            }
            out += Specifier(i);
        }
        return out;
    }

  private:
    // Every malformed pattern, missing argument or argument of the wrong kind raises this same
    // EConvertError, quoting the whole pattern.
    [[noreturn]] void Fail() const {
        throw EConvertError("Format '" + std::string(FFmt) +
                            "' invalid or incompatible with argument");
    }

    // An index set by "n:" is only checked here, so an out-of-range index fails when a conversion
    // reads it.
    const TVarRec& NextArg() {
        if (FArgIndex >= FArgs.size()) Fail();
        return FArgs[FArgIndex++];
    }

    // A number written in the pattern, or "*" taken from the arguments; false when
    // neither is there.
    bool Number(size_t& i, int& Value) {
        // A "*" takes the next argument, which must be an integer within plus or minus
        // kMaxFieldWidth. The sign is kept so that Specifier can turn a negative width into left
        // justification.
        if (i < FFmt.size() && FFmt[i] == '*') {
            ++i;
            const TVarRec& a = NextArg();
            if (!a.IsInteger()) Fail();
            int64_t v = a.AsInt64();
            if (v > kMaxFieldWidth || v < -kMaxFieldWidth) Fail();
            Value = static_cast<int>(v);
            return true;
        }
        if (i >= FFmt.size() || FFmt[i] < '0' || FFmt[i] > '9') return false;
        int64_t v = 0;
        while (i < FFmt.size() && FFmt[i] >= '0' && FFmt[i] <= '9') {
            v = v * 10 + (FFmt[i++] - '0');
            // Checked after each digit, so a long run fails before v can overflow: "5000" fails on
            // its fourth digit.
            if (v > kMaxFieldWidth) Fail();
        }
        Value = static_cast<int>(v);
        return true;
    }

    std::string Specifier(size_t& i) {
        int width = 0;
        bool hasWidth = Number(i, width);
        // "%1:s %0:s" with "a", "b" gives "b a". Later specifiers without an index go on from that
        // index plus one.
        if (hasWidth && i < FFmt.size() && FFmt[i] == ':') {  // it was an argument index
            if (width < 0) Fail();
            FArgIndex = size_t(width);
            ++i;
            hasWidth = false;
            width = 0;
        }
        bool left = false;
        // "-" is only looked for before the width, after any index.
        if (!hasWidth && i < FFmt.size() && FFmt[i] == '-') {
            left = true;
            ++i;
        }
        // When no number follows, width stays 0, which means no padding.
        if (!hasWidth) Number(i, width);
        // For "%*d" with -5 and 42 the result is "42   ".
        if (width < 0) {  // a negative "*" width justifies to the left
            left = true;
            width = -width;
        }
        int precision = -1;
        // A "." with no digits after it means precision 0.
        if (i < FFmt.size() && FFmt[i] == '.') {
            ++i;
            precision = 0;
            Number(i, precision);
            if (precision < 0) precision = -1;  // a negative "*" precision: the default
        }
        // A pattern that ends before the type letter is invalid.
        if (i >= FFmt.size()) Fail();
        char type = FFmt[i++];
        // Type letters are case-insensitive.
        if (type >= 'A' && type <= 'Z') type = char(type - 'A' + 'a');
        std::string text = Convert(type, precision);
        // Width is compared with Utf8Length of the text, not its byte count. Longer text is never
        // cut; only shorter text is padded.
        int length = Utf8Length(text);
        if (length < width) {
            std::string pad(size_t(width - length), ' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    // Real conversions also accept integer arguments. An unsigned one goes through uint64_t, so
    // values above INT64_MAX stay positive.
    double RealArg() {
        const TVarRec& a = NextArg();
        if (a.Kind() == TVarRec::vtExtended) return a.AsReal();
        if (a.Kind() == TVarRec::vtUnsigned) return static_cast<double>(uint64_t(a.AsInt64()));
        if (a.IsInteger()) return static_cast<double>(a.AsInt64());
        Fail();
    }

    // Precision acts as a minimum digit count: 42 with precision 4 gives "0042". Convert puts any
    // "-" in front of these zeros.
    static std::string MinDigits(std::string digits, int precision) {
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, size_t(precision) - digits.size(), '0');
        return digits;
    }

    std::string Convert(char type, int precision) {
        switch (type) {
            case 'd': {
                const TVarRec& a = NextArg();
                if (!a.IsInteger()) Fail();
                if (a.Kind() == TVarRec::vtUnsigned)
                    return MinDigits(IntToStr(uint64_t(a.AsInt64())), precision);
                int64_t v = a.AsInt64();
                // The magnitude is taken in unsigned arithmetic so that INT64_MIN negates without
                // overflow.
                std::string digits =
                    MinDigits(IntToStr(v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v)), precision);
                return v < 0 ? "-" + digits : digits;
            }
            case 'u': {
                const TVarRec& a = NextArg();
                if (!a.IsInteger()) Fail();
                // A 32-bit argument keeps only its low 32 bits, so -1 prints as 4294967295 rather
                // than as the 64-bit value.
                uint64_t v = a.Is32Bit() ? uint64_t(uint32_t(a.AsInt64())) : uint64_t(a.AsInt64());
                return MinDigits(IntToStr(v), precision);
            }
            case 'x': {
                const TVarRec& a = NextArg();
                if (!a.IsInteger()) Fail();
                uint64_t v = a.Is32Bit() ? uint64_t(uint32_t(a.AsInt64())) : uint64_t(a.AsInt64());
                // The precision is passed as the digit count, never below 1.
                return IntToHex(v, std::max(precision, 1));
            }
            case 'e': {
                double v = RealArg();
                // Here precision means significant digits: 15 by default, otherwise clamped to
                // 1..18. The exponent gets at least 3 digits.
                int p = precision < 0 ? 15 : std::clamp(precision, 1, 18);
                return FloatToStrF(v, ffExponent, p, 3, FSettings);
            }
            case 'f':
            case 'n': {
                double v = RealArg();
                // Here precision counts decimals (2 by default) and goes to FloatToStrF as Digits,
                // with 18 significant digits allowed.
                int p = precision < 0 ? 2 : std::min(precision, 18);
                return FloatToStrF(v, type == 'f' ? ffFixed : ffNumber, 18, p, FSettings);
            }
            case 'g': {
                double v = RealArg();
                int p = precision < 0 ? 15 : std::clamp(precision, 1, 18);
                return FloatToStrF(v, ffGeneral, p, 0, FSettings);
            }
            case 'm': {
                double v = RealArg();
                // Without a precision, the decimals come from the CurrencyDecimals of the
                // settings.
                int p = precision < 0 ? FSettings.CurrencyDecimals : std::min(precision, 18);
                return FloatToStrF(v, ffCurrency, 18, p, FSettings);
            }
            case 's': {
                const TVarRec& a = NextArg();
                if (a.Kind() != TVarRec::vtString && a.Kind() != TVarRec::vtChar) Fail();
                // Precision is passed as a count to Utf8Truncate.
                return precision >= 0 ? Utf8Truncate(a.AsString(), precision) : a.AsString();
            }
            case 'p': {
                const TVarRec& a = NextArg();
                if (a.Kind() != TVarRec::vtPointer) Fail();
                // The address is passed with a digit count of 16.
                return IntToHex(reinterpret_cast<uintptr_t>(a.AsPointer()), 16);
            }
            default:
                Fail();
        }
    }

    std::string_view FFmt;
    const std::vector<TVarRec>& FArgs;
    const TFormatSettings& FSettings;
    size_t FArgIndex = 0;
};

}  // namespace

// Arguments are consumed in pattern order; arguments left over are ignored.
std::string Format(std::string_view Fmt, const std::vector<TVarRec>& Args,
                   const TFormatSettings& Settings) {
    return TFormatter(Fmt, Args, Settings).Run();
}

// Uses the global FormatSettings.
std::string Format(std::string_view Fmt, const std::vector<TVarRec>& Args) {
    return TFormatter(Fmt, Args, FormatSettings).Run();
}

}  // namespace kovo
