#include "AccessRecorder.h"

#include "support/Peer.h"

#include <algorithm>

namespace AccessTest
{

std::vector<std::string> peerMessages(TvTest::PeerProcess &peer, int quietMs)
{
    std::vector<std::string> out;
    for (;;) {
        const std::string m = peer.waitForLine("MSG ", quietMs);
        if (m.empty())
            return out;
        out.push_back(m);
    }
}

bool AccessRecorder::onContentType(IAccessModuleContext *, int32_t type, int32_t flags)
{
    Note n{Note::ContentType};
    n.number = type;
    n.number2 = flags;
    add(n);
    return !refuseContentType;
}

bool AccessRecorder::onContentInfos(IAccessModuleContext *, IAccessContentInfos *infos)
{
    Note n{Note::Infos};
    if (infos)
        n.content = *infos;
    add(n);
    return true;
}

bool AccessRecorder::onAccessBegin(IAccessModuleContext *, const char *text)
{
    Note n{Note::Begin};
    n.text = text ? text : "";
    add(n);
    return !refuseBegin && std::find(refusedSources.begin(), refusedSources.end(), n.text) == refusedSources.end();
}

bool AccessRecorder::onAccessEnd(IAccessModuleContext *, const char *text)
{
    Note n{Note::End};
    n.text = text ? text : "";
    add(n);
    return true;
}

void AccessRecorder::onError(const ModuleError &error)
{
    Note n{Note::Error};
    n.number = error.code();
    n.text = std::string(error.domain().c_str() ? error.domain().c_str() : "") + "|" +
             (error.domainCode().c_str() ? error.domainCode().c_str() : "") + "|" +
             (error.message().c_str() ? error.message().c_str() : "");
    add(n);
}

bool AccessRecorder::onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                                  IModuleDataInfos *infos)
{
    Note n{Note::Data};
    n.text.assign(reinterpret_cast<const char *>(data), data ? length : 0);
    if (onEachData)
        onEachData(context, n.text, flags);
    n.number = flags ? *flags : -1;
    if (infos)
        n.infos = *infos;
    bool accept = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (length > 0 && m_dataCalls++ == refuseDataAt)
            accept = false;
    }
    add(n);
    return accept;
}

void AccessRecorder::add(Note note)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notes.push_back(std::move(note));
}

std::vector<Note> AccessRecorder::notes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notes;
}

std::vector<Note> AccessRecorder::ofKind(Note::Kind kind) const
{
    std::vector<Note> out;
    for (const Note &n : notes())
        if (n.kind == kind)
            out.push_back(n);
    return out;
}

std::vector<Note> AccessRecorder::frames() const
{
    std::vector<Note> out;
    for (const Note &n : notes())
        if (n.kind == Note::Data && !n.text.empty())
            out.push_back(n);
    return out;
}

std::string AccessRecorder::sequence() const
{
    std::string out;
    for (const Note &n : notes())
        out += "BTIDER"[n.kind];
    return out;
}

} // namespace AccessTest
