/*
 * Runs a Python HTTP peer as a process of its own and steers it with requests under /_control/ on
 * 127.0.0.1. A successful start comes first, because control builds its URL from the port and
 * scheme stored there. Commands are POSTs that succeed only when the peer answers exactly "ok".
 * Queries are GETs whose JSON array is unpacked into plain structs, so a peer that can't be
 * reached reads as an empty list.
 */
#include "DevicePeer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <curl/curl.h>

#include <strings.h>

namespace DeviceTest
{

namespace
{

// curl may deliver one answer in several calls, so this appends. Returning any number other than
// the bytes received would make curl fail the transfer.
size_t collectBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

// Keeps headers as a list rather than a map, so their order and repeated names survive. An entry
// too short for a pair gives empty strings, since QJsonArray::at yields Undefined out of range.
std::vector<std::pair<std::string, std::string>> headerPairs(const QJsonArray &array)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const QJsonValue &pair : array) {
        const QJsonArray nameValue = pair.toArray();
        out.emplace_back(nameValue.at(0).toString().toStdString(), nameValue.at(1).toString().toStdString());
    }
    return out;
}

// The log carries bodies as Latin-1 text: back to their bytes.
std::string latin1Bytes(const QJsonValue &value)
{
    // Latin-1 turns each character up to U+00FF into one byte: U+00E9 becomes E9, where UTF-8
    // would give C3 A9. The size is passed on because a body may hold zero bytes.
    const QByteArray bytes = value.toString().toLatin1();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// An absent header and one with an empty value both give ""; hasHeader tells them apart.
std::string headerValue(const std::vector<std::pair<std::string, std::string>> &headers, const std::string &name)
{
    for (const auto &header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return header.second;
    return std::string();
}

} // namespace

std::string LoggedPart::header(const std::string &name) const
{
    return headerValue(headers, name);
}

std::string LoggedRequest::header(const std::string &name) const
{
    return headerValue(headers, name);
}

bool LoggedRequest::hasHeader(const std::string &name) const
{
    for (const auto &header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

bool DevicePeer::start(const Options &options)
{
    std::vector<std::string> argv{"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py"};
    if (!options.user.empty())
        argv.insert(argv.end(), {"--user", options.user});
    if (!options.password.empty())
        argv.insert(argv.end(), {"--password", options.password});
    if (!options.certificate.empty())
        argv.insert(argv.end(), {"--cert", options.certificate, "--key", options.key});
    // A name starting with "/" is used as it is; any other is looked up in the fixtures folder.
    for (const std::string &name : options.fixtures)
        argv.insert(argv.end(), {"--fixture", name.find('/') == 0 ? name : fixture(name)});
    // control chooses http or https by this flag, so it must agree with the --cert option above.
    m_https = !options.certificate.empty();
    // A second try when the first peer does not come up on a loaded machine.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A process that can't be launched ends the attempts at once; only one that reports no
        // port is stopped and tried again.
        if (!m_process.start(argv))
            return false;
        m_port = m_process.waitForPort();
        if (m_port > 0)
            return true;
        m_process.stop();
    }
    return false;
}

std::string DevicePeer::fixture(const std::string &name)
{
    return TvTest::sourceDir() + "/tests/peers/fixtures/" + name;
}

std::string DevicePeer::quoted(const std::string &text)
{
    // The text is wrapped in an array because a QJsonDocument holds an array or object at its top.
    // Compact output adds no spaces, so for a"b it is ["a\"b"], and dropping the first and last
    // byte leaves "a\"b". Reading the bytes as Latin-1 mirrors latin1Bytes, so binary bodies come
    // back unchanged from the log.
    const QByteArray json =
        QJsonDocument(QJsonArray{QString::fromLatin1(text.data(), int(text.size()))}).toJson(QJsonDocument::Compact);
    // "[...]" around the one string.
    return std::string(json.constData() + 1, size_t(json.size() - 2));
}

// Returns the answer's body, or "" when the transfer fails, even if part of the body had arrived.
std::string DevicePeer::control(const std::string &path, const std::string &body, bool post) const
{
    std::string answer;
    CURL *handle = curl_easy_init();
    if (!handle)
        return answer;
    const std::string url = std::string(m_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    // Limits the whole transfer to ten seconds, so a peer that hangs fails the call instead of
    // blocking the test.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 10000L);
    // The control channel of a test's own peer: its certificate is the test's.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    if (post) {
        // curl keeps this pointer without copying, so body must live until curl_easy_perform
        // returns. The explicit size lets a body hold zero bytes, and an empty one is still sent
        // as a POST.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(body.size()));
    }
    const CURLcode result = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return result == CURLE_OK ? answer : std::string();
}

bool DevicePeer::route(const std::string &json)
{
    return control("/_control/route", json, true) == "ok";
}

bool DevicePeer::answer(const std::string &path, int status, const std::string &body, const std::string &contentType,
                        const std::string &query)
{
    // The object stays open here so that the query member can still be added; the last brace comes
    // with the call to route.
    std::string json = "{\"path\":" + quoted(path) + ",\"status\":" + std::to_string(status) +
                       ",\"body\":" + quoted(body) + ",\"headers\":{\"Content-Type\":" + quoted(contentType) + "}";
    if (!query.empty())
        json += ",\"query\":" + quoted(query);
    return route(json + "}");
}

bool DevicePeer::reset()
{
    return control("/_control/reset", std::string(), true) == "ok";
}

bool DevicePeer::setLatency(int ms)
{
    return control("/_control/latency", std::to_string(ms), true) == "ok";
}

bool DevicePeer::release(const std::string &gate)
{
    return control("/_control/release", gate, true) == "ok";
}

std::vector<ReplayRequest> DevicePeer::replays() const
{
    std::vector<ReplayRequest> out;
    const std::string text = control("/_control/replays", std::string(), false);
    // Text that isn't JSON, including the "" of a failed request, parses to a null document whose
    // array is empty, so the loop doesn't run.
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size()))).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        ReplayRequest request;
        request.id = entry["id"].toString().toStdString();
        request.live = entry["start"].isNull();
        // Read as a double because toInt gives 0 for a number beyond the range of int.
        request.seconds = static_cast<long long>(entry["seconds"].toDouble());
        request.microseconds = entry["microseconds"].toInt();
        request.speed = entry["speed"].toInt();
        request.backward = entry["backward"].toBool();
        request.frameCount = entry["framecount"].toInt();
        request.firstClosest = entry["first_closest"].toBool();
        // A missing member is Undefined, not null, so both are checked before an end time is
        // accepted.
        request.hasEnd = !entry["end_us"].isNull() && !entry["end_us"].isUndefined();
        if (request.hasEnd) {
            const auto endUs = static_cast<long long>(entry["end_us"].toDouble());
            // Splits microseconds into whole seconds and the rest: 1500000 becomes 1 s and 500000
            // us.
            request.endSeconds = endUs / 1000000;
            request.endMicroseconds = int(endUs % 1000000);
        }
        request.analyzeType = entry["analyze_type"].toString().toStdString();
        request.analyzeStreamId = entry["analyze_stream_id"].toInt();
        out.push_back(request);
    }
    return out;
}

std::vector<LoggedRequest> DevicePeer::log() const
{
    std::vector<LoggedRequest> out;
    const std::string text = control("/_control/log", std::string(), false);
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size()))).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        LoggedRequest request;
        request.method = entry["method"].toString().toStdString();
        request.path = entry["path"].toString().toStdString();
        request.query = entry["query"].toString().toStdString();
        request.headers = headerPairs(entry["headers"].toArray());
        request.body = latin1Bytes(entry["body"]);
        request.chunksSent = entry["chunks_sent"].toInt();
        // Milliseconds since the epoch don't fit an int, while a double holds them exactly. A
        // missing time becomes -1.
        request.receivedMs = static_cast<long long>(entry["received_ms"].toDouble(-1));
        request.endedMs = entry["ended_ms"].isNull() ? -1 : static_cast<long long>(entry["ended_ms"].toDouble(-1));
        for (const QJsonValue &partValue : entry["parts"].toArray()) {
            const QJsonObject partObject = partValue.toObject();
            LoggedPart part;
            part.headers = headerPairs(partObject["headers"].toArray());
            part.length = partObject["length"].toInt();
            part.body = latin1Bytes(partObject["body"]);
            request.parts.push_back(part);
        }
        out.push_back(request);
    }
    return out;
}

// Fetches the whole log anew on each call and compares the path exactly; the query is a separate
// field and plays no part.
std::vector<LoggedRequest> DevicePeer::requestsTo(const std::string &path) const
{
    std::vector<LoggedRequest> out;
    for (const LoggedRequest &request : log())
        if (request.path == path)
            out.push_back(request);
    return out;
}

} // namespace DeviceTest
