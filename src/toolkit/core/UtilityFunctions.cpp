#include "toolkit/core/UtilityFunctions.h"

#include <array>

namespace TkCore
{

namespace
{

struct StatusEntry {
    unsigned code;
    const char *text;
};

constexpr StatusEntry StatusEntries[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {118, "Connection timed out"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "MultiStatus"},
    {210, "Content Different"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Moved Temporarily"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {310, "Too many Redirects"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Time-out"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested range unsatisfiable"},
    {417, "Expectation failed"},
    {418, "I\xE2\x80\x99m a teapot"},
    {422, "Unprocessable entity"},
    {423, "Locked"},
    {424, "Method failure"},
    {425, "Unordered Collection"},
    {426, "Upgrade Required"},
    {449, "Retry With"},
    {450, "Blocked by Windows Parental Controls"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Time-out"},
    {505, "HTTP Version not supported"},
    {507, "Insufficient storage"},
    {509, "Bandwidth Limit Exceeded"},
};

constexpr unsigned FirstCode = 100;
constexpr unsigned TableSize = 410;

// Indexed by code minus 100; codes without a phrase point at "".
constexpr std::array<const char *, TableSize> buildTable()
{
    std::array<const char *, TableSize> table{};
    for (auto &entry : table)
        entry = "";
    for (const auto &e : StatusEntries)
        table[e.code - FirstCode] = e.text;
    return table;
}

constexpr auto StatusTable = buildTable();

} // namespace

const char *httpStatusText(unsigned code)
{
    if (code < FirstCode || code - FirstCode >= TableSize)
        return "";
    return StatusTable[code - FirstCode];
}

bool matchesCode16(const unsigned char *bytes, uint16_t code)
{
    return bytes[0] == static_cast<unsigned char>(code >> 8) && bytes[1] == static_cast<unsigned char>(code & 0xFF);
}

float interpolate(float x, float x0, float x1, float y0, float y1)
{
    if (x0 == x1)
        return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

} // namespace TkCore
