/*
 * Adds to the shared collection page what only a mosaic needs: a pattern chooser with its preview,
 * and a member count in the title of the members box. The constructor hangs these on the layouts
 * built by the base, so the base constructor has to run first. The add and copy slots hand
 * straight on to the base's protected helpers.
 */
#include "gui/config/views/QConfigMosaics.h"

#include "gui/stream/QMediaGridView.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeView>

namespace
{

// The texts the shared rows and form of the page show, looked up in this page's context.
[[maybe_unused]] constexpr const char *kMosaicsPageSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigMosaics", "Filter:"), QT_TRANSLATE_NOOP("QConfigMosaics", "Remove"),
    QT_TRANSLATE_NOOP("QConfigMosaics", "Add"),     QT_TRANSLATE_NOOP("QConfigMosaics", "Configuration saving..."),
    QT_TRANSLATE_NOOP("QConfigMosaics", "Cancel"),  QT_TRANSLATE_NOOP("QConfigMosaics", "Save"),
    QT_TRANSLATE_NOOP("QConfigMosaics", "Create"),  QT_TRANSLATE_NOOP("QConfigMosaics", "General"),
    QT_TRANSLATE_NOOP("QConfigMosaics", "Id:"),     QT_TRANSLATE_NOOP("QConfigMosaics", "Name:"),
};

} // namespace

QConfigMosaics::QConfigMosaics(QWidget *parent)
    : QConfigMediaCollectionPage("QConfigMosaics",
                                 {QT_TRANSLATE_NOOP("QConfigMosaics", "Mosaics configuration"),
                                  QT_TRANSLATE_NOOP("QConfigMosaics", "Mosaic streams")},
                                 2, parent)
{
    // No parent is given because addLayout below hands the column over to the item column's
    // layout.
    auto *patternColumn = new QVBoxLayout();
    m_patternComboBox = new QComboBox(membersBox());
    m_patternComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    patternColumn->addWidget(m_patternComboBox, 0);
    // The preview only shows the pattern's cells: it is never disabled.
    m_patternPreview = new QMediaGridView(-1, membersBox());
    patternColumn->addWidget(m_patternPreview, 0);
    // Stretch 1 against the 2 passed to the base for the item list: the list takes twice this
    // column's share of the spare space.
    itemColumn()->addLayout(patternColumn, 1);
    // Only the chooser joins the editing set, so it is switched together with the form.
    addEditingWidget(m_patternComboBox);

    connect(addButton(), &QPushButton::clicked, this, &QConfigMosaics::switchModeAddMosaic);
    connect(copyButton(), &QPushButton::clicked, this, &QConfigMosaics::copyMosaicID);
}

QConfigMosaics::~QConfigMosaics() = default;

void QConfigMosaics::switchModeAddMosaic(bool)
{
    switchModeAdd();
}

void QConfigMosaics::updateMosaicStreamCount()
{
    const QAbstractItemModel *model = itemView()->model();
    // With no model set yet the count is 0; with three rows the untranslated title reads "Mosaic
    // streams: 3".
    const int count = model ? model->rowCount() : 0;
    membersBox()->setTitle(tr("Mosaic streams: %0").arg(count));
}

void QConfigMosaics::copyMosaicID()
{
    copyId();
}
