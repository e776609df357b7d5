/*
 * Keeps the process-wide access points through which stream cells reach their services and PTZ
 * control. A registered object is handed out as it is; for PTZ alone, an adapter that forwards to
 * the application's PTZ manager steps in when none is registered. Callers must handle null from
 * both getters.
 */
#include "gui/stream/controllers/IStreamCellServices.h"

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/controllers/QPTZManager.h"

#include <atomic>

namespace
{
// Not owned: registering never deletes the previous object, and the registrant must keep its own
// alive while it is in use. The atomic protects the pointer, not the object behind it.
std::atomic<IStreamCellServices *> g_services{nullptr};
std::atomic<IStreamCellPTZ *> g_ptz{nullptr};

// The holders' PTZ manager behind the cell's seam.
class HolderPTZ : public IStreamCellPTZ
{
public:
    bool isPTZByMouseEnabled() const override
    {
        // Looked up on every call rather than stored, so the adapter follows a manager that
        // appears or goes. Without one, queries answer false and commands do nothing.
        QPTZManager *ptz = QApplicationGUIManagers::getPTZManager();
        return ptz && ptz->isPTZByMouseEnabled();
    }
    void setPTZByMouseEnabled(bool enabled) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->setPTZByMouseEnabled(enabled);
    }
    bool isControlAvailable() const override
    {
        QPTZManager *ptz = QApplicationGUIManagers::getPTZManager();
        return ptz && ptz->isControlAvailable();
    }
    void movePoint(float x, float y) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->movePoint(x, y);
    }
    void moveArea(float x1, float y1, float x2, float y2) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->moveArea(x1, y1, x2, y2);
    }
    void moveRelative(int pan, int tilt, int zoom) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->moveRelative(pan, tilt, zoom);
    }
    void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->updateFisheyeView(pan, tilt, zoom, absolute, refreshOnce);
    }
};
} // namespace

IStreamCellServices *IStreamCellServices::get()
{
    return g_services.load();
}

void IStreamCellServices::set(IStreamCellServices *services)
{
    g_services.store(services);
}

IStreamCellPTZ *IStreamCellPTZ::get()
{
    if (IStreamCellPTZ *ptz = g_ptz.load())
        return ptz;
    // Holds no state, so one instance, created at the first fallback, serves all callers.
    static HolderPTZ holder;
    return QApplicationGUIManagers::getPTZManager() ? &holder : nullptr;
}

// Passing null brings the fallback to the PTZ manager back.
void IStreamCellPTZ::set(IStreamCellPTZ *ptz)
{
    g_ptz.store(ptz);
}
