// A one-line path field with a browse button, for a folder or a file to open.
#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

class QFileSelectorEntry : public QWidget
{
    Q_OBJECT

public:
    // How browse() asks for a path: (parent, starting path, folder mode),
    // answering the chosen path or an empty one when cancelled.
    using DialogFunction = std::function<QString(QWidget *, const QString &, bool)>;

    QFileSelectorEntry(const QString &buttonText, bool folderMode, QWidget *parent = nullptr);
    ~QFileSelectorEntry() override;

    QString path() const;
    void setPath(const QString &path);

    // Tests replace the toolkit's dialogs; an empty function restores them.
    static void setDialogFunction(DialogFunction function);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *button() const { return m_button; }

Q_SIGNALS:
    void pathChanged(const QString &path);

public Q_SLOTS:
    void browse();

private Q_SLOTS:
    void notifyPathChanged(const QString &path);

private:
    QLineEdit *m_lineEdit;
    bool m_folderMode;
    QPushButton *m_button;
};
