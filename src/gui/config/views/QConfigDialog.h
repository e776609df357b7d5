#pragma once
// The configuration dialog: a column of page icons on the left, the six
// configuration pages in a stack on the right, About and Close underneath.
// It builds the pages but fills none of them: the dialog's controller hands
// each page to the controller of that page. It lives for one opening.

#include <QDialog>

class QConfigCycles;
class QConfigDevices;
class QConfigGeneral;
class QConfigMapsImage;
class QConfigMosaics;
class QConfigWindowGroups;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

class QConfigDialog : public QDialog
{
    Q_OBJECT
public:
    // Rows of the page list, which are also the page stack's indexes.
    enum Page { GeneralPage = 0, DevicesPage, MosaicsPage, CyclesPage, WindowGroupsPage, MapsPage, PageCount };

    explicit QConfigDialog(QWidget *parent = nullptr);
    ~QConfigDialog() override;

    QStackedWidget *pageStack() const { return m_pageStack; }
    QConfigGeneral *generalPage() const { return m_generalPage; }
    QConfigDevices *devicesPage() const { return m_devicesPage; }
    QConfigMosaics *mosaicsPage() const { return m_mosaicsPage; }
    QConfigCycles *cyclesPage() const { return m_cyclesPage; }
    QConfigWindowGroups *windowGroupsPage() const { return m_windowGroupsPage; }
    QConfigMapsImage *mapsImagePage() const { return m_mapsImagePage; }
    // Makes that row current in the page list, then shows the same stack page.
    void setCurrentPage(int page);

public slots:
    void menuAboutClicked();
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void createPageItems();

    QListWidget *m_pageList;
    QStackedWidget *m_pageStack;
    QConfigGeneral *m_generalPage;
    QConfigDevices *m_devicesPage;
    QConfigMosaics *m_mosaicsPage;
    QConfigCycles *m_cyclesPage;
    QConfigWindowGroups *m_windowGroupsPage;
    QConfigMapsImage *m_mapsImagePage;
    // Set until the devices page has been shown once; its first showing opens the add-device wizard.
    bool m_devicesPagePending = true;
};
