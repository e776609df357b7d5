#pragma once
// The alarm sound of the event search (and of the general page's test
// button): one sound file, played with QSoundEffect from a private temporary
// copy, since the file may be ciphered during a user session. QSoundEffect
// needs an event loop in the thread that made it.

#include <QObject>
#include <QString>

#include <memory>

class QSoundEffect;
class QTemporaryFile;

class IAlarmSound
{
public:
    virtual ~IAlarmSound() = default;
    // The file asked for, as given.
    virtual QString fileName() const = 0;
    virtual void play() = 0;
};

class QAlarmSound : public QObject, public IAlarmSound
{
    Q_OBJECT

public:
    // Reads the file at once; an unreadable file plays nothing.
    explicit QAlarmSound(const QString &fileName, QObject *parent = nullptr);
    ~QAlarmSound() override;

    QString fileName() const override { return m_fileName; }
    void play() override;
    // Whether the copy was made (the file was read).
    bool isLoaded() const { return m_effect != nullptr; }

private:
    QString m_fileName;
    std::unique_ptr<QTemporaryFile> m_copy;
    QSoundEffect *m_effect = nullptr;
};
