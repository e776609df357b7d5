#pragma once
// For test programs that open a real X connection (Qt's xcb platform), included
// once per program beside its main. libxkbcommon-x11 hands strndup atom names
// that end with their reply buffer, without a terminator; the sanitizer pass's
// strict string checks make the interceptor read one byte past them. The
// library is not ours to mend.

#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "intercept_strndup=0";
}
#endif
