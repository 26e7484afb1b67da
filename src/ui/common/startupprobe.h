#pragma once

#include <QObject>

class QWidget;

namespace kavro {

// Measures the start-up as a person sees it: from the moment the process
// was created to the first paint of a widget (the login keypad).
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    explicit StartupProbe(QWidget* target);

    // Milliseconds since the operating system created this process; -1 when
    // it cannot tell.
    static qint64 sinceProcessStart();

Q_SIGNALS:
    void painted(qint64 millisecondsSinceStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_done = false;
};

} // namespace kavro
