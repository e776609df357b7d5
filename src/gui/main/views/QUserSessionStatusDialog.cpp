#include "gui/main/views/QUserSessionStatusDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QFrame *horizontalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

QUserSessionStatusDialog::QUserSessionStatusDialog() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("userSessionStatusDialog"));
    setWindowTitle(tr("User session status"));
    auto *layout = new QVBoxLayout(this);
    // Reads "Anonymous" until setUserName() replaces the whole line.
    m_user = new QLabel(tr("You are currently connected as %0").replace(QLatin1String("%0"), tr("Anonymous")), this);
    m_user->setStyleSheet(QStringLiteral("font-weight: bold"));
    // A user name is shown as typed, never as markup.
    m_user->setTextFormat(Qt::PlainText);
    m_lastSave = new QLabel(tr("Last save at: %0").replace(QLatin1String("%0"), tr("Unknown")), this);
    m_lastSave->setContentsMargins(0, 10, 0, 10);
    layout->addWidget(m_user);
    layout->addWidget(horizontalLine(this));
    layout->addWidget(m_lastSave);
    layout->addWidget(horizontalLine(this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    layout->addWidget(buttons);
    // With the focus on Ok, the space bar closes the dialog at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus(Qt::OtherFocusReason);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QUserSessionStatusDialog::~QUserSessionStatusDialog() = default;

void QUserSessionStatusDialog::setUserName(const QString &name)
{
    // replace, not arg: a user name holding "%1" stays as typed.
    m_user->setText(tr("You are currently connected as %0").replace(QLatin1String("%0"), name));
}

// Takes the time as it is given: no conversion to another time zone happens here, so the caller
// decides which zone is shown.
void QUserSessionStatusDialog::setLastSaveDateTime(const QDateTime &time)
{
    // In the language shown (the widget's locale), not the session's time locale.
    m_lastSave->setText(
        tr("Last save at: %0").replace(QLatin1String("%0"), locale().toString(time, QLocale::ShortFormat)));
}
