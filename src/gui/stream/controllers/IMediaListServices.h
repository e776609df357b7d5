#pragma once
// What the stream control bar asks of the media list's controller, which lives
// in a higher library and implements this itself (reached through
// QApplicationGUIControllers::getMediaListServices): replay the entries chosen
// in the media list with a request of its own (a new time, a direction).

class QPlayStreamsParams;

class IMediaListServices
{
public:
    virtual ~IMediaListServices() = default;

    // GUI thread. Plays the selection of the lists with the caller's request.
    virtual void playItems(QPlayStreamsParams &params) = 0;
};
