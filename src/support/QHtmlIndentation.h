#pragma once
// An indentation level and its text (the unit repeated level times).

#include <QString>

class QHtmlIndentation
{
public:
    QHtmlIndentation(int level, const QString &unit);
    QHtmlIndentation(const QHtmlIndentation &other);
    QHtmlIndentation &operator=(const QHtmlIndentation &other);
    virtual ~QHtmlIndentation();

    void increase();
    void decrease();
    void update();
    const QString &text() const { return current; }

private:
    int level;
    QString unit;
    QString current;
};
