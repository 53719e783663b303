#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

// Only one copy of the program runs per user. The first one serves a local
// socket named after the application title and the user; a second start
// finds it, asks it to come to the front and ends.
//
// Returns true when this is the only running instance; it then serves the
// name for the rest of its life and brings window to the front whenever a
// later start asks. Returns false when another instance is running (it has
// been asked to come to the front): the caller ends the program.
bool CheckSingleInstance(QWidget *window);

// The socket name of the program for the current user: "Haselob-" + user.
QString SingleInstanceName(const QString &title = QStringLiteral("Haselob"));

// One claim on an instance name; CheckSingleInstance keeps one for the
// program. Tests use their own names.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the name when no running instance holds it (a name left behind
    // by a crashed instance is taken over); otherwise asks the holder to come
    // to the front and answers false.
    bool claim();
    bool isServing() const;

    // The window to bring to the front when another start asks.
    void setWindow(QWidget *window) { m_window = window; }

signals:
    // Another start asked this instance to come to the front.
    void raiseRequested();

private:
    bool askRunningInstance();
    void serveConnection();
    void bringWindowToFront();

    QString m_name;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_window;
};
