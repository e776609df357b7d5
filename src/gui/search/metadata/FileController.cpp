/*
 * Opens a stream's address with an access module and feeds the frames to a MetadataStreamHandler
 * living on this function's stack. startAccessWithRetry gives the result that decides the fate of
 * the event still open when reading ends. Without a modules controller, criteria or a matching
 * module, the result stays 2 and the call returns false.
 */
#include "gui/search/metadata/FileController.h"

#include "acquisition/AccessStart.h"
#include "gui/search/metadata/MetadataSearchCriteria.h"
#include "gui/search/metadata/MetadataStreamHandler.h"
#include "media/modules/ModulesController.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/system/Url.h"

#include <QtGlobal>

#include <memory>

namespace
{

// The result code when no access module serves the stream's address.
constexpr int NoAccessResult = 2;
constexpr int32_t AccessVerbosity = 0;
constexpr int32_t AccessStartFlags = 0;

} // namespace

bool FileController::analyzeFile(const QSharedPointer<NamedStreamDevice> &stream,
                                 const MetadataSearchCriteria *criteria, IRecordingEventHandler *handler,
                                 QStoppable *stoppable)
{
    const TkCore::Url url = stream ? stream->streamUrl() : TkCore::Url();
    MetadataStreamHandler streamHandler(criteria, handler, stoppable);
    const TkCore::String shown = url.toString(TkCore::Url::ForLog);
    qDebug("[FileController] Starting analyze of %s", shown.c_str() ? shown.c_str() : "");

    int result = NoAccessResult;
    ModulesController *modules = ModulesController::instance();
    std::unique_ptr<IAccessModuleContext> context(
        modules && criteria ? modules->createAccessContext(url, AccessVerbosity) : nullptr);
    if (context) {
        streamHandler.setAccessContext(context.get());
        context->setHandler(&streamHandler);
        int32_t flags = AccessStartFlags;
        result = startAccessWithRetry(context.get(), url, &flags);
        // A matching stretch is normally closed by a later frame that does not match. One reaching
        // the end of the file has no such frame, so it is handed over here, or dropped if the read
        // failed.
        if (result == 0)
            streamHandler.flushPendingEvent();
        else
            streamHandler.dropPendingEvent();
        // Cleared before the context is destroyed, so the handler never holds a dangling pointer.
        streamHandler.setAccessContext(nullptr);
        context.reset();
    }
    qDebug("[FileController] End of file analyze with result %d", result);
    return result == 0;
}
