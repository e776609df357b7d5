/*
 * Splits a multipart HTTP stream, fed in blocks of any size, into its parts. appendData drives
 * m_state: 0 status line, 1 HTTP headers, 2 looking for a boundary, 3 part headers, 4 part
 * content, 5 after the final boundary. Line states go through handleLine; content goes through
 * collectCounted when its length is known, else through collectScanned, and both end in deliver.
 * m_buffer carries an unfinished line or part from one call to the next. Errors that do not stop
 * parsing wait in m_pending until the block is used up.
 */
#include "toolkit/system/HttpSimpleMultipartParser.h"

#include "toolkit/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace TkCore
{

namespace
{

// Boundary texts of this family send an empty line before the part headers.
const char JpegStreamingPrefix[] = "--JpegStreaming...";
// The 18 characters without the terminator, so that strncmp tests for a beginning and not for the
// whole text.
constexpr size_t JpegStreamingPrefixLength = 18;

// Peer bytes shown in a log line: printable ASCII as is, the rest as \xNN.
constexpr uint32_t MaxLoggedBytes = 160;

bool startsNoCase(const unsigned char *line, uint32_t length, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    return length >= n && strncasecmp(reinterpret_cast<const char *>(line), prefix, n) == 0;
}

// Lines are passed with their line end, so an empty one has one or two bytes, not zero.
bool isEmptyLine(const unsigned char *line, uint32_t length)
{
    return (length == 1 && line[0] == '\n') || (length == 2 && line[0] == '\r' && line[1] == '\n');
}

std::string printable(const unsigned char *bytes, uint32_t length)
{
    std::string out;
    const uint32_t n = length < MaxLoggedBytes ? length : MaxLoggedBytes;
    for (uint32_t i = 0; i < n; ++i) {
        const unsigned char c = bytes[i];
        // The backslash is escaped as well, so a literal "\x41" sent by the peer cannot be
        // mistaken for an escaped byte in the log.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (n < length)
        out += "...";
    return out;
}

// Returns a malloc'd copy with one extra byte for the terminator, or null when memory runs out.
// clearBoundary frees the two copies the parser keeps.
char *copyBytes(const unsigned char *bytes, uint32_t length)
{
    char *copy = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
    if (!copy)
        return nullptr;
    if (length)
        std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

HttpSimpleMultipartParser::HttpSimpleMultipartParser() = default;

HttpSimpleMultipartParser::~HttpSimpleMultipartParser()
{
    clearBoundary();
}

// The pointers must become null after the free: a null m_boundaryLine is what makes
// handleBoundaryLine learn a new boundary, and a second call must not free the blocks again.
void HttpSimpleMultipartParser::clearBoundary()
{
    std::free(m_boundaryLine);
    std::free(m_boundary);
    m_boundaryLine = nullptr;
    m_boundary = nullptr;
    m_boundaryLineLength = 0;
}

// Returns to state 0 and forgets the learned boundary, so the next stream may use another one.
// m_expectHttpHeader goes back to true, while m_maxPartSize and m_maxLineLength keep their values.
void HttpSimpleMultipartParser::reset()
{
    clearBoundary();
    m_buffer.release();
    m_buffer.setGrowthStep(0);
    m_lineCopy.release();
    m_state = 0;
    m_expectHttpHeader = true;
    m_scanOffset = 0;
    m_partHeaderSeen = false;
    m_contentLength = 0;
    m_remaining = 0;
    m_countedChecked = false;
    m_scanCounted = false;
    m_discarding = false;
    m_dropPart = false;
    m_lineLong = false;
    m_eatLineEnd = 0;
    m_skipLine = false;
    m_pending = 0;
    m_sizeHint = 0;
}

void HttpSimpleMultipartParser::onHttpHeaderLine(const char *, int) {}

void HttpSimpleMultipartParser::onBoundary(const char *) {}

void HttpSimpleMultipartParser::onPartHeaderLine(const char *, int) {}

// Receives ownership of the block and must release it with free, as done here. Returning false
// makes deliver report ResultPartRefused.
bool HttpSimpleMultipartParser::onPartData(unsigned char *block, int)
{
    std::free(block);
    return true;
}

void HttpSimpleMultipartParser::onEnd() {}

int HttpSimpleMultipartParser::appendData(const char *data, uint32_t length)
{
    return appendData(reinterpret_cast<const unsigned char *>(data), length);
}

// Grows the buffer geometrically (one block per part in steady streams),
// never beyond what the largest allowed part needs.
void HttpSimpleMultipartParser::reserve(uint32_t extra)
{
    const uint64_t size = m_buffer.size();
    const uint64_t need = size + extra;
    const uint64_t capacity = m_buffer.capacity();
    if (need <= capacity)
        return;
    uint64_t target = capacity * 2;
    // The first allocation is sized after the last delivered part, plus room for the boundary line
    // that is scanned along with the content.
    if (capacity == 0)
        target = static_cast<uint64_t>(m_sizeHint) + m_boundaryLineLength + 64;
    if (target < 4096)
        target = 4096;
    const uint64_t limit = static_cast<uint64_t>(m_maxPartSize) + m_boundaryLineLength + 64;
    if (target > limit)
        target = limit;
    // The actual need wins over the limit, since the bytes about to be appended must fit.
    if (target < need)
        target = need;
    // The step counts from the bytes in use, not from the capacity. With 8000 of 8192 bytes used
    // and 300 more wanted, the target is 16384 (if the limit allows it) and the step 8384.
    m_buffer.setGrowthStep(static_cast<uint32_t>(target - size));
}

int HttpSimpleMultipartParser::appendData(const unsigned char *data, uint32_t length)
{
    // Without an expected HTTP header the stream starts directly at the search for a boundary.
    if (m_state == 0 && !m_expectHttpHeader)
        m_state = 2;
    // A null block counts as empty; the loop is skipped and only a pending result is returned.
    if (!data)
        length = 0;
    uint32_t pos = 0;
    while (pos < length) {
        if (m_state == 4) {
            uint32_t used = 0;
            // A missing or zero Content-Length, content that began with "--" and a part being
            // dropped all take the scanning path, which ends at a boundary line and not at a byte
            // count.
            const bool counted = m_contentLength > 0 && !m_scanCounted && !m_discarding;
            const int rc = counted ? collectCounted(data + pos, length - pos, &used)
                                   : collectScanned(data + pos, length - pos, &used);
            pos += used;
            // An immediate error replaces a pending one and ends the call; the bytes after pos are
            // not looked at.
            if (rc != 0) {
                m_pending = 0;
                return rc;
            }
            continue;
        }
        const auto *nl = static_cast<const unsigned char *>(std::memchr(data + pos, '\n', length - pos));
        const uint32_t end = nl ? static_cast<uint32_t>(nl - data) + 1 : length;
        if (m_skipLine || m_state == 5) {
            // The rest of a dropped line, or anything after the final boundary.
            m_skipLine = m_skipLine && !nl;
            pos = end;
            continue;
        }
        // m_eatLineEnd is 1 when CR or LF may follow and 2 when only the LF after a CR may. "\r\n"
        // takes it from 1 to 2 to 0, "\n" from 1 to 0; any other byte sets it to 0 and is read as
        // the start of a line. Being a member, it also works when CR and LF arrive in different
        // calls.
        if (m_state == 2 && m_eatLineEnd != 0) {
            // The line end after counted content belongs to that content.
            const unsigned char c = data[pos];
            if (c == '\n' || (c == '\r' && m_eatLineEnd == 1)) {
                m_eatLineEnd = c == '\r' ? 2 : 0;
                ++pos;
                continue;
            }
            m_eatLineEnd = 0;
        }
        const uint32_t piece = end - pos;
        // Checked before appending, so a peer that never sends a line end cannot grow the buffer
        // past m_maxLineLength. The sum is formed in 64 bits and cannot wrap.
        if (static_cast<uint64_t>(m_buffer.size()) + piece > m_maxLineLength) {
            const unsigned char first = m_buffer.isEmpty() ? data[pos] : m_buffer.byteAt(0);
            // The first two bytes of the line may be split between buffer and new data: with "-"
            // buffered and "-x" arriving, the second byte is data[pos].
            const unsigned char second = m_buffer.size() > 1    ? m_buffer.byteAt(1)
                                         : m_buffer.size() == 1 ? data[pos]
                                                                : (piece > 1 ? data[pos + 1] : 0);
            // Lines the boundary state would skip anyway go quietly.
            if (!(m_state == 2 && !(first == '-' && second == '-'))) {
                logError("[HttpSimpleMultipartParser] Line longer than %u bytes dropped", m_maxLineLength);
                m_pending = ResultLineTooLong;
            }
            m_buffer.clear();
            // Without a line end in this block the rest of the line is still to come and has to be
            // skipped by later rounds.
            m_skipLine = nl == nullptr;
            pos = end;
            continue;
        }
        // An unfinished line waits in m_buffer for the next call.
        if (!nl) {
            reserve(piece);
            m_buffer.appendBytes(data + pos, piece);
            pos = end;
            break;
        }
        // A line that lies whole in the caller's block is handled in place; only one begun in an
        // earlier call is joined in m_buffer.
        const unsigned char *line = data + pos;
        uint32_t lineLength = piece;
        if (!m_buffer.isEmpty()) {
            reserve(piece);
            m_buffer.appendBytes(data + pos, piece);
            line = m_buffer.data();
            lineLength = m_buffer.size();
        }
        pos = end;
        const int rc = handleLine(line, lineLength);
        // Cleared before rc is tested, so the handled line does not stay in front of the next one
        // after an error either.
        m_buffer.clear();
        if (rc != 0) {
            m_pending = 0;
            return rc;
        }
    }
    // Handed over once and then forgotten, so the next call starts with no old error.
    const int rc = m_pending;
    m_pending = 0;
    return rc;
}

int HttpSimpleMultipartParser::handleLine(const unsigned char *line, uint32_t length)
{
    switch (m_state) {
    case 0:
        return handleStatusLine(line, length);
    case 1:
        return handleHttpHeader(line, length);
    case 2:
        return handleBoundaryLine(line, length);
    case 3:
        return handlePartHeader(line, length);
    default:
        return ResultOk;
    }
}

int HttpSimpleMultipartParser::handleStatusLine(const unsigned char *line, uint32_t length)
{
    if (!startsNoCase(line, length, "HTTP/"))
        return ResultNotHttp;
    // In "HTTP/1.1 200" the code occupies bytes 9 to 11, so 12 bytes are the least that can be
    // compared. On an error the state stays 0 and the next line is again taken for a status line.
    if (length < 12 || std::memcmp(line + 9, "200", 3) != 0)
        return ResultNotOk;
    m_state = 1;
    return ResultOk;
}

int HttpSimpleMultipartParser::handleHttpHeader(const unsigned char *line, uint32_t length)
{
    if (isEmptyLine(line, length)) {
        m_state = 2;
        onHttpHeaderLine(nullptr, 0);
        return ResultOk;
    }
    // Checks that the type is multipart and that a parameter following it starts with "boundary=".
    // The boundary value itself is not taken from here: handleBoundaryLine learns it from the
    // body. A refused line is not passed to onHttpHeaderLine.
    if (startsNoCase(line, length, "Content-Type")) {
        uint32_t i = 12;
        while (i < length && line[i] != ' ' && line[i] != '\t')
            ++i;
        while (i < length && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (!startsNoCase(line + i, length - i, "multipart"))
            return ResultNotMultipart;
        i += 9;
        while (i < length && line[i] != '\t' && line[i] != ';')
            ++i;
        if (i < length) {
            while (i < length && (line[i] == '\t' || line[i] == ' ' || line[i] == ';'))
                ++i;
            if (length - i >= 10 && !startsNoCase(line + i, length - i, "boundary="))
                return ResultNoBoundaryParameter;
        }
    }
    onHttpHeaderLine(reinterpret_cast<const char *>(line), static_cast<int>(length));
    return ResultOk;
}

// Accepts the learned line with "--" inserted before its line end. For "--ab\r\n" (6 bytes) the
// final line is "--ab--\r\n" (8 bytes): lineEnd is 2, stem is 4, and bytes 4 and 5 must be dashes.
bool HttpSimpleMultipartParser::isFinalBoundary(const unsigned char *line, uint32_t length) const
{
    if (!m_boundaryLine || length != m_boundaryLineLength + 2)
        return false;
    const uint32_t lineEnd = line[length - 2] == '\r' ? 2 : 1;
    // Keeps the unsigned subtraction below from wrapping.
    if (m_boundaryLineLength < lineEnd)
        return false;
    const uint32_t stem = m_boundaryLineLength - lineEnd;
    return std::memcmp(line, m_boundaryLine, stem) == 0 && line[stem] == '-' && line[stem + 1] == '-';
}

int HttpSimpleMultipartParser::handleBoundaryLine(const unsigned char *line, uint32_t length)
{
    // Text before the first boundary and blank lines between parts are passed over.
    if (length < 2 || line[0] != '-' || line[1] != '-')
        return ResultOk;
    // The first line starting with "--" defines the boundary for the whole stream, line end
    // included, so later boundaries must use the same line end. If the copy fails, the next such
    // line is tried.
    if (!m_boundaryLine) {
        // Exact bytes: a NUL inside the line must not shorten the stored copy.
        m_boundaryLine = copyBytes(line, length);
        if (!m_boundaryLine)
            return ResultOk;
        m_boundaryLineLength = length;
        // The length test keeps "--\n" (3 bytes) from counting a two-byte line end, which would
        // make the length of the copy below wrap.
        const uint32_t lineEnd = (length >= 4 && line[length - 2] == '\r') ? 2 : 1;
        m_boundary = copyBytes(line + 2, length - 2 - lineEnd);
        onBoundary(m_boundary);
    }
    if (length == m_boundaryLineLength && std::memcmp(line, m_boundaryLine, length) == 0) {
        m_state = 3;
        m_partHeaderSeen = false;
        m_contentLength = 0;
        m_remaining = 0;
        m_dropPart = false;
        return ResultOk;
    }
    if (isFinalBoundary(line, length)) {
        m_state = 5;
        onEnd();
        return ResultOk;
    }
    const std::string shown = printable(line, length);
    logError("[HttpSimpleMultipartParser] Invalid boundary: %.*s", static_cast<int>(shown.size()), shown.c_str());
    // The state stays 2, so a caller that goes on feeding data continues with the search for a
    // boundary.
    return ResultInvalidBoundary;
}

int HttpSimpleMultipartParser::handlePartHeader(const unsigned char *line, uint32_t length)
{
    if (isEmptyLine(line, length)) {
        // m_boundary lacks the first two dashes of the line, so the line as sent starts with
        // "----JpegStreaming...". For such streams empty lines ahead of the first header are
        // ignored instead of starting the content.
        if (!m_partHeaderSeen && m_boundary &&
            std::strncmp(m_boundary, JpegStreamingPrefix, JpegStreamingPrefixLength) == 0)
            return ResultOk;
        m_state = 4;
        m_scanOffset = 0;
        m_countedChecked = false;
        m_scanCounted = false;
        m_lineLong = false;
        // The drop starts here and not at the Content-Length line, so the remaining headers of the
        // part are still read and reported.
        if (m_dropPart) {
            m_dropPart = false;
            startDiscarding();
        } else {
            reserve(m_contentLength > 0 ? static_cast<uint32_t>(m_contentLength) + 2 : 0);
        }
        return ResultOk;
    }
    m_partHeaderSeen = true;
    if (startsNoCase(line, length, "Content-Length")) {
        uint32_t i = 14;
        while (i < length && line[i] == ' ')
            ++i;
        if (i < length && line[i] == ':')
            ++i;
        while (i < length && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        uint64_t value = 0;
        while (i < length && line[i] >= '0' && line[i] <= '9') {
            // Once the value is past the limit it stops growing, so a long run of digits cannot
            // overflow it. With a limit of 1000, "123456" stops at 1234, which is enough to be
            // refused.
            if (value <= m_maxPartSize)
                value = value * 10 + (line[i] - '0');
            ++i;
        }
        if (value > m_maxPartSize) {
            logError("[HttpSimpleMultipartParser] Part of more than %u bytes dropped", m_maxPartSize);
            m_pending = ResultPartTooLarge;
            m_dropPart = true;
            value = 0;
        } else {
            m_dropPart = false;
        }
        m_contentLength = static_cast<int32_t>(value);
        m_remaining = m_contentLength;
    }
    // A terminated copy of the whole line (a NUL inside does not shorten it),
    // in a scratch block reused from line to line.
    m_lineCopy.clear();
    m_lineCopy.appendBytes(line, length);
    m_lineCopy.appendByte(0);
    // The hook runs only when the copy is whole, terminator included.
    if (m_lineCopy.size() == length + 1)
        onPartHeaderLine(m_lineCopy.charData(), static_cast<int>(length));
    return ResultOk;
}

// Takes content by its announced length without searching it for boundaries. *used may be less
// than length; appendData then calls again or moves on to the next state with the rest.
int HttpSimpleMultipartParser::collectCounted(const unsigned char *data, uint32_t length, uint32_t *used)
{
    uint32_t take = length < static_cast<uint32_t>(m_remaining) ? length : static_cast<uint32_t>(m_remaining);
    // The first two bytes are collected alone, as they decide between counting and scanning. A
    // Content-Length of 1 ends the test with a single byte, and that part is delivered as counted.
    if (!m_countedChecked) {
        // Content that begins with "--" is scanned for its boundary line instead.
        const uint32_t need = 2 - m_buffer.size();
        if (take > need)
            take = need;
        m_buffer.appendBytes(data, take);
        m_remaining -= static_cast<int32_t>(take);
        *used = take;
        if (m_buffer.size() >= 2 || m_remaining == 0) {
            m_countedChecked = true;
            // For "--abc" with length 5 the two dashes stay in the buffer and collectScanned
            // continues behind them, with m_scanOffset 0 so that they belong to the first line
            // compared.
            m_scanCounted = m_buffer.size() >= 2 && m_buffer.byteAt(0) == '-' && m_buffer.byteAt(1) == '-';
            if (m_scanCounted) {
                m_scanOffset = 0;
                return ResultOk;
            }
        }
        if (m_remaining > 0)
            return ResultOk;
    } else {
        m_buffer.appendBytes(data, take);
        m_remaining -= static_cast<int32_t>(take);
        *used = take;
        if (m_remaining > 0)
            return ResultOk;
    }
    // State and line-end flag are set before deliver, which hands the part out and resets the
    // counters.
    m_state = 2;
    m_eatLineEnd = 1;
    return deliver(static_cast<uint32_t>(m_contentLength));
}

// Gives up the memory collected so far and keeps watching for the boundary that ends the part.
// m_lineLong is set because the start of the current line is no longer held, so only the tail
// comparisons in collectScanned can match it.
void HttpSimpleMultipartParser::startDiscarding()
{
    m_buffer.release();
    m_buffer.setGrowthStep(0);
    m_discarding = true;
    m_scanCounted = false;
    m_lineLong = true;
    m_scanOffset = 0;
}

// Appends content line by line and, after each line end, compares the end of the buffer with both
// boundary forms. When one matches, partEnded receives the position where the content stops.
int HttpSimpleMultipartParser::collectScanned(const unsigned char *data, uint32_t length, uint32_t *used)
{
    const uint32_t boundaryLength = m_boundaryLineLength;
    // Enough trailing bytes to recognise either boundary line at the end.
    const uint32_t window = boundaryLength + 2;
    uint32_t pos = 0;
    while (pos < length) {
        const auto *nl = static_cast<const unsigned char *>(std::memchr(data + pos, '\n', length - pos));
        const uint32_t end = nl ? static_cast<uint32_t>(nl - data) + 1 : length;
        const uint32_t piece = end - pos;
        if (m_discarding) {
            // Only the last bytes can hold a boundary: with a window of 40, a line of 5000 bytes
            // leaves 40 in the buffer.
            if (piece > window) {
                m_buffer.clear();
                m_buffer.appendBytes(data + end - window, window);
                m_lineLong = true;
                m_scanOffset = 0;
            } else {
                m_buffer.appendBytes(data + pos, piece);
                const uint32_t size = m_buffer.size();
                if (size > 4 * window + 64) {
                    const uint32_t drop = size - window;
                    m_buffer.clear();
                    m_buffer.appendBytes(m_buffer.data() + drop, window);
                    // If the start of the current line was among the dropped bytes, the line
                    // counts as long; otherwise its offset moves along with the kept tail.
                    if (m_scanOffset < drop) {
                        m_lineLong = true;
                        m_scanOffset = 0;
                    } else {
                        m_scanOffset -= drop;
                    }
                }
            }
        } else {
            // Beyond the largest part there is room for the final boundary line (window) and the
            // line break before it (2), so a part of exactly m_maxPartSize still fits.
            if (static_cast<uint64_t>(m_buffer.size()) + piece > static_cast<uint64_t>(m_maxPartSize) + window + 2) {
                logError("[HttpSimpleMultipartParser] Part without end exceeds %u bytes: dropped", m_maxPartSize);
                m_pending = ResultPartTooLarge;
                startDiscarding();
                continue; // this piece again, now only watched for the boundary
            }
            reserve(piece);
            m_buffer.appendBytes(data + pos, piece);
        }
        pos = end;
        // No line end yet: m_scanOffset keeps pointing at the start of this line, so the next call
        // compares it as a whole.
        if (!nl)
            break;

        const unsigned char *bytes = m_buffer.data();
        const uint32_t size = m_buffer.size();
        int next = 0;
        uint32_t bodyEnd = 0;
        // A line held from its first byte is compared in full, and the content then ends where
        // that line begins.
        if (!m_lineLong) {
            const uint32_t lineLength = size - m_scanOffset;
            if (lineLength == boundaryLength && std::memcmp(bytes + m_scanOffset, m_boundaryLine, boundaryLength) == 0)
                next = 3;
            else if (isFinalBoundary(bytes + m_scanOffset, lineLength))
                next = 5;
            bodyEnd = m_scanOffset;
        }
        // A boundary line right after data, without a line break before it.
        if (next == 0 && size >= boundaryLength &&
            std::memcmp(bytes + size - boundaryLength, m_boundaryLine, boundaryLength) == 0) {
            next = 3;
            bodyEnd = size - boundaryLength;
        }
        // The same test for the final form: with 1000 bytes held and a boundary line of 40, the
        // last 42 are compared and the content ends at 958.
        if (next == 0 && size >= boundaryLength + 2 &&
            isFinalBoundary(bytes + size - boundaryLength - 2, boundaryLength + 2)) {
            next = 5;
            bodyEnd = size - boundaryLength - 2;
        }
        if (next != 0) {
            *used = pos;
            return partEnded(bodyEnd, next);
        }
        // No boundary here, so the next line starts at the present end of the buffer.
        m_scanOffset = size;
        m_lineLong = false;
    }
    *used = pos;
    return ResultOk;
}

int HttpSimpleMultipartParser::partEnded(uint32_t bodyEnd, int nextState)
{
    m_state = nextState;
    m_partHeaderSeen = false;
    // A dropped part is not delivered, so onEnd has to be called here when the final boundary
    // closed it.
    if (m_discarding) {
        m_discarding = false;
        m_lineLong = false;
        m_buffer.clear();
        m_scanOffset = 0;
        m_contentLength = 0;
        m_remaining = 0;
        if (nextState == 5)
            onEnd();
        return ResultOk;
    }
    const unsigned char *bytes = m_buffer.data();
    uint32_t body = bodyEnd;
    // The line break before a boundary belongs to the boundary. One "\r\n", "\n" or lone "\r" is
    // removed, so content ending in two line breaks keeps the first.
    if (body > 0 && bytes[body - 1] == '\n') {
        --body;
        if (body > 0 && bytes[body - 1] == '\r')
            --body;
    } else if (body > 0 && bytes[body - 1] == '\r') {
        --body;
    }
    // For content that was scanned in spite of a Content-Length, that length still caps the
    // result: 104 bytes found with 100 announced give 100.
    if (m_scanCounted && static_cast<uint32_t>(m_contentLength) < body)
        body = static_cast<uint32_t>(m_contentLength);
    return deliver(body);
}

// Passes the buffer's own block to onPartData without copying. The block may hold more than length
// bytes, such as the boundary line after scanned content, so only length tells where the content
// ends.
int HttpSimpleMultipartParser::deliver(uint32_t length)
{
    unsigned char *block = m_buffer.detach();
    // When there is no block to detach, a one-byte one is allocated so that an empty part also
    // comes with memory to free.
    if (!block)
        block = static_cast<unsigned char *>(std::malloc(1));
    m_scanOffset = 0;
    m_contentLength = 0;
    m_remaining = 0;
    m_countedChecked = false;
    m_scanCounted = false;
    m_lineLong = false;
    // Remembered for reserve, which sizes the next part's first allocation by it.
    m_sizeHint = length;
    if (!onPartData(block, static_cast<int>(length)))
        return ResultPartRefused;
    // onEnd comes after the data of the last part, and not at all if that part was refused.
    if (m_state == 5)
        onEnd();
    return ResultOk;
}

} // namespace TkCore
