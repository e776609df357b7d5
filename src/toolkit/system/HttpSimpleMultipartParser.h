#pragma once
// Incremental parser of multipart HTTP streams (motion-JPEG style): an
// optional HTTP status line and header block, then parts separated by
// boundary lines. Subclasses override the hooks; the same bytes give the same
// hook calls whatever the sizes of the pieces they arrive in.

#include "toolkit/core/ByteBuffer.h"

#include <cstdint>

namespace TkCore
{

class HttpSimpleMultipartParser
{
public:
    // Results of appendData.
    static constexpr int ResultOk = 0;
    static constexpr int ResultNotHttp = 16; // status line not "HTTP/..."
    static constexpr int ResultNotOk = 18;   // status other than 200
    static constexpr int ResultNoBoundaryParameter = 34;
    static constexpr int ResultNotMultipart = 35;
    static constexpr int ResultInvalidBoundary = 64;
    static constexpr int ResultPartRefused = 66;  // onPartData returned false
    static constexpr int ResultPartTooLarge = 67; // part dropped; parsing goes on at the next boundary
    static constexpr int ResultLineTooLong = 68;  // header line dropped

    // Caps on peer-controlled sizes.
    static constexpr uint32_t DefaultMaxPartSize = 64u * 1024 * 1024;
    static constexpr uint32_t DefaultMaxLineLength = 64u * 1024;

    HttpSimpleMultipartParser();
    virtual ~HttpSimpleMultipartParser();
    HttpSimpleMultipartParser(const HttpSimpleMultipartParser &) = delete;
    HttpSimpleMultipartParser &operator=(const HttpSimpleMultipartParser &) = delete;

    // False: the stream begins directly with its first boundary line.
    void setExpectHttpHeader(bool expect) { m_expectHttpHeader = expect; }
    bool expectHttpHeader() const { return m_expectHttpHeader; }

    void setMaxPartSize(uint32_t bytes) { m_maxPartSize = bytes; }
    uint32_t maxPartSize() const { return m_maxPartSize; }
    void setMaxLineLength(uint32_t bytes) { m_maxLineLength = bytes; }
    uint32_t maxLineLength() const { return m_maxLineLength; }

    // Null until learnt from the body.
    const char *boundary() const { return m_boundary; }
    const char *boundaryLine() const { return m_boundaryLine; }
    int state() const { return m_state; }

    // Consumes all bytes and fires the hooks; 0 or a result code.
    int appendData(const unsigned char *data, uint32_t length);
    int appendData(const char *data, uint32_t length);

    // Back to a new parser (expecting the HTTP header again).
    void reset();

protected:
    // Each HTTP header line, line end included (not terminated); once more
    // with null and 0 at the empty line ending the block.
    virtual void onHttpHeaderLine(const char *line, int length);
    // Once, when the boundary is learnt.
    virtual void onBoundary(const char *boundary);
    // Each part header line, line end included, in a terminated copy that is
    // released after the call.
    virtual void onPartHeaderLine(const char *line, int length);
    // One part body: a malloc'd block owned by the hook from then on. False
    // makes appendData fail with ResultPartRefused. Default: frees it.
    virtual bool onPartData(unsigned char *block, int length);
    // After the final boundary line.
    virtual void onEnd();

private:
    int handleLine(const unsigned char *line, uint32_t length);
    int handleStatusLine(const unsigned char *line, uint32_t length);
    int handleHttpHeader(const unsigned char *line, uint32_t length);
    int handleBoundaryLine(const unsigned char *line, uint32_t length);
    int handlePartHeader(const unsigned char *line, uint32_t length);
    // Part data; returns bytes consumed through *used.
    int collectCounted(const unsigned char *data, uint32_t length, uint32_t *used);
    int collectScanned(const unsigned char *data, uint32_t length, uint32_t *used);
    int partEnded(uint32_t bodyEnd, int nextState);
    int deliver(uint32_t length);
    bool isFinalBoundary(const unsigned char *line, uint32_t length) const;
    void reserve(uint32_t extra);
    void startDiscarding();
    void clearBoundary();

    int32_t m_state = 0;
    bool m_expectHttpHeader = true;
    char *m_boundaryLine = nullptr;
    char *m_boundary = nullptr;
    uint32_t m_boundaryLineLength = 0;
    uint32_t m_scanOffset = 0;
    ByteBuffer m_buffer;
    ByteBuffer m_lineCopy;
    bool m_partHeaderSeen = false;
    int32_t m_contentLength = 0;
    int32_t m_remaining = 0;

    uint32_t m_maxPartSize = DefaultMaxPartSize;
    uint32_t m_maxLineLength = DefaultMaxLineLength;
    // A counted part whose data began with "--" is scanned for its boundary instead.
    bool m_countedChecked = false;
    bool m_scanCounted = false;
    // Dropping an oversized part: only a window of its bytes is kept to find the boundary.
    bool m_discarding = false;
    bool m_dropPart = false; // the part announced too large a Content-Length
    bool m_lineLong = false;
    // Line end after counted content still to be eaten: 1 '\r' or '\n', 2 '\n' after '\r'.
    int m_eatLineEnd = 0;
    // Rest of an oversized header line still to be skipped.
    bool m_skipLine = false;
    int m_pending = 0;
    uint32_t m_sizeHint = 0;
};

} // namespace TkCore
