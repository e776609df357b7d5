#pragma once
// What the mosaics, cycles and window-groups pages share: the list of saved
// collections on the left, the form of one collection on the right (its
// identifier, name and members), and the Cancel, Save and Create row. The
// pages hold no model: their controllers set the item models, fill the form
// and connect the buttons. Each page translates its texts in its own context,
// which it hands to this base.

#include <QList>
#include <QWidget>

class QAbstractItemModel;
class QBoxLayout;
class QFormLayout;
class QIconLineEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QGroupBox;

class QConfigMediaCollectionPage : public QWidget
{
    Q_OBJECT
public:
    ~QConfigMediaCollectionPage() override;

    QTreeView *listView() const { return m_listView; }
    QTreeView *mediaView() const { return m_mediaView; }
    QTreeView *itemView() const { return m_itemView; }
    QIconLineEdit *filterLineEdit() const { return m_filterLineEdit; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *appendItemsButton() const { return m_appendButton; }
    QPushButton *removeItemsButton() const { return m_takeOutButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *createButton() const { return m_createButton; }
    QProgressBar *progressBar() const { return m_progressBar; }

    void setListModel(QAbstractItemModel *model);
    void setMediaModel(QAbstractItemModel *model);
    // The controller's QStandardItemModel: the moves take its rows out and put them back.
    void setItemModel(QAbstractItemModel *model);

    void setIdVisible(bool visible);
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);
    void showForm();
    bool isFormShown() const;
    void setSaveEnabled(bool enabled);
    // Save is on: the form holds edits not stored yet (whether or not the page itself is enabled).
    bool isSaveEnabled() const;
    void setFormEnabled(bool enabled);
    void switchModeEdit();
    void setId(const QString &id);
    QString name() const;
    void setName(const QString &name);
    void setPreviewPicture(const QString &path);

public slots:
    void notifyLineEditChanged(QString text);
    void moveSelectedItemUp();
    void moveSelectedItemDown();
    void moveSelectedItemDirection(int direction);

protected:
    struct Texts {
        const char *title;
        const char *membersTitle;
    };
    // itemViewStretch: the item list's stretch in its column.
    QConfigMediaCollectionPage(const char *context, const Texts &texts, int itemViewStretch, QWidget *parent);

    QString translate(const char *text) const;
    // A widget of the page's own switched with the editing set; it takes the set's current state.
    void addEditingWidget(QWidget *widget);
    // A line edit of the page's own that the add slot empties.
    void addClearedField(QLineEdit *edit);
    // The add slot's work; the pages' own slots call it.
    void switchModeAdd();
    // The copy slot's work.
    void copyId();

    QFormLayout *generalForm() const { return m_generalForm; }
    QBoxLayout *itemColumn() const { return m_itemColumn; }
    QGroupBox *membersBox() const { return m_membersBox; }
    QLineEdit *nameLineEdit() const { return m_nameLineEdit; }
    QPushButton *copyButton() const { return m_copyButton; }
    QLabel *idLabel() const { return m_idLabel; }
    QLabel *previewLabel() const { return m_previewLabel; }

private:
    QGroupBox *buildGeneralBox(QWidget *formPage);
    QGroupBox *buildMembersBox(QWidget *formPage, const char *membersTitle, int itemViewStretch);

    void enableSaveButtons();

    const char *m_context;
    bool m_formEnabled = false;
    QIconLineEdit *m_filterLineEdit;
    QTreeView *m_listView;
    QPushButton *m_removeButton;
    QPushButton *m_addButton;
    QStackedWidget *m_formStack;
    QFormLayout *m_generalForm;
    QLabel *m_idTitleLabel;
    QWidget *m_idRow;
    QLabel *m_idLabel;
    QPushButton *m_copyButton;
    QLineEdit *m_nameLineEdit;
    QGroupBox *m_membersBox;
    QTreeView *m_mediaView;
    QLabel *m_previewLabel;
    QPushButton *m_appendButton;
    QPushButton *m_takeOutButton;
    QTreeView *m_itemView;
    QBoxLayout *m_itemColumn;
    QPushButton *m_moveUpButton;
    QPushButton *m_moveDownButton;
    QProgressBar *m_progressBar;
    QPushButton *m_cancelButton;
    QPushButton *m_saveButton;
    QPushButton *m_createButton;
    QList<QWidget *> m_editingWidgets;
    QList<QLineEdit *> m_clearedFields;
};
