#include "support/QHtmlIndentation.h"

QHtmlIndentation::QHtmlIndentation(int level, const QString &unit) : level(level), unit(unit)
{
    update();
}

QHtmlIndentation::QHtmlIndentation(const QHtmlIndentation &other) = default;

QHtmlIndentation &QHtmlIndentation::operator=(const QHtmlIndentation &other) = default;

QHtmlIndentation::~QHtmlIndentation() = default;

void QHtmlIndentation::increase()
{
    ++level;
    update();
}

void QHtmlIndentation::decrease()
{
    --level;
    update();
}

void QHtmlIndentation::update()
{
    current = level > 0 ? unit.repeated(level) : QString();
}
