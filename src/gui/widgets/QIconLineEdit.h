#pragma once
// A line edit with a borderless clear button inside its right edge, shown
// only while there is text.

#include <QLineEdit>

class QToolButton;

class QIconLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit QIconLineEdit(QWidget *parent = nullptr);
    ~QIconLineEdit() override;

    QToolButton *clearButton() const { return m_clearButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void updateCloseButton(const QString &text);

private:
    QToolButton *m_clearButton;
};
