// Places its items left to right in rows, starting a new row when the next
// item would pass the right edge; its height depends on its width.
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

class QFlowLayout : public QLayout
{
public:
    // -1: the style's choice (margins) or the default spacing.
    explicit QFlowLayout(int margin = -1, int horizontalSpacing = -1, int verticalSpacing = -1);
    explicit QFlowLayout(QWidget *parent, int margin = -1, int horizontalSpacing = -1, int verticalSpacing = -1);
    ~QFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int horizontalGap() const;
    int verticalGap() const;

private:
    int defaultSpacing(QStyle::PixelMetric metric) const;
    // The height used from the rectangle's top; places the items unless measuring.
    int arrangeItems(const QRect &rect, bool measureOnly) const;
    int itemGap(const QLayoutItem *item, int layoutGap, Qt::Orientation orientation) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
};
