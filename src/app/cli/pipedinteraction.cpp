/*
 * Answers text questions and passwords from stdin when stdin is a pipe, and from the console when
 * it is a terminal. askText and readPassword both check stdinIsTerminal first. Piped input is
 * consumed one line at a time through readStdinLine.
 */
#include "app/cli/pipedinteraction.h"

#include "app/cli/clierror.h"
#include "app/cli/consoleinteraction.h"

#include <iostream>
#include <string>

namespace kavro::cli {

std::optional<QString> PipedInteraction::readStdinLine()
{
    std::string line;
    // Returns nullopt at end of input or when the read fails.
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // A trailing CR is removed, so CRLF input gives the same text: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // fromStdString decodes UTF-8 and puts replacement characters where the bytes are invalid,
    // which is what validText detects.
    return QString::fromStdString(line);
}

std::optional<QString> PipedInteraction::askText(const TextRequest& request)
{
    if (ConsoleInteraction::stdinIsTerminal())
        return m_console.askText(request);
    return readStdinLine();
}

namespace {

// A secret that is not valid text would be stored as something else than
// what was typed, and could then never be typed again.
QString validText(const QString& secret)
{
    // Any replacement character is taken as a sign of bytes that were not valid UTF-8.
    if (secret.contains(QChar::ReplacementCharacter))
        throw CliError(QStringLiteral("Şifre geçerli bir metin değil (UTF-8 bekleniyor)."));
    return secret;
}

} // namespace

QString PipedInteraction::readPassword(const QString& prompt, bool confirm)
{
    // From a pipe there is a single line and no confirmation, even when confirm is set.
    if (!ConsoleInteraction::stdinIsTerminal()) {
        const std::optional<QString> line = readStdinLine();
        // An empty stdin is an error, not an empty password.
        if (!line)
            throw CliError(QStringLiteral("Şifre okunamadı: standart girdi boş."));
        return validText(*line);
    }
    // Only the first entry is checked; the second must equal it, so it passes only if it is the
    // same valid text.
    const QString first = validText(ConsoleInteraction::readHidden(prompt + QStringLiteral(": ")));
    if (confirm) {
        const QString second =
            ConsoleInteraction::readHidden(prompt + QStringLiteral(" (tekrar): "));
        if (first != second)
            throw CliError(QStringLiteral("Girilen şifreler aynı değil."));
    }
    return first;
}

} // namespace kavro::cli
