#pragma once
// The action bar under the media list: one line showing either a hint or the
// buttons of one kind of device action for the selected item.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QWaveButton;

class QActionsView : public QWidget
{
public:
    QActionsView(const QString &hint, const QString &outputActivate, const QString &outputDeactivate,
                 const QString &doorOpen, const QString &doorLock, const QString &doorUnlock,
                 const QString &programTrigger, const QString &programActivate, const QString &programDeactivate,
                 QWidget *parent = nullptr);
    ~QActionsView() override;

    // 0 hint, 1 speaker, 2 output port, 3 door, 4 program; others change nothing.
    void setMode(int kind);

    QLabel *getHintLabel() const { return m_hint; }
    QWaveButton *getMicrophoneButton() const { return m_microphone; }
    QComboBox *getAudioPresetsComboBox() const { return m_audioPresets; }
    QPushButton *getOutputPortActivateButton() const { return m_outputActivate; }
    QPushButton *getOutputPortDeactivateButton() const { return m_outputDeactivate; }
    QPushButton *getDoorOpenButton() const { return m_doorOpen; }
    QPushButton *getDoorLockButton() const { return m_doorLock; }
    QPushButton *getDoorUnlockButton() const { return m_doorUnlock; }
    QPushButton *getProgramTriggerButton() const { return m_programTrigger; }
    QPushButton *getProgramActivateButton() const { return m_programActivate; }
    QPushButton *getProgramDeactivateButton() const { return m_programDeactivate; }
    // The eleven controls in declaration order.
    QList<QWidget *> controls() const;

private:
    QLabel *m_hint;
    QWaveButton *m_microphone;
    QComboBox *m_audioPresets;
    QPushButton *m_outputActivate;
    QPushButton *m_outputDeactivate;
    QPushButton *m_doorOpen;
    QPushButton *m_doorLock;
    QPushButton *m_doorUnlock;
    QPushButton *m_programTrigger;
    QPushButton *m_programActivate;
    QPushButton *m_programDeactivate;
};
