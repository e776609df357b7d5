#pragma once
// The pictures stream views have shown, counted across the restarts of their own counter. A view's count starts again
// at each statistics pass of the media manager (every second while it runs), so a wait for N pictures on it holds
// only when all N fall within one second, which a loaded machine may never give. Read often (each poll of a wait), the
// count's steps are summed instead: only the pictures shown between the last read and a restart go uncounted.

#include "gui/stream/QStreamView.h"

#include <QHash>

namespace TvTest
{

class ShownPictures
{
public:
    // Pictures the view has shown since its statistics pass before the first read here.
    int of(const QStreamView *view)
    {
        if (!view)
            return 0;
        Count &count = m_counts[view];
        const int now = view->displayedPictures();
        count.total += now >= count.last ? now - count.last : now;
        count.last = now;
        return count.total;
    }

    void clear() { m_counts.clear(); }

private:
    struct Count {
        int last = 0;
        int total = 0;
    };
    QHash<const QStreamView *, Count> m_counts;
};

} // namespace TvTest
