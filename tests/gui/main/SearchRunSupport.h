#pragma once
// A real search of the event manager that a test steps into.

#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

// Runs 'during' inside a real search of the event manager (doubt removal over
// whatever grid 0 plays), when the search's start notice reaches the manager,
// that is while isSearching() holds. Answers whether it ran.
class InsideSearch : public QObject
{
public:
    explicit InsideSearch(std::function<void()> during) : during(std::move(during)) {}
    bool ran = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!ran && int(event->type()) == QUserEvent::SearchEventProgress) {
            ran = true;
            during();
        }
        return false;
    }

private:
    std::function<void()> during;
};

inline bool runInsideSearch(QSearchEventManager *search, QSearchModeManager *modes, std::function<void()> during)
{
    if (!search || !modes)
        return false;
    if (modes->getSearchMode() != ISearchModeServices::ModeDoubtRemoval)
        modes->setSearchMode(ISearchModeServices::ModeDoubtRemoval);
    // The search the mode switch asks for, first.
    QCoreApplication::sendPostedEvents();
    InsideSearch filter(std::move(during));
    search->installEventFilter(&filter);
    search->startEventSearch();
    search->removeEventFilter(&filter);
    return filter.ran;
}
