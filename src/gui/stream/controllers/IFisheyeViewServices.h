#pragma once
// The PTZ manager's fisheye view, as the stream control bar's joystick slot
// drives it. The PTZ manager implements this and registers itself
// (QApplicationGUIManagers::getFisheyeViewServices); null while there is none.
// GUI thread only.

class IFisheyeViewServices
{
public:
    virtual ~IFisheyeViewServices() = default;

    virtual void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce) = 0;
};
