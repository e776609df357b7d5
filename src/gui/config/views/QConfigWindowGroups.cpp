#include "gui/config/views/QConfigWindowGroups.h"

#include <QPushButton>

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

void QConfigWindowGroups::switchModeAddWindowGroup(bool)
{
    switchModeAdd();
}

void QConfigWindowGroups::copyWindowGroupID()
{
    copyId();
}
