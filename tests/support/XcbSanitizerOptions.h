#pragma once
// For test programs that open a real X connection (Qt's xcb platform), included
// once per program beside its main. libxkbcommon-x11 hands strndup atom names
// that end with their reply buffer, without a terminator; the sanitizer pass's
// strict string checks make the interceptor read one byte past them. The
// library is not ours to mend.

// gcc says so with __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TV_XCB_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_XCB_UNDER_ASAN 1
#endif
#endif

#if defined(TV_XCB_UNDER_ASAN)
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "intercept_strndup=0";
}
#endif
