#pragma once
// Whether the authenticity of a played file has been verified: a spinner
// while the check runs, then the state's icon with its tool tip.

#include <QWidget>

class QStaticIcon;
class QWaitingSpinner;

namespace SignatureState
{
constexpr int NotVerified = 0;
constexpr int Checking = 1;
constexpr int Valid = 2;
constexpr int Invalid = 3;
} // namespace SignatureState

class QSignatureIcon : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Side = 22;

    explicit QSignatureIcon(QWidget *parent = nullptr);

    // Unknown states show the icon of the last known one.
    void setState(int state);

    QWaitingSpinner *spinner() const { return m_spinner; }
    QStaticIcon *icon() const { return m_icon; }

private:
    QWaitingSpinner *m_spinner;
    QStaticIcon *m_icon;
};
