#pragma once
// Access module "file": a local file, or every file of a local folder in
// name order, read in chunks and handed to the handler with the content type
// its extension gives (".jpg" pictures, ".mjpeg" multipart files). The
// registry reaches it for "file" URLs only when "avformat" is not there.

#include "media/modules/IAccessModule.h"

#include <cstdint>
#include <string>

namespace FileAccess
{
constexpr int ChunkSize = 1024;
// Content types and flags by extension.
constexpr int32_t ContentUnknown = 0;
constexpr int32_t ContentPicture = 1;
constexpr int32_t ContentMultipart = 3;
// The multipart data starts with its parts, without an HTTP header block.
constexpr int32_t ContentFlagsNoHeader = 1;

// The content type and flags of a path, by its extension (case ignored).
void contentTypeOf(const std::string &path, int32_t *type, int32_t *flags);
} // namespace FileAccess

class FileAccessModuleContext : public IAccessModuleContext
{
public:
    FileAccessModuleContext(IModule *module, int32_t verbosity) : IAccessModuleContext(module, verbosity) {}
    ~FileAccessModuleContext() override;
};

class FileAccessModule : public IAccessModule
{
public:
    explicit FileAccessModule(TkThreading::IModuleThreading *threading);
    ~FileAccessModule() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    // A file access runs to its end.
    void abort(IAccessModuleContext *) override {}
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}

private:
    static int32_t readFile(FileAccessModuleContext *context, const std::string &path);
};
