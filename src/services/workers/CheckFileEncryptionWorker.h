#pragma once
// Tells, before a file is played, whether it is an export protected by a
// password and whether a given password opens it: the file is opened through
// its access module only as far as the content information, then aborted.
// Run once without a password, then again with the one the operator typed.

#include "media/modules/IAccessModule.h"
#include "support/QWorkerThread.h"

#include <QString>

class CheckFileEncryptionWorker : public QWorkerObjectWithStatus, public IAccessModuleHandler
{
public:
    explicit CheckFileEncryptionWorker(const QString &filePath);
    ~CheckFileEncryptionWorker() override;

    void setPassword(const QString &password) { this->password = password; }
    // Neither flag is cleared by a later run.
    bool isPasswordRequired() const { return passwordRequired; }
    bool isPasswordValid() const { return passwordValid; }

    // The context of the last run (null before the first or when no module took the file).
    IAccessModuleContext *accessContext() const { return context; }

    bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) override;
    bool onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos) override;
    bool onAccessBegin(IAccessModuleContext *context, const char *text) override;
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;

protected:
    void work() override;

private:
    IAccessModuleContext *context = nullptr;
    QString filePath;
    bool passwordRequired = false;
    bool passwordValid = false;
    QString password;
};
