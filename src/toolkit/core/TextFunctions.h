#pragma once
// Plain text, file and number functions. Returned texts come from malloc and
// are released by the caller with free (memFree). Formatting and number
// conversions always use the C locale, whatever setlocale says.

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <locale.h>

namespace TkCore
{

// The process-wide "C" locale object, created once.
locale_t cLocale();

// Runs formatting in the C locale for this thread only, so that "%f" writes a
// point whatever the process locale is.
class CLocaleScope
{
public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_previous;
};

// Text. The character classes are the C locale's, whatever setlocale says.
inline bool asciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char *strCopyN(const char *text, int n);
char *strFindNoCase(const char *text, const char *part);
char *strtokR(char *text, const char *delimiters, char **next);
char *strConcat(const char *first, ...) __attribute__((sentinel));
char *strEscape(const char *text, const char *specials, char escape);
void strReplaceChar(char *text, int n, char from, char to);
char *strFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));
char *strFormatV(const char *format, va_list args) __attribute__((format(printf, 1, 0)));
int strCountChar(const char *text, char c);
char *strTrimmedCopy(const char *text);
void strTrim(char *text);
void strRemoveSpaces(char *text);
wchar_t *strToWide(const char *text);
void memFree(void *block);

// Files, by UTF-8 paths.
int fopenWide(FILE **file, const char *path, const char *mode);
// There are no sharing modes here: share is accepted and not used.
int fsopenWide(FILE **file, const char *path, const char *mode, int share);
bool fileExists(const char *path);
int32_t fileSize(const char *path);
int readFile(const char *path, char **out);

// Numbers.
double nearestHalfUp(double x);
float nearestHalfAway(float x);
bool fuzzyEqual(float a, float b);
bool fuzzyEqual(double a, double b);
double distance(int x1, int y1, int x2, int y2);
// There is no tone generator: logged at debug level only.
void beep(int ignored, int frequency, int duration);

} // namespace TkCore
