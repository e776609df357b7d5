#pragma once
// A handler that records every notification of an access, for the tests of
// the file, FFmpeg input, Foxstream and IPX800 members.

#include "media/access/AccessInfos.h"
#include "media/modules/IAccessModule.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace TvTest
{
class PeerProcess;
}

namespace AccessTest
{

// The "MSG <text>" lines a fake server printed for the requests it received, until none comes for quietMs.
std::vector<std::string> peerMessages(TvTest::PeerProcess &peer, int quietMs = 300);

struct Note {
    enum Kind { Begin, ContentType, Infos, Data, End, Error } kind;
    int32_t number = 0;  // content type, data flags or error code
    int32_t number2 = 0; // content flags
    std::string text{};  // source name, data bytes, error texts
    IModuleDataInfos infos{};
    IAccessContentInfos content{};
};

class AccessRecorder : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *context, int32_t type, int32_t flags) override;
    bool onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos) override;
    bool onAccessBegin(IAccessModuleContext *context, const char *text) override;
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;

    std::vector<Note> notes() const;
    std::vector<Note> ofKind(Note::Kind kind) const;
    // The data calls that carry bytes.
    std::vector<Note> frames() const;
    // Kinds in order, as letters: B begin, T type, I infos, D data, E end, R error.
    std::string sequence() const;

    bool refuseBegin = false;
    bool refuseContentType = false;
    // Begin notifications refused by their source name.
    std::vector<std::string> refusedSources;
    // Refuses the data call with this index (counting calls with bytes), -1 none.
    int refuseDataAt = -1;
    // Called for every data call; it may set bits in the flag word.
    std::function<void(IAccessModuleContext *, const std::string &, int32_t *)> onEachData;

private:
    void add(Note note);
    mutable std::mutex m_mutex;
    std::vector<Note> m_notes;
    int m_dataCalls = 0;
};

} // namespace AccessTest
