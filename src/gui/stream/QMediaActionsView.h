/*
 * Declares a panel of controls in four sections and a window that holds one such panel. The panel
 * has no signals of its own: a user takes a button through its getter and connects to that button
 * directly. The window gives access to its panel and has a signal for being hidden.
 */
#pragma once
// The buttons of one device action (doors, output ports, speaker, programs)
// in a small window of their own; the owner shows one section at a time and
// connects the buttons.

#include <QWidget>

class QComboBox;
class QPushButton;
class QWaveButton;

class QMediaActionsView : public QWidget
{
    Q_OBJECT
public:
    explicit QMediaActionsView(QWidget *parent = nullptr);
    ~QMediaActionsView() override;

    void setDoorActionsVisible(bool visible);
    void setOutputPortActionsVisible(bool visible);
    void setAudioActionsVisible(bool visible);
    void setProgramActionsVisible(bool visible);

    // The getters return the panel's own pointers, so enabling, relabelling or connecting a
    // returned button acts on the shown control itself.
    QPushButton *getDoorAccessButton() const { return m_doorAccess; }
    QPushButton *getDoorLockButton() const { return m_doorLock; }
    QPushButton *getDoorUnlockButton() const { return m_doorUnlock; }
    QPushButton *getOutputPortActivateButton() const { return m_outputActivate; }
    QPushButton *getOutputPortDeactivateButton() const { return m_outputDeactivate; }
    QWaveButton *getMicrophoneButton() const { return m_microphone; }
    QComboBox *getAudioPresetsComboBox() const { return m_audioPresets; }
    QPushButton *getProgramTriggerButton() const { return m_programTrigger; }
    QPushButton *getProgramActivateButton() const { return m_programActivate; }
    QPushButton *getProgramDeactivateButton() const { return m_programDeactivate; }

    QWidget *doorSection() const { return m_doors; }
    QWidget *outputPortSection() const { return m_outputs; }
    QWidget *audioSection() const { return m_audio; }
    QWidget *programSection() const { return m_programs; }

private:
    // These pointers have no initialisers, so the constructor must set every one before a getter
    // or a visibility setter can use them.
    QWidget *m_doors;
    QPushButton *m_doorAccess;
    QPushButton *m_doorLock;
    QPushButton *m_doorUnlock;
    QWidget *m_outputs;
    QPushButton *m_outputActivate;
    QPushButton *m_outputDeactivate;
    QWidget *m_audio;
    QWaveButton *m_microphone;
    QComboBox *m_audioPresets;
    QWidget *m_programs;
    QPushButton *m_programTrigger;
    QPushButton *m_programActivate;
    QPushButton *m_programDeactivate;
};

class QMediaActionsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit QMediaActionsWindow(QWidget *parent = nullptr);
    ~QMediaActionsWindow() override;

    QMediaActionsView *getMediaActionsView() const { return m_view; }

signals:
    // Carries no argument, so an owner of several windows must tell them apart by sender or by
    // connection.
    void windowHidden();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QMediaActionsView *m_view;
};
