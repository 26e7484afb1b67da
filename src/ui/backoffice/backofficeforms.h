#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kavro {

class TFSDM;

// The windows of the back office by form caption. An opener makes the
// window of its form; the back-office window shows it as a child under a
// tab, the terminal runs it modally. Forms register here as they are built,
// so neither window needs to know them.
class BackOfficeForms
{
public:
    // Makes the form's window, not yet shown; nullptr when it cannot open
    // (the opener has told the user why).
    using Opener = std::function<QWidget*(QWidget* parent)>;
    // How the terminal window takes a window behind one of its menu items.
    using TerminalHook =
        std::function<void(const QString& target, std::function<void(QWidget* parent)> open)>;

    // The windows the programme has today.
    static BackOfficeForms builtIn(TFSDM& system);

    void add(const QString& form, Opener opener);
    bool has(const QString& form) const { return m_openers.contains(form); }
    QStringList forms() const { return m_openers.keys(); }

    QWidget* create(const QString& form, QWidget* parent) const;
    // The form's window run modally; -1 when there is none.
    int runModal(const QString& form, QWidget* parent) const;

    // Hands every form the terminal's main menu opens to the terminal:
    // `hook` is called once per item target this list has a window for.
    void offerTo(const TerminalHook& hook) const;

private:
    QMap<QString, Opener> m_openers;
};

} // namespace kavro
