/*
 * Runs FTP commands one at a time with libcurl on a worker thread. The public calls queue a
 * command and return its id; startNext() hands one to the worker, run() carries it out, and
 * drainResults() brings the outcome back to the owner's thread, where finish() emits the signals
 * and starts the next. One mutex guards the owner's queues and status, another the job queue. The
 * curl handles, folder and credentials are touched by the worker alone. A failed command discards
 * those still queued.
 */
#include "support/ftp/QFtp.h"

#include "toolkit/system/HttpSecurityPolicy.h"

#include <QFile>
#include <QMetaObject>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Named so that the private class may hold these types.
namespace QFtpInternal
{

// The two texts depend on the command: host and port, user and password, or remote name and local
// path. data is filled only by put().
struct FtpCommand {
    int id = 0;
    QFtp::Command command = QFtp::None;
    QString text;
    QString text2;
    QByteArray data;
};

// A self-contained copy, with the timeouts as they stood when the command started, so the worker
// need not look at the owner's queue.
struct FtpJob {
    FtpCommand command;
    // A connect followed by a login: both are decided by one request.
    bool withLogin = false;
    QString user;
    QString password;
    int connectTimeoutMs = QFtp::DefaultConnectTimeoutMs;
    int idleTimeoutMs = QFtp::DefaultIdleTimeoutMs;
};

struct FtpOutcome {
    bool error = false;
    QString text;
};

struct FtpResult {
    int id = 0;
    FtpOutcome outcome;
    QList<QFtpEntry> entries;
};

// A line break inside a name would end the FTP command line and let the rest go out as another
// command.
bool hasControlCharacter(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Each QFtp has its own worker thread, while libcurl's global set-up belongs to the process;
// call_once makes the others wait until it is complete.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reports all bytes as taken; a smaller number would make libcurl fail the transfer.
size_t discardData(char *, size_t size, size_t count, void *)
{
    return size * count;
}

struct ListingBuffer {
    QByteArray bytes;
    bool tooLarge = false;
};

// Taking less than offered makes libcurl stop with a write error, and tooLarge lets list() name
// the real cause. Comparing with the room that is left avoids a sum that could overflow.
size_t collectListing(char *data, size_t size, size_t count, void *user)
{
    auto *buffer = static_cast<ListingBuffer *>(user);
    const size_t length = size * count;
    if (qsizetype(length) > QFtp::MaxListingBytes - buffer->bytes.size()) {
        buffer->tooLarge = true;
        return 0;
    }
    buffer->bytes.append(data, qsizetype(length));
    return length;
}

// Only points at the bytes: they belong to the job, which outlives the transfer.
struct UploadSource {
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
};

// Zero at the end of the file ends the upload. A read error is -1, which must not be cast to
// size_t, where it would become a huge count.
size_t readUploadFile(char *buffer, size_t size, size_t count, void *user)
{
    auto *file = static_cast<QFile *>(user);
    const qint64 n = file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// Ten bytes read through a four-byte buffer go out as 4, 4, 2 and then 0, which tells libcurl that
// the data is finished.
size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *source = static_cast<UploadSource *>(user);
    const qsizetype left = source->data->size() - source->offset;
    const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
    memcpy(buffer, source->data->constData() + source->offset, size_t(n));
    source->offset += n;
    return size_t(n);
}

} // namespace QFtpInternal

using namespace QFtpInternal;

class QFtpPrivate
{
public:
    // The thread starts in the constructor's body, when the members declared further down, which
    // the worker uses, already exist.
    explicit QFtpPrivate(QFtp *q) : q(q)
    {
        thread = std::thread([this] { workerLoop(); });
    }

    // The flag is set under jobMutex so that the worker cannot miss it between its test and its
    // wait. abortTransfer ends a transfer that is under way, and join() keeps the members alive
    // until the worker is gone. Jobs still queued are not run.
    ~QFtpPrivate()
    {
        {
            std::lock_guard<std::mutex> lock(jobMutex);
            stopping = true;
        }
        abortTransfer = true;
        jobReady.notify_all();
        thread.join();
    }

    // Owner side, under mutex.
    mutable std::mutex mutex;
    // Commands not yet handed to the worker; a connect may wait here for the command after it.
    std::deque<FtpCommand> pending;
    // Finished jobs, from the worker thread.
    std::deque<FtpResult> results;
    FtpCommand current;
    // True from startNext() until the end of finish(), which keeps at most one command with the
    // worker.
    bool running = false;
    QString errorText;
    // Starts at 1, since currentId() returns 0 when nothing runs.
    int nextId = 1;
    // Atomic because the setters write the timeouts without taking the mutex.
    std::atomic<int> connectTimeoutMs{QFtp::DefaultConnectTimeoutMs};
    std::atomic<int> idleTimeoutMs{QFtp::DefaultIdleTimeoutMs};

    void post(FtpJob job)
    {
        {
            std::lock_guard<std::mutex> lock(jobMutex);
            jobs.push_back(std::move(job));
        }
        // Notified after the lock is released, so the woken worker does not run straight into it.
        jobReady.notify_one();
    }

private:
    void workerLoop()
    {
        initCurlOnce();
        for (;;) {
            FtpJob job;
            {
                std::unique_lock<std::mutex> lock(jobMutex);
                // The condition covers wake-ups without cause and jobs posted before the worker
                // began to wait.
                jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            FtpResult result;
            result.id = job.command.id;
            // Runs with no lock held, so the owner can queue commands and ask for the state during
            // a long transfer.
            result.outcome = run(job, &result.entries);
            {
                std::lock_guard<std::mutex> lock(mutex);
                results.push_back(std::move(result));
            }
            // By name: the results travel through the queue above, not inside the posted call.
            QMetaObject::invokeMethod(q, "drainResults", Qt::QueuedConnection);
        }
        if (curl) {
            // The QUIT of a server that no longer answers must not hold the owner's destructor.
            curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 2L);
        }
        closeConnection();
    }

    FtpOutcome run(const FtpJob &job, QList<QFtpEntry> *entries)
    {
        connectTimeout = job.connectTimeoutMs;
        idleTimeout = job.idleTimeoutMs;
        const FtpCommand &c = job.command;
        switch (c.command) {
        case QFtp::ConnectToHost:
            return connectToHost(job);
        case QFtp::Login:
            return login(c.text, c.text2);
        case QFtp::Cd:
            return cd(c.text);
        case QFtp::List:
            return list(c.text, entries);
        case QFtp::Put:
            // A local path in text2 means an upload from disk; put() leaves it empty and sends
            // data instead.
            return c.text2.isEmpty() ? put(c.data, c.text) : putFile(c.text2, c.text);
        case QFtp::Remove:
            return quote("DELE", c.text);
        case QFtp::Mkdir:
            return quote("MKD", c.text);
        case QFtp::Close:
            closeConnection();
            return {};
        case QFtp::None:
            break;
        }
        return {true, QStringLiteral("Unknown command")};
    }

    FtpOutcome connectToHost(const FtpJob &job)
    {
        // Also resets the folder and any login result kept from an earlier connection.
        closeConnection();
        host = job.command.text;
        port = quint16(job.command.text2.toUInt());
        if (host.isEmpty() || hasControlCharacter(host))
            return {true, QStringLiteral("Host name is not valid")};
        curl = curl_easy_init();
        if (!curl)
            return {true, QStringLiteral("Cannot create a connection")};
        // TLS first, for the control and the data connections. Plain only
        // when the server refused AUTH TLS and the operator allowed the
        // password in clear to this host:port; a certificate that does not
        // verify is a failure like any other, never a reason to go plain.
        const TkCore::String policyHost(host.toUtf8().constData(), TkCore::String::EncodingUtf8);
        TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
        plainAllowed = policy.isBasicOverPlainHttpAllowed(policyHost, effectivePort());
        // Without a Login next in the queue the connection is made as anonymous.
        setCredentials(job.withLogin ? job.user : QStringLiteral("anonymous"),
                       job.withLogin ? job.password : QString());
        prepare(directoryUrl(folder));
        // No file or listing is wanted: the request only logs in and enters the folder.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        const CURLcode code = perform();
        // Comes up when TLS was required, thus with plainAllowed false, and the server does not
        // offer it.
        if (code == CURLE_USE_SSL_FAILED) {
            // The server heard nothing but the request for TLS.
            policy.noteRefusal(policyHost, effectivePort(),
                               TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
            qWarning("[Ftp] %s offers no TLS and sending the password unencrypted to it is not allowed",
                     baseUrl().constData());
            const QString text = QStringLiteral("The server offers no TLS and sending the password unencrypted to it "
                                                "is not allowed (%1)")
                                     .arg(QString::fromUtf8(baseUrl()));
            closeConnection();
            return {true, text};
        }
        // One request has answered two commands. The login's share is kept in loginOutcome until
        // the Login command, still in the queue, collects it.
        if (code == CURLE_OK) {
            if (job.withLogin)
                loginOutcome = FtpOutcome{};
            return {};
        }
        // A refused login still proves that the host answers, so the connect succeeds and the
        // Login command reports the failure. The handle stays open for another login().
        if (code == CURLE_LOGIN_DENIED) {
            if (job.withLogin)
                loginOutcome = FtpOutcome{true, curlErrorText(code, directoryUrl(folder))};
            return {};
        }
        const FtpOutcome failed{true, curlErrorText(code, directoryUrl(folder))};
        closeConnection();
        return failed;
    }

    FtpOutcome login(const QString &user, const QString &password)
    {
        // The stored result is used up here, so a second login() does go to the server.
        if (loginOutcome) {
            const FtpOutcome outcome = *loginOutcome;
            loginOutcome.reset();
            return outcome;
        }
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        // libcurl does not share an FTP connection between users, so other credentials make it log
        // in on a new connection.
        setCredentials(user, password);
        prepare(directoryUrl(folder));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        const CURLcode code = perform();
        if (code != CURLE_OK)
            return {true, curlErrorText(code, directoryUrl(folder))};
        return {};
    }

    // Asks the server for the target folder to prove that it can be entered, then merely remembers
    // it: later requests name the folder in their URL. A failed cd leaves the old folder in force.
    FtpOutcome cd(const QString &dir)
    {
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        if (dir.isEmpty() || hasControlCharacter(dir))
            return {true, QStringLiteral("Folder name is not valid")};
        const Folder target = moved(folder, dir);
        prepare(directoryUrl(target));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        const CURLcode code = perform();
        if (code != CURLE_OK)
            return {true, curlErrorText(code, directoryUrl(target))};
        folder = target;
        return {};
    }

    FtpOutcome list(const QString &dir, QList<QFtpEntry> *entries)
    {
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        if (hasControlCharacter(dir))
            return {true, QStringLiteral("Folder name is not valid")};
        // Listing another folder does not change the current one.
        const Folder target = dir.isEmpty() ? folder : moved(folder, dir);
        const QByteArray url = directoryUrl(target);
        // MLSD gives typed facts; a server without it gets LIST.
        for (const char *request : {"MLSD", static_cast<const char *>(nullptr)}) {
            // New for each attempt, so that bytes from a failed MLSD do not end up in front of the
            // LIST answer.
            ListingBuffer buffer;
            prepare(url);
            // The null of the second round puts back libcurl's default request, LIST.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectListing);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
            const CURLcode code = perform();
            // Tested before the code, which would only speak of a write error.
            if (buffer.tooLarge)
                return {true, QStringLiteral("The folder listing is too large (%1)").arg(QString::fromUtf8(url))};
            if (code == CURLE_OK) {
                // A shortened listing is still a success: the entries that were read are delivered
                // and only a warning is logged.
                if (!FtpListParser::parse(buffer.bytes, entries))
                    qWarning("[Ftp] Listing of %s cut to its first %d entries", url.constData(), int(entries->size()));
                return {};
            }
            // LIST is tried only when the failure may lie in MLSD. After a lost connection it
            // would just cost another timeout.
            if (request == nullptr || isConnectionFailure(code) || abortTransfer)
                return {true, curlErrorText(code, url)};
        }
        return {true, QStringLiteral("Listing failed")};
    }

    FtpOutcome put(const QByteArray &data, const QString &file)
    {
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        if (!isValidName(file))
            return {true, QStringLiteral("File name is not valid")};
        const QByteArray url = directoryUrl(folder) + encodedPath(file);
        // Lives on this stack frame, which is enough because perform() returns only when the
        // transfer is over.
        UploadSource source{&data, 0};
        prepare(url);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &source);
        // With the size announced, libcurl can report an upload that ends short as a failure.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
        const CURLcode code = perform();
        if (code != CURLE_OK)
            return {true, curlErrorText(code, url)};
        return {};
    }

    // The file is read while it is sent, so that no whole file sits in memory.
    FtpOutcome putFile(const QString &localPath, const QString &file)
    {
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        if (!isValidName(file))
            return {true, QStringLiteral("File name is not valid")};
        QFile source(localPath);
        // Opened before the server is contacted, so an unreadable local file leaves nothing behind
        // there.
        if (!source.open(QIODevice::ReadOnly))
            return {true, QStringLiteral("Cannot read %1: %2").arg(localPath, source.errorString())};
        const QByteArray url = directoryUrl(folder) + encodedPath(file);
        prepare(url);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUploadFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, &source);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
        const CURLcode code = perform();
        if (code != CURLE_OK)
            return {true, curlErrorText(code, url)};
        return {};
    }

    // A command on a name in the current folder, sent after libcurl has
    // changed into that folder (commands sent before it would miss a relative name).
    FtpOutcome quote(const char *verb, const QString &name)
    {
        if (!curl)
            return {true, QStringLiteral("Not connected")};
        if (!isValidName(name))
            return {true, QStringLiteral("File name is not valid")};
        const QByteArray url = directoryUrl(folder);
        const QByteArray command = QByteArray(verb) + ' ' + name.toUtf8();
        // libcurl copies the text but not the list, which therefore has to live until the transfer
        // is over.
        curl_slist *commands = curl_slist_append(nullptr, command.constData());
        prepare(url);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands);
        const CURLcode code = perform();
        // Taken off the handle before the list is freed, so that the handle does not keep a
        // dangling pointer.
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(commands);
        if (code != CURLE_OK)
            return {true, curlErrorText(code, url)};
        return {};
    }

    // May be called with nothing open. Host and port stay, but the folder goes back to the log-in
    // folder and an uncollected login result is dropped.
    void closeConnection()
    {
        if (curl) {
            curl_easy_cleanup(curl);
            curl = nullptr;
        }
        // The connection lives in the multi handle's cache: this sends the QUIT.
        if (multi) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
        folder = Folder();
        loginOutcome.reset();
    }

    // With absolute false the parts count from the log-in folder, and no parts at all mean that
    // folder itself.
    struct Folder {
        bool absolute = false;
        QStringList parts;
    };

    // From rec/day1, "../day2" gives rec/day2, and "/a" starts again from the root. A ".." with
    // nothing left to remove is kept as a part, because the folder above the log-in folder is not
    // known here.
    static Folder moved(const Folder &from, const QString &dir)
    {
        Folder to = dir.startsWith(QLatin1Char('/')) ? Folder{true, {}} : from;
        for (const QString &part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..") && !to.parts.isEmpty() && to.parts.last() != QLatin1String(".."))
                to.parts.removeLast();
            else
                to.parts.append(part);
        }
        return to;
    }

    // Slashes inside are allowed, but one at the end would make libcurl take the URL for a folder.
    static bool isValidName(const QString &name)
    {
        return !name.isEmpty() && !hasControlCharacter(name) && !name.endsWith(QLatin1Char('/'));
    }

    // Each part is encoded by itself so that the slashes stay separators while '#', '?' and '%'
    // lose their meaning in a URL: "a b/c#1" becomes "a%20b/c%231".
    static QByteArray encodedPath(const QString &path)
    {
        QByteArray out;
        for (const QString &part : path.split(QLatin1Char('/'))) {
            if (!out.isEmpty() || path.startsWith(QLatin1Char('/')))
                out += '/';
            out += QUrl::toPercentEncoding(part);
        }
        return out;
    }

    int effectivePort() const { return port ? port : 21; }

    QByteArray baseUrl() const
    {
        QByteArray hostPart = QUrl::toPercentEncoding(host, ":");
        if (host.contains(QLatin1Char(':')))
            hostPart = '[' + hostPart + ']';
        return "ftp://" + hostPart + ':' + QByteArray::number(effectivePort());
    }

    // libcurl reads the path after the host as relative to the log-in folder;
    // "%2F" first makes it absolute.
    QByteArray directoryUrl(const Folder &f) const
    {
        QByteArray url = baseUrl() + '/';
        if (f.absolute)
            url += "%2F/";
        for (const QString &part : f.parts)
            url += QUrl::toPercentEncoding(part) + '/';
        return url;
    }

    // The TLS settings of the connection, the same for every transfer so
    // that libcurl keeps reusing it: the host's accepted key when the
    // operator accepted one, else the authorities of the security policy
    // and the host's name checked.
    void setSecurity()
    {
        // With the allowance libcurl goes on in clear on the same connection
        // only when AUTH TLS is refused; a failed handshake still fails.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
        const TkCore::String policyHost(host.toUtf8().constData(), TkCore::String::EncodingUtf8);
        pinBytes = QByteArray(policy.pinnedPublicKey(policyHost, effectivePort()).c_str());
        authorityBytes = QByteArray(policy.certificateAuthorityFile().c_str());
        // libcurl compares the pinned key even with the other two checks off, so the connection
        // still fails when the server shows another key.
        if (!pinBytes.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pinBytes.constData());
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        } else {
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        }
        // With no file from the policy, libcurl keeps its own default authorities.
        if (!authorityBytes.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, authorityBytes.constData());
    }

    // Needs an existing handle. The credentials stay on it for later transfers, so prepare() does
    // not set them again.
    void setCredentials(const QString &user, const QString &password)
    {
        userBytes = user.toUtf8();
        passwordBytes = password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, passwordBytes.constData());
    }

    // Sets what every transfer needs and undoes what the previous one set.
    void prepare(const QByteArray &url)
    {
        currentUrl = url;
        curl_easy_setopt(curl, CURLOPT_URL, currentUrl.constData());
        // Limits the handle to plain ftp URLs; libcurl refuses any other scheme.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        setSecurity();
        // Keeps libcurl from using signals for its timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout));
        // Rounded up to whole seconds: 1500 ms gives 2. The minimum of 1 matters because 0 would
        // switch the low-speed limit off.
        const long idleSeconds = std::max(1L, long((idleTimeout + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, idleSeconds);
        // Less than one byte per second over that time counts as a stalled transfer and ends it.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, idleSeconds);
        // libcurl calls abortCheck() only while progress reporting is on.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // Cleared so that curlErrorText() cannot show the message of an earlier transfer.
        errorBuffer[0] = 0;
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        // From here on the options that single commands change go back to a plain transfer.
        // Callers must therefore set theirs after prepare(), or they are lost.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
        // Minus one means that the size is not known.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    }

    // Runs the transfer on a multi handle of our own (which keeps the connection
    // between transfers) rather than through curl_easy_perform: when the server
    // answers EPSV at once, libcurl 7.88 has the data connection to open but no
    // socket to wait on, and curl_easy_perform's one-second poll then delays
    // every such transfer by a second. A first wait of a millisecond, doubled
    // while nothing happens, lets that connection start at once.
    CURLcode perform()
    {
        // The owner may have asked to stop between two transfers, for instance between MLSD and
        // LIST.
        if (abortTransfer)
            return CURLE_ABORTED_BY_CALLBACK;
        if (!multi && !(multi = curl_multi_init()))
            return CURLE_OUT_OF_MEMORY;
        CURLMcode state = curl_multi_add_handle(multi, curl);
        int running = 0;
        if (state == CURLM_OK)
            state = curl_multi_perform(multi, &running);
        int waitMs = 1;
        while (state == CURLM_OK && running > 0) {
            int events = 0;
            state = curl_multi_poll(multi, nullptr, 0, waitMs, &events);
            // While nothing happens the waits are 1, 2, 4 and so on up to 512 and then 1000 ms;
            // any activity brings them back to 1.
            waitMs = events > 0 ? 1 : std::min(waitMs * 2, MaxWaitMs);
            if (state == CURLM_OK)
                state = curl_multi_perform(multi, &running);
        }
        CURLcode code = CURLE_OK;
        if (state != CURLM_OK) {
            // A failure of the multi handle has no code of its own in CURLcode. Its text goes
            // where curlErrorText() looks, and CURLE_SEND_ERROR counts as a connection failure, so
            // list() does not try again.
            qstrncpy(errorBuffer, curl_multi_strerror(state), sizeof errorBuffer);
            code = CURLE_SEND_ERROR;
        }
        int left = 0;
        // The message is valid only until the handle is removed, so the result is copied out
        // first.
        while (const CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl && state == CURLM_OK)
                code = message->data.result;
        }
        // The handle must be detached before it can be added again for the next transfer. The
        // connection itself stays with the multi handle.
        curl_multi_remove_handle(multi, curl);
        return code;
    }

    // Called by libcurl on the worker thread during a transfer; anything but 0 ends it.
    static int abortCheck(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<QFtpPrivate *>(user)->abortTransfer.load() ? 1 : 0;
    }

    // Failures that lie in the connection rather than in the request, so that sending another
    // request would not help.
    static bool isConnectionFailure(CURLcode code)
    {
        return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT ||
               code == CURLE_OPERATION_TIMEDOUT || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
               code == CURLE_GOT_NOTHING || code == CURLE_FTP_WEIRD_SERVER_REPLY;
    }

    // The URL carries no credentials (libcurl has them apart).
    QString curlErrorText(CURLcode code, const QByteArray &url) const
    {
        // The buffer holds the detailed message, if libcurl wrote one; otherwise the general text
        // for the code is used.
        const QString text =
            errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        return QStringLiteral("%1 (%2)").arg(text, QString::fromUtf8(url));
    }

    QFtp *q;
    std::thread thread;
    // Guards jobs and stopping. It is never held together with mutex, so the two cannot deadlock.
    std::mutex jobMutex;
    std::condition_variable jobReady;
    std::deque<FtpJob> jobs;
    bool stopping = false;
    // Atomic because the worker reads it in the middle of a transfer. Once set it stays set, as
    // only the destructor does so.
    std::atomic<bool> abortTransfer{false};

    // The longest wait between two looks at a running transfer, as curl_easy_perform has it.
    static constexpr int MaxWaitMs = 1000;

    // Worker side only.
    CURL *curl = nullptr;
    CURLM *multi = nullptr;
    QString host;
    quint16 port = 21;
    QByteArray userBytes;
    QByteArray passwordBytes;
    QByteArray pinBytes;
    QByteArray authorityBytes;
    // The operator allowed the password in clear to this host:port, for a server that refuses AUTH TLS.
    bool plainAllowed = false;
    Folder folder;
    QByteArray currentUrl;
    // Has a value only between a connect that logged in as well and the Login command that
    // collects the result.
    std::optional<FtpOutcome> loginOutcome;
    int connectTimeout = QFtp::DefaultConnectTimeoutMs;
    int idleTimeout = QFtp::DefaultIdleTimeoutMs;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

QFtp::QFtp(QObject *parent) : QObject(parent)
{
    // Lets listInfo() carry an entry through a queued connection to another thread.
    qRegisterMetaType<QFtpEntry>();
    d = std::make_unique<QFtpPrivate>(this);
}

// The private part, a member, is destroyed before the QObject base, so the worker has finished
// while the object it posts calls to still exists.
QFtp::~QFtp() = default;

int QFtp::connectToHost(const QString &host, quint16 port)
{
    return enqueue(ConnectToHost, host, QString::number(port), {});
}

// Queue it right behind connectToHost(), so that the connection is made with this user; otherwise
// the connect goes out as anonymous.
int QFtp::login(const QString &user, const QString &password)
{
    return enqueue(Login, user, password, {});
}

int QFtp::cd(const QString &dir)
{
    return enqueue(Cd, dir, {}, {});
}

int QFtp::list(const QString &dir)
{
    return enqueue(List, dir, {}, {});
}

int QFtp::put(const QByteArray &data, const QString &file)
{
    return enqueue(Put, file, {}, data);
}

// An empty path must still lead run() to putFile(), where opening the file decides about the
// error.
int QFtp::putFile(const QString &localPath, const QString &file)
{
    // An empty path would read as an upload from memory.
    return enqueue(Put, file, localPath.isEmpty() ? QStringLiteral("\n") : localPath, {});
}

int QFtp::remove(const QString &file)
{
    return enqueue(Remove, file, {}, {});
}

int QFtp::mkdir(const QString &dir)
{
    return enqueue(Mkdir, dir, {}, {});
}

int QFtp::close()
{
    return enqueue(Close, {}, {}, {});
}

QFtp::Command QFtp::currentCommand() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->running ? d->current.command : None;
}

int QFtp::currentId() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->running ? d->current.id : 0;
}

bool QFtp::hasPendingCommands() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return !d->pending.empty();
}

// The text of the latest failure; a later success does not clear it.
QString QFtp::errorString() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->errorText;
}

// Counts from the next command started, as startNext() copies the value into the job.
void QFtp::setConnectTimeout(int milliseconds)
{
    d->connectTimeoutMs = milliseconds;
}

void QFtp::setIdleTimeout(int milliseconds)
{
    d->idleTimeoutMs = milliseconds;
}

int QFtp::enqueue(Command command, const QString &text, const QString &text2, const QByteArray &data)
{
    int id;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // The id is drawn under the same lock as the append, so ids rise in queue order even with
        // several calling threads.
        id = d->nextId++;
        d->pending.push_back(FtpCommand{id, command, text, text2, data});
    }
    // By name, as the results are: a command may be queued from another thread than the owner's, and the
    // command itself travels through the queue above.
    QMetaObject::invokeMethod(this, "startNext", Qt::QueuedConnection);
    return id;
}

void QFtp::startNext()
{
    FtpJob job;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // This slot is called once for each queued command and again by finish(), so finding
        // nothing to do is normal.
        if (d->running || d->pending.empty())
            return;
        // The connection is made by the request that logs in: wait for what follows.
        if (d->pending.front().command == ConnectToHost && d->pending.size() == 1)
            return;
        job.command = d->pending.front();
        d->pending.pop_front();
        // front() is valid: a connect gets this far only with a second command behind it. The
        // Login stays in the queue and later gets its own id and signals.
        if (job.command.command == ConnectToHost && d->pending.front().command == Login) {
            job.withLogin = true;
            job.user = d->pending.front().text;
            job.password = d->pending.front().text2;
        }
        job.connectTimeoutMs = d->connectTimeoutMs;
        job.idleTimeoutMs = d->idleTimeoutMs;
        d->current = job.command;
        d->running = true;
    }
    const int id = job.command.id;
    // Emitted without the lock, so that slots may call this object, and before the job is posted,
    // so that the start is always announced ahead of the result.
    Q_EMIT commandStarted(id);
    d->post(std::move(job));
}

// Takes whatever has arrived, so a later call may find the queue empty and return. The lock is
// held only to take a result, because finish() runs the user's slots.
void QFtp::drainResults()
{
    for (;;) {
        FtpResult result;
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            if (d->results.empty())
                return;
            result = std::move(d->results.front());
            d->results.pop_front();
        }
        finish(result.id, result.outcome.error, result.outcome.text, result.entries);
    }
}

void QFtp::finish(int id, bool error, const QString &errorText, const QList<QFtpEntry> &entries)
{
    bool empty;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // The commands still waiting are dropped without any signal. This comes before the signals
        // below, so commands that a slot queues in answer to the error are kept.
        if (error) {
            d->errorText = errorText;
            d->pending.clear();
        }
    }
    for (const QFtpEntry &entry : entries)
        Q_EMIT listInfo(entry);
    // running is still true here, so slots see this command as the current one. What they queue is
    // counted in empty below and delays done().
    Q_EMIT commandFinished(id, error);
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->running = false;
        d->current = FtpCommand();
        empty = d->pending.empty();
    }
    // done() reports the error state of the last command only, once nothing is left to run.
    if (empty)
        Q_EMIT done(error);
    else
        startNext();
}
