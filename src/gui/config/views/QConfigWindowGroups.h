#pragma once
// The window-groups page (listed as "Multi Screens"): a group's name and its
// display items.

#include "gui/config/views/QConfigMediaCollectionPage.h"

class QConfigWindowGroups : public QConfigMediaCollectionPage
{
    Q_OBJECT
public:
    explicit QConfigWindowGroups(QWidget *parent = nullptr);
    ~QConfigWindowGroups() override;

public slots:
    void switchModeAddWindowGroup(bool bChecked);
    void copyWindowGroupID();
};
