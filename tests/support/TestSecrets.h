#pragma once
// Every password the tests use, in one place. The shared test main fails the
// running test when a log line (toolkit log, Qt message, FFmpeg through the
// toolkit log) carries one of them in clear (see SecretsGuard.h). A test that
// needs a new password adds it here and uses the constant.

namespace TvTest::Secrets
{

// Passwords distinctive enough to look for anywhere in a line, in clear,
// percent-encoded (upper- or lower-case hex), as their Latin-1 bytes and inside
// Base64 (a Basic credential).
inline constexpr const char RtspPeerPassword[] = "s3cret";                 // tests/peers/rtsp_peer.py
inline constexpr const char DevicePassword[] = "hunter2";                  // access and properties tests
inline constexpr const char SecretQueryValue[] = "topsecret";              // a "key" query item that must be masked
inline constexpr const char SecretWord[] = "secret-word";                  // libcurl stream tests
inline constexpr const char NeverSentPassword[] = "never-sent";            // a password the peer must never see
inline constexpr const char HttpPeerPassword[] = "p@ss:w/o%rd x";          // tests/media/access/HttpTestSupport.cpp
inline constexpr const char AuthPeerPassword[] = "p\xc3\xa4ssw\xc3\xb6rd"; // tests/peers/acq_auth_peer.py
inline constexpr const char RtspLatin1Password[] = "p\xc3\xa4sswort";      // rtsp_peer.py --latin1-password
inline constexpr const char Utf8Password[] = "p\xc3\xa4ss";                // Latin-1 retry cases
inline constexpr const char AccentedPassword[] = "\xc3\xa9t\xc3\xa9";      // Latin-1 retry cases
inline constexpr const char UrlPassword[] = "p@ss";                        // URL parsing ("p@ss", "p@ss:w")
inline constexpr const char ColonPassword[] = "pa:ss";                     // RTSP URL with "pa%3Ass"
inline constexpr const char DigestExamplePassword[] = "Circle Of Life";    // the RFC 2617 Digest example
inline constexpr const char AsciiPassword[] = "0pen-s3same";               // device, URL conversion and retry tests
inline constexpr const char FoxstreamPassword[] = "f0x<\"pa55\">";         // tests/peers/foxstream_peer.py
inline constexpr const char Ipx800Key[] = "ipx-k3y-77";                    // tests/peers/ipx800_peer.py
inline constexpr const char FoxstreamLoginPassword[] = "l0g&in<\"fox";     // Foxstream loader tests
inline constexpr const char LogDatabasePassword[] = "m4r1a-Pw9";      // MariaDB fixture user (tests/support/database)
inline constexpr const char HikVisionPeerPassword[] = "h1k-d1gest-9"; // fake ISAPI device (Digest)
inline constexpr const char StoredPreferencePassword[] = "pr3f-pa55word"; // ciphered preference passwords
inline constexpr const char DahuaPeerPassword[] = "dh-d1gest-47";         // fake Dahua CGI device (Digest)
inline constexpr const char AxisPeerPassword[] = "4x1s-d1gest-5";         // fake VAPIX device (Digest)
// MD5 of the fixture serial number ACCC8E1A2B3C: the camera applications' password.
inline constexpr const char AxisApplicationPassword[] = "9c4f4dc5458b2fcac5840871ee433726";
inline constexpr const char ServerPassword[] = "rec-s3rv-38";            // recording server of the model controller
inline constexpr const char ExportPassword[] = "Exp0rt+%41&=# \xc3\xa9"; // an export's security password
inline constexpr const char BrandCameraPassword[] = "br4nd-c4m-7x"; // fake Samsung, Panasonic, LG, Avigilon, Arecont
inline constexpr const char BrandPeerPassword[] = "br4nd-f4ke-3";   // fake Bosch, Sony, Vivotek cameras
inline constexpr const char FtpWriterPassword[] = "ftp-wr1ter-6";   // tests/peers/ftp_peer.py, user "writer"
inline constexpr const char FtpReaderPassword[] = "ftp-re4der-8";   // tests/peers/ftp_peer.py, user "reader"

inline constexpr const char *const Passwords[] = {
    RtspPeerPassword,
    DevicePassword,
    SecretQueryValue,
    SecretWord,
    NeverSentPassword,
    HttpPeerPassword,
    AuthPeerPassword,
    RtspLatin1Password,
    Utf8Password,
    AccentedPassword,
    UrlPassword,
    ColonPassword,
    DigestExamplePassword,
    AsciiPassword,
    FoxstreamPassword,
    Ipx800Key,
    FoxstreamLoginPassword,
    LogDatabasePassword,
    HikVisionPeerPassword,
    StoredPreferencePassword,
    DahuaPeerPassword,
    AxisPeerPassword,
    AxisApplicationPassword,
    ServerPassword,
    ExportPassword,
    BrandCameraPassword,
    BrandPeerPassword,
};

// Older tests use common words as passwords ("secret" also names the secrets
// file, "p" is a letter): these are looked for only where a URL would carry
// them, as ":word@" (clear or percent-encoded). New tests use a password above.
inline constexpr const char *const CommonWordPasswords[] = {
    "secret", // URL, cipher and device tests, tests/peers/http_peer.py's default
    "pw",     // URL and RTSP module tests
    "p",      // device URL tests, tests/peers/download_peer.py's Digest user
    "right",  // cipher tests
    "wrong",  // refused logins
};

} // namespace TvTest::Secrets
