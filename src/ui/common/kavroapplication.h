#pragma once

#include <QApplication>

#include <functional>

namespace kavro {

// The application object of the windows. Every handler of the screens guards
// itself; this is the last net for one that does not: an exception that
// reaches the event loop is reported instead of ending the programme.
class KavroApplication : public QApplication
{
public:
    using Reporter = std::function<void(const QString&)>;

    KavroApplication(int& argc, char** argv);

    // Where an escaped failure is reported (the error log and a message);
    // without one it goes to standard error.
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& text);

    Reporter m_reporter;
    bool m_reporting = false;
};

} // namespace kavro
