/*
 * Holds the models by value, so they are created and destroyed together with this object.
 */
#pragma once
// The five item models the main window's views share.

#include <QStandardItemModel>

class QApplicationGUIModels
{
public:
    QApplicationGUIModels();
    virtual ~QApplicationGUIModels();
    QApplicationGUIModels(const QApplicationGUIModels &) = delete;
    QApplicationGUIModels &operator=(const QApplicationGUIModels &) = delete;

    // These pointers lead to members: they are good as long as this object lives, and the caller
    // must not delete them.
    QStandardItemModel *getCategoryModel() { return &m_categories; }
    QStandardItemModel *getMediaModel() { return &m_media; }
    QStandardItemModel *getRecordingExportModel() { return &m_exports; }
    QStandardItemModel *getServiceInfosModel() { return &m_services; }
    QStandardItemModel *getSearchResultsModel() { return &m_searchResults; }

    void clear();

private:
    QStandardItemModel m_categories;
    QStandardItemModel m_media;
    QStandardItemModel m_exports;
    QStandardItemModel m_services;
    QStandardItemModel m_searchResults;
};
