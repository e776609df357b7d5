#pragma once
// Base of every configuration object: a parentless QObject with one change
// signal. Setters never emit it; the editor that copied a clone back does.

#include <QObject>

#include <cstdint>

class AbstractModel : public QObject
{
    Q_OBJECT

public:
    AbstractModel();
    ~AbstractModel() override = 0;

Q_SIGNALS:
    void dataChanged();
};
