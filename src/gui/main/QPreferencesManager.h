#pragma once
// Applies the stored display preferences to the freshly built GUI, once per
// run: the stream profile mode, the search panel and the search mode with its
// panel settings. Later changes come through the preferences event.

#include <QObject>
#include <QPointer>

class QWindowMain;

class QPreferencesManager : public QObject
{
    Q_OBJECT

public:
    explicit QPreferencesManager(QObject *parent = nullptr);
    ~QPreferencesManager() override;

    void init(QWindowMain *window);
    QWindowMain *getMainWindow() const { return mainWindow; }

private:
    QPointer<QWindowMain> mainWindow;
};
