/*
 * Joins a line edit and a browse button into one path entry. The line edit's text is the sole
 * store of the path, so typing, setPath() and browse() all end in its textChanged signal, which is
 * passed on as pathChanged. The dialog behind browse() comes from a replaceable function shared by
 * the whole program.
 */
#include "gui/widgets/QFileSelectorEntry.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace
{

constexpr int kLineEditMinimumWidth = 300;

// Shared by all entries; while it is empty, browse() falls back to toolkitDialog().
QFileSelectorEntry::DialogFunction g_dialogFunction;

QString toolkitDialog(QWidget *parent, const QString &start, bool folderMode)
{
    if (folderMode)
        return QFileDialog::getExistingDirectory(parent, QString(), start, QFileDialog::ShowDirsOnly);
    return QFileDialog::getOpenFileName(parent, QString(), start, QString(), nullptr, QFileDialog::Options());
}

} // namespace

QFileSelectorEntry::QFileSelectorEntry(const QString &buttonText, bool folderMode, QWidget *parent)
    : QWidget(parent), m_lineEdit(new QLineEdit(this)), m_folderMode(folderMode),
      m_button(new QPushButton(buttonText, this))
{
    auto *layout = new QHBoxLayout(this);
    setContentsMargins(0, 0, 0, 0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit->setMinimumWidth(kLineEditMinimumWidth);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &QFileSelectorEntry::browse);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &QFileSelectorEntry::notifyPathChanged);
}

QFileSelectorEntry::~QFileSelectorEntry() = default;

QString QFileSelectorEntry::path() const
{
    return m_lineEdit->text();
}

void QFileSelectorEntry::setPath(const QString &path)
{
    // Also emits pathChanged, but not when the text is the same, as QLineEdit then reports no
    // change.
    m_lineEdit->setText(path);
}

void QFileSelectorEntry::setDialogFunction(DialogFunction function)
{
    g_dialogFunction = std::move(function);
}

void QFileSelectorEntry::browse()
{
    const QString chosen = g_dialogFunction ? g_dialogFunction(this, m_lineEdit->text(), m_folderMode)
                                            : toolkitDialog(this, m_lineEdit->text(), m_folderMode);
    // A cancelled dialog answers an empty path, which must not wipe the one already entered.
    if (!chosen.isEmpty())
        m_lineEdit->setText(chosen);
}

void QFileSelectorEntry::notifyPathChanged(const QString &path)
{
    Q_EMIT pathChanged(path);
}
