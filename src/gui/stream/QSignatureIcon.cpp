/*
 * Keeps a spinner and an icon in one fixed square and shows one of them at a time. setState does
 * the switching, and the constructor uses it for the first state.
 */
#include "gui/stream/QSignatureIcon.h"

#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QHBoxLayout>

namespace
{
constexpr int SpinnerInnerRadius = 3;
}

QSignatureIcon::QSignatureIcon(QWidget *parent)
    : QWidget(parent), m_spinner(new QWaitingSpinner(this, true, true)), m_icon(new QStaticIcon(this))
{
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(Side, Side);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spinner->setContentsMargins(0, 0, 0, 0);
    m_spinner->setInnerRadius(SpinnerInnerRadius);
    m_icon->setIconSize(QSize(Side, Side));
    layout->addWidget(m_spinner);
    layout->addWidget(m_icon);
    m_spinner->stop();
    m_spinner->hide();
    // Going through setState gives the icon its first picture and tool tip.
    setState(SignatureState::NotVerified);
}

void QSignatureIcon::setState(int state)
{
    // The icon is only hidden here and keeps its last picture and tool tip.
    if (state == SignatureState::Checking) {
        m_spinner->show();
        m_spinner->start();
        m_icon->hide();
        return;
    }
    m_spinner->stop();
    m_spinner->hide();
    m_icon->show();
    const char *name = nullptr;
    QString tip;
    switch (state) {
    case SignatureState::NotVerified:
        name = "signature-unknown";
        tip = tr("The file authenticity has not been verified.");
        break;
    case SignatureState::Valid:
        name = "signature-ok";
        tip = tr("The file authenticity has been verified and validated.");
        break;
    case SignatureState::Invalid:
        name = "signature-nok";
        tip = tr("The file authenticity has not been validated.");
        break;
    default:
        // The spinner is already stopped and the icon visible by now, so an unknown value after
        // Checking still ends the spinning.
        return;
    }
    m_icon->setIcon(QIconFallbackLoader::fromTheme(QString::fromLatin1(name)));
    m_icon->setToolTip(tip);
}
