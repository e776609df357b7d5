#pragma once
// The error a caller hands to an operation that may fail: present exactly when
// its message is not empty. The writer stores a finished, translated text.

#include <QString>

class QError
{
public:
    QError() = default;
    virtual ~QError();

    bool hasError() const { return !m_message.isEmpty(); }
    const QString &message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }
    // Lets a writer assign a translated text in one expression; an empty text clears the error.
    QError &operator=(const QString &message)
    {
        m_message = message;
        return *this;
    }

private:
    QString m_message;
};
