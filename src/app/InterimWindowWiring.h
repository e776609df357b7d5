#pragma once
// What the start-up does for the main window until its controllers exist:
// Quit ends the run, Views and Servers switch the view (leaving the video
// view stops the main grid and the search player first), closing the window
// ends the run like Quit.

#include <memory>

class QWindowMain;

class InterimWindowWiring
{
public:
    explicit InterimWindowWiring(QWindowMain *window);
    ~InterimWindowWiring();
    InterimWindowWiring(const InterimWindowWiring &) = delete;
    InterimWindowWiring &operator=(const InterimWindowWiring &) = delete;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
