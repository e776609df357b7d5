/*
 * Configures the shared collection page for window groups: it supplies the translation context,
 * the two titles and the item list's stretch, and routes the Add and copy buttons through slots of
 * its own to the base's helpers.
 */
#include "gui/config/views/QConfigWindowGroups.h"

#include <QPushButton>

namespace
{

// The texts the shared rows and form of the page show, looked up in this page's context.
[[maybe_unused]] constexpr const char *kWindowGroupsPageSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Filter:"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Remove"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Add"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Configuration saving..."),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Cancel"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Save"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Create"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "General"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Id:"),
    QT_TRANSLATE_NOOP("QConfigWindowGroups", "Name:"),
};

} // namespace

// The context string must match the one in the QT_TRANSLATE_NOOP marks, or the lookups miss their
// translations. The stretch is 0 because this page adds no second column beside the item list.
QConfigWindowGroups::QConfigWindowGroups(QWidget *parent)
    : QConfigMediaCollectionPage("QConfigWindowGroups",
                                 {QT_TRANSLATE_NOOP("QConfigWindowGroups", "Multi screens configuration"),
                                  QT_TRANSLATE_NOOP("QConfigWindowGroups", "Display items")},
                                 0, parent)
{
    connect(addButton(), &QPushButton::clicked, this, &QConfigWindowGroups::switchModeAddWindowGroup);
    connect(copyButton(), &QPushButton::clicked, this, &QConfigWindowGroups::copyWindowGroupID);
}

QConfigWindowGroups::~QConfigWindowGroups() = default;

// The button's checked state is ignored: each click starts a new entry.
void QConfigWindowGroups::switchModeAddWindowGroup(bool)
{
    switchModeAdd();
}

void QConfigWindowGroups::copyWindowGroupID()
{
    copyId();
}
