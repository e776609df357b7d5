#pragma once
// What every cell of a grid has: its kind, its selection with the coloured
// border strips, the information box in its top-right corner with the mask of
// fields it shows, and the highlight mode the grid sets for the active cell.

#include <QWidget>

#include <array>

class QMediaBorderView;
class QMediaInfosView;
class QStreamBlocksView;

class QAbstractMediaView : public QWidget
{
    Q_OBJECT
public:
    QAbstractMediaView(int viewType, QWidget *parent = nullptr);
    ~QAbstractMediaView() override;

    int getViewType() const { return m_viewType; }
    void select();
    void unselect(bool emitSignal);
    bool isSelected() const { return m_selected; }
    void setBorderVisible(bool visible);
    bool isBorderVisible() const { return m_borderVisible; }

    void setMediaInfosVisible(bool visible);
    void toggleMediaInfos();
    bool hasMediaInfosView() const { return m_infosView != nullptr; }
    QMediaInfosView *getMediaInfosView() const { return m_infosView; }
    void setMediaInfosText(const QString &text);

    void setHighlightMode(int mode);
    int getHighlightMode() const { return m_highlightMode; }
    void setInfosMask(int mask) { m_infosMask = mask; }
    int getInfosMask() const { return m_infosMask; }

    QMediaBorderView *getBorder(int edge) const { return m_borders.at(size_t(edge)); }

    // Hooks the cell kinds fill in; empty here.
    virtual void windowMoved() {}
    virtual void updateMediaInfos() {}
    virtual void highlightModeChanged(int) {}
    virtual QStreamBlocksView *getBlocksView() const { return nullptr; }
    virtual void setAnalysisOverlaysVisible(bool) {}
    virtual void clearHighlightSelection() {}
    virtual void updateStatistics(int) {}

signals:
    void selected();
    void unselected();
    // Every change of the selection, also the silent ones of the grid.
    void selectionStateChanged(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showBorders(bool show);

    int m_viewType;
    bool m_selected = false;
    int m_highlightMode = 0;
    int m_infosMask;
    QMediaInfosView *m_infosView = nullptr;
    bool m_borderVisible = false;
    std::array<QMediaBorderView *, 4> m_borders{};
};
