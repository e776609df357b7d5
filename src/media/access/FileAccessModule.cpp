/*
 * Reads a local file, or the files directly inside a folder in name order, and passes the bytes to
 * the context's handler in chunks. start() sorts out the path and calls readFile for each file.
 * There the order is fixed: begin, content type, data, one closing data call without bytes, then
 * the result and the end. The handler can decline a file at the begin or at the content type, and
 * neither counts as a failure. Reading runs in the calling thread, and start() returns when it is
 * over.
 */
#include "media/access/FileAccessModule.h"

#include "media/modules/IDemuxModule.h"
#include "media/types/DataType.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/system/HttpConnector.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace
{

// suffixLength must be the length of suffix; the size test keeps the pointer from falling before
// the text.
bool endsWithNoCase(const std::string &text, const char *suffix, size_t suffixLength)
{
    return text.size() >= suffixLength &&
           strncasecmp(text.c_str() + text.size() - suffixLength, suffix, suffixLength) == 0;
}

bool isDirectory(const std::string &path, bool *exists)
{
    // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
    // not existing.
    struct stat st = {};
    *exists = ::stat(path.c_str(), &st) == 0;
    return *exists && S_ISDIR(st.st_mode);
}

} // namespace

namespace FileAccess
{

void contentTypeOf(const std::string &path, int32_t *type, int32_t *flags)
{
    *type = ContentUnknown;
    *flags = 0;
    // Both tests ask for at least one character before the suffix: "a.jpg" is a picture, a bare
    // ".jpg" stays unknown.
    if (path.size() > 4 && endsWithNoCase(path, ".jpg", 4)) {
        *type = ContentPicture;
    } else if (path.size() >= 7 && endsWithNoCase(path, ".mjpeg", 6)) {
        *type = ContentMultipart;
        *flags = ContentFlagsNoHeader;
    }
}

} // namespace FileAccess

FileAccessModuleContext::~FileAccessModuleContext() = default;

FileAccessModule::FileAccessModule(TkThreading::IModuleThreading *threading) : IAccessModule("file", threading) {}

FileAccessModule::~FileAccessModule() = default;

IAccessModuleContext *FileAccessModule::createContext(int32_t)
{
    return new FileAccessModuleContext(this, 0);
}

bool FileAccessModule::supports(int32_t protocol) const
{
    return protocol == IAccessProtocol::File;
}

int32_t FileAccessModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *)
{
    auto *c = dynamic_cast<FileAccessModuleContext *>(context);
    if (!c) {
        TkCore::logError("[Access::file] Context is not file context");
        return StartFailed;
    }
    // A std::string must not be built from a null pointer, so a missing path becomes an empty one.
    const std::string path = url.path().c_str() ? url.path().c_str() : "";
    bool exists = false;
    if (!isDirectory(path, &exists)) {
        if (exists)
            return readFile(c, path);
        TkCore::logError("[Access::file] No file matching");
        return StartFailed;
    }

    const std::string folder = path.empty() || path.back() != '/' ? path + "/" : path;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        TkCore::logError("[Access::file] No file matching");
        return StartFailed;
    }
    std::vector<std::string> files;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string full = folder + entry->d_name;
        bool entryExists = false;
        // Subfolders are not entered, which also drops "." and "..". Entries that stat cannot
        // reach are left out.
        if (!isDirectory(full, &entryExists) && entryExists)
            files.push_back(full);
    }
    ::closedir(dir);
    // The system lists a folder in no particular order: names are read in order.
    std::sort(files.begin(), files.end());

    // Stays the result when the folder holds no file to read.
    int32_t result = StartFailed;
    for (const std::string &file : files) {
        result = readFile(c, file);
        // The first file that fails ends the run, while one declined by the handler returns
        // StartEnded and the next is read.
        if (result == StartFailed)
            break;
    }
    return result;
}

int32_t FileAccessModule::readFile(FileAccessModuleContext *c, const std::string &path)
{
    if (!c->notifyBegin(path.c_str())) {
        TkCore::logInfo("[Access::file] Skipped access to %s", path.c_str());
        // A file declined here gets no notifyEnd, since its begin was not accepted.
        return StartEnded;
    }
    TkCore::logInfo("[Access::file] Starting access to %s", path.c_str());
    int32_t result = StartEnded;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        TkCore::logError("[Access::file] Error to get a file handle");
        result = StartFailed;
    } else {
        int32_t type = 0;
        int32_t contentFlags = 0;
        FileAccess::contentTypeOf(path, &type, &contentFlags);
        // If the type is declined no data is sent, but the file is still closed and its end
        // announced.
        if (c->notifyContentType(type, contentFlags)) {
            // A picture is one unit: its chunks are closed by the end-of-transfer call, each carrying its type.
            const bool picture = type == FileAccess::ContentPicture;
            uint8_t chunk[FileAccess::ChunkSize];
            for (;;) {
                const TkCore::Timeval readTime = TkCore::Timeval::now();
                const size_t n = std::fread(chunk, 1, sizeof chunk, file);
                if (n == 0)
                    break;
                IModuleDataInfos infos;
                infos.packetTime = readTime;
                if (picture) {
                    infos.packetType = PacketType(PacketType::WholeFrame);
                    infos.dataType = DataType::video(DataType::VideoJPEG);
                }
                // Chunks of other types are each marked as complete. A picture's chunks carry no
                // end mark, so they stay one unit until the closing call.
                int32_t flags = picture ? 0 : DemuxFlags::FrameEnd;
                c->notifyData(chunk, uint32_t(n), &flags, &infos);
            }
            IModuleDataInfos endInfos;
            endInfos.packetTime = TkCore::Timeval::now();
            if (picture) {
                endInfos.packetType = PacketType(PacketType::WholeFrame);
                endInfos.dataType = DataType::video(DataType::VideoJPEG);
            }
            int32_t endFlags = 7;
            // Sent for an empty file too, so the handler gets a closing call whenever it accepted
            // the type.
            c->notifyData(nullptr, 0, &endFlags, &endInfos);
        }
        std::fclose(file);
    }
    // A file that could not be opened also comes through here, so each accepted begin has its end.
    // The result is set first, so that it is in place when notifyEnd runs.
    c->setEndResult(result);
    c->notifyEnd(path.c_str());
    return result;
}
