#pragma once
// The alarm sound of the event search (and of the general page's test
// button): one sound file played with QSoundEffect. During a user session the
// files are enciphered and play from a private deciphered copy, except the
// program's own sounds, which play as they stand. QSoundEffect needs an event
// loop in the thread that made it.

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
    // Whether the file is read through the user-session cipher: during a
    // session, any file outside the program's own sound folder.
    static bool isEnciphered(const QString &fileName);

private:
    QString m_fileName;
    std::unique_ptr<QTemporaryFile> m_copy;
    QSoundEffect *m_effect = nullptr;
};
