// Number texts from devices and files: the String parsers must agree with
// the C library read in the C locale, and never fault on any bytes.
#include "toolkit/core/String.h"
#include "toolkit/core/TextFunctions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#define CHECK(cond)                                                                                                    \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            __builtin_trap();                                                                                          \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static const int bases[] = {10, 16, 0, 8, 2, 36};
    const int base = bases[data[0] % 6];
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const TkCore::String s(text.c_str(), static_cast<int>(text.size()), TkCore::String::EncodingAscii);
    const char *c = s.c_str();

    // 64-bit parsers against the C library.
    char *end = nullptr;
    long long refSigned = strtoll_l(c, &end, base, TkCore::cLocale());
    const bool refOk = end != c && *end == '\0';
    bool ok = false;
    int64_t v64 = s.toLongLong(&ok, base);
    CHECK(ok == refOk);
    CHECK(!ok || v64 == refSigned);
    unsigned long long refUnsigned = strtoull_l(c, &end, base, TkCore::cLocale());
    uint64_t u64 = s.toULongLong(&ok, base);
    CHECK(ok == refOk);
    CHECK(!ok || u64 == refUnsigned);

    // 32-bit parsers clamp what the 64-bit reading gives.
    int32_t v32 = s.toInt(&ok, base);
    CHECK(ok == refOk);
    int64_t clamped = refSigned > INT32_MAX ? INT32_MAX : (refSigned < INT32_MIN ? INT32_MIN : refSigned);
    CHECK(ok ? v32 == clamped : v32 == -1);
    CHECK(s.toLong(nullptr, base) == (ok ? clamped : 0));
    uint32_t u32 = s.toUInt(&ok, base);
    CHECK(ok == refOk);
    if (ok && text.find('-') == std::string::npos)
        CHECK(u32 == (refUnsigned > UINT32_MAX ? UINT32_MAX : refUnsigned));
    CHECK(s.toULong(nullptr, base) == u32);

    // Plain doubles against strtod in the C locale; both separators read.
    double refDouble = strtod_l(c, &end, TkCore::cLocale());
    const bool refDoubleOk = end != c && *end == '\0';
    double d = s.toDoublePlain(&ok);
    CHECK(ok == refDoubleOk);
    CHECK(!ok || (std::isnan(d) ? std::isnan(refDouble) : d == refDouble));
    d = s.toDouble(&ok);
    if (ok && std::isfinite(d)) {
        // Writing and reading back in the general form stays close.
        TkCore::String written = TkCore::String::number(d);
        bool back = false;
        double again = written.toDouble(&back);
        CHECK(back);
        CHECK(again == d || std::fabs(again - d) <= std::fabs(d) * 1e-5);
        CHECK(TkCore::String::number(d, 3).contains('.'));
    }

    // Other text operations on the same bytes must not fault.
    (void)s.split(", ;").join(TkCore::String("|"));
    (void)s.replace(".", ",").trimmed().percentEscaped().toHex();
    (void)s.grouped(":", base % 3).unquoted('"').between("0", "1");
    (void)TkCore::String::editDistance(c, "0x1A");
    return 0;
}
