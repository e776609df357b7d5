#pragma once
// The form of a new bookmark: its time, stream, category and message. Passive:
// the stream-control controller fills it and judges what was entered.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

class QBookMarkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QBookMarkDialog(QWidget *parent = nullptr);
    ~QBookMarkDialog() override;

    void setDateText(const QString &text);
    QLabel *getDateLabel() const { return m_dateLabel; }
    QComboBox *getSelectionComboBox() const { return m_selection; }
    QComboBox *getCategoryComboBox() const { return m_category; }
    QPushButton *getAddButton() const { return m_addButton; }
    QPushButton *getDeleteButton() const { return m_deleteButton; }
    QTextEdit *getMessageTextEdit() const { return m_message; }

private:
    QLabel *m_dateLabel = nullptr;
    QComboBox *m_selection = nullptr;
    QComboBox *m_category = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QTextEdit *m_message = nullptr;
};
