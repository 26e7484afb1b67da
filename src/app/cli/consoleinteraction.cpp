/*
 * Answers the data layer's Interaction calls on a terminal. Messages and prompts go to stderr so
 * that stdout stays free for command output, and answers are read line by line from stdin.
 * Questions needing typed input throw NoAnswerError when stdin is not a terminal, while assumeYes
 * answers yes/no questions without reading anything. Choices are shown as a numbered list and read
 * back as a number.
 */
#include "app/cli/consoleinteraction.h"

#include "app/cli/consoletext.h"
#include "data/scriptedinteraction.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace kavro::cli {

namespace {

void err(const QString& text)
{
    std::cerr << ConsoleText::safe(text) << std::endl;
}

bool yes(const QString& answer)
{
    const QString a = answer.trimmed().toLower();
    // Turkish and English yes words are accepted, ignoring case and surrounding blanks; anything
    // else, an empty answer included, means no.
    return a == u"e" || a == u"evet" || a == u"y" || a == u"yes";
}

} // namespace

ConsoleInteraction::ConsoleInteraction(bool assumeYes)
    : m_assumeYes(assumeYes)
{
}

bool ConsoleInteraction::stdinIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

QString ConsoleInteraction::readLine(const QString& prompt)
{
    std::cerr << ConsoleText::safe(prompt) << std::flush;
    std::string line;
    // End of input gives an empty string, which callers cannot tell apart from an empty line.
    if (!std::getline(std::cin, line))
        return {};
    return QString::fromStdString(line);
}

QString ConsoleInteraction::readHidden(const QString& prompt)
{
    // On a pipe the prompt is not shown and the line is read as it stands, so a password can come
    // from standard input.
    if (!stdinIsTerminal())
        return readLine(QString());
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only ECHO is cleared and the saved settings are put back after the read; the newline
    // afterwards stands in for the Enter that was not echoed.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    const QString value = readLine(prompt);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::cerr << std::endl;
    return value;
}

QString ConsoleInteraction::ask(const QString& question)
{
    if (!stdinIsTerminal())
        throw NoAnswerError(question);
    return readLine(question + QStringLiteral(" "));
}

void ConsoleInteraction::showMessage(MessageKind kind, const QString&, const QString& text)
{
    // The prefix is picked by the kind's integer value: 0 gives none, 1 a warning prefix, 2 an
    // error prefix.
    static const char* prefix[] = {"", "Uyarı: ", "Hata: "};
    err(QString::fromUtf8(prefix[int(kind)]) + text);
}

bool ConsoleInteraction::askConfirm(const QString&, const QString& text)
{
    if (m_assumeYes)
        return true;
    return yes(ask(text + QStringLiteral(" (e/h)")));
}

Interaction::Answer ConsoleInteraction::askYesNoCancel(const QString&, const QString& text)
{
    // There is no cancel choice on the terminal, so only Yes or No is ever returned.
    if (m_assumeYes)
        return Answer::Yes;
    return yes(ask(text + QStringLiteral(" (e/h)"))) ? Answer::Yes : Answer::No;
}

bool ConsoleInteraction::showNotice(const Notice& notice)
{
    // A notice without a cancel choice is only shown and counts as accepted.
    if (!notice.withCancel) {
        err(notice.text);
        return true;
    }
    if (m_assumeYes)
        return true;
    return yes(ask(notice.text + QStringLiteral(" (e/h)")));
}

std::optional<QString> ConsoleInteraction::askText(const TextRequest& request)
{
    const QString prompt =
        (request.prompt.isEmpty() ? request.caption : request.prompt) + QStringLiteral(": ");
    if (!stdinIsTerminal())
        throw NoAnswerError(prompt);
    return request.masked ? readHidden(prompt) : readLine(prompt);
}

std::optional<int> ConsoleInteraction::chooseItem(const QString& caption, const QStringList& items,
                                                  int)
{
    err(caption);
    for (int i = 0; i < items.size(); ++i)
        err(QStringLiteral("  %1) %2").arg(i + 1).arg(items[i]));
    bool ok = false;
    const int n = ask(QStringLiteral("Seçiminiz:")).toInt(&ok);
    // Non-numbers and numbers outside 1..size give no choice; with three items, "2" returns index
    // 1.
    if (!ok || n < 1 || n > items.size())
        return std::nullopt;
    return n - 1;
}

std::optional<int> ConsoleInteraction::chooseButton(const QString& caption, const QString& text,
                                                    const QStringList& buttons)
{
    QStringList plain;
    // Each label is copied and its '&' mnemonic markers are dropped, so "&Tamam" is shown as
    // "Tamam".
    for (QString b : buttons)
        plain << b.remove(QLatin1Char('&'));
    return chooseItem(caption.isEmpty() ? text : caption + QStringLiteral(": ") + text, plain, -1);
}

// Status text has no place on the terminal and is dropped.
void ConsoleInteraction::showStatus(const QString&, int) {}

} // namespace kavro::cli
