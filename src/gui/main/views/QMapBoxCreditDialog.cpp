/*
 * Builds a modal-style credits box with three web links and a close button. The constructor
 * assembles the links from host names in AppIdentity and fixed paths, then puts them as HTML in
 * one label. The close button leads to accept(), which ends the exec() that the map views run.
 */
#include "gui/main/views/QMapBoxCreditDialog.h"

#include "app/paths/AppIdentity.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace
{
QUrl secureAddress(const char *host, const char *path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(host));
    url.setPath(QString::fromLatin1(path));
    return url;
}
} // namespace

QMapBoxCreditDialog::QMapBoxCreditDialog(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    setWindowTitle(tr("Credits"));

    const QUrl about = secureAddress(AppIdentity::MapProviderHost, "/about/maps/");
    const QUrl copyright = secureAddress(AppIdentity::MapDataHost, "/copyright/");
    const QUrl feedback = secureAddress(AppIdentity::MapProviderHost, "/map-feedback/");
    QString text = tr("This map uses the following services: <br /><br />");
    // Both values go into one arg() call, so a percent sign in the address cannot be taken for the
    // second marker.
    text += tr("The map service is provided by <strong>\u00A9 Mapbox</strong>: <a href=\"%1\">%2</a><br />")
                .arg(about.toString(), about.host());
    text += tr("Based on the project <strong>\u00A9 OpenStreetMap</strong>: <a href=\"%1\">%2</a><br />")
                .arg(copyright.toString(), copyright.host());
    text += tr("<br /><a href=\"%1\">Improve</a> this map<br />").arg(feedback.toString());

    m_label = new QLabel(text, this);
    m_label->setTextFormat(Qt::RichText);
    // Without this a click on a link would only emit linkActivated().
    m_label->setOpenExternalLinks(true);
    layout->addWidget(m_label);

    m_closeButton = new QPushButton(tr("Close"), this);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    connect(m_closeButton, &QPushButton::clicked, this, &QMapBoxCreditDialog::onCloseButtonPressed);
}

QMapBoxCreditDialog::~QMapBoxCreditDialog() = default;

void QMapBoxCreditDialog::onCloseButtonPressed()
{
    accept();
}
