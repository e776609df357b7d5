#pragma once
// What the start-up does for the main window until its controllers exist:
// Quit ends the run, Views and Servers switch the view, closing the window
// ends the run like Quit, and the media list panel gets its three proxies over
// the category and media models as the media list's controller will set them.

#include <memory>

class QApplicationGUIModels;
class QWindowMain;

class InterimWindowWiring
{
public:
    InterimWindowWiring(QWindowMain *window, QApplicationGUIModels *models);
    ~InterimWindowWiring();
    InterimWindowWiring(const InterimWindowWiring &) = delete;
    InterimWindowWiring &operator=(const InterimWindowWiring &) = delete;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
