#pragma once
// The mosaics page: a mosaic's name, its members and its grid pattern, with a
// preview of the pattern and the member count in the members box's title.

#include "gui/config/views/QConfigMediaCollectionPage.h"

class QComboBox;
class QMediaGridView;

class QConfigMosaics : public QConfigMediaCollectionPage
{
    Q_OBJECT
public:
    explicit QConfigMosaics(QWidget *parent = nullptr);
    ~QConfigMosaics() override;

    QComboBox *patternComboBox() const { return m_patternComboBox; }
    QMediaGridView *patternPreview() const { return m_patternPreview; }

public slots:
    void switchModeAddMosaic(bool bChecked);
    // Connected by the controller to the item model's row insertions and removals.
    void updateMosaicStreamCount();
    void copyMosaicID();

private:
    QComboBox *m_patternComboBox;
    QMediaGridView *m_patternPreview;
};
