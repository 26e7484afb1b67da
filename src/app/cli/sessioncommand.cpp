/*
 * Runs a script of terminal operations against a TerminalController and writes each event as one
 * JSON line on stdout. run reads the script from a file or from stdin, then puts a
 * ScriptedInteraction on the context for the whole run. It builds the terminal, with a fixed clock
 * when the context has a fixed time, starts it, and hands the script to SessionScript.
 */
#include "app/cli/sessioncommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "terminal/sessionscript.h"
#include "terminal/terminalcontroller.h"

#include <QFile>

#include <cstdio>
#include <iostream>

namespace kavro::cli {

namespace {

QString readScript(const QStringList& args)
{
    QByteArray bytes;
    // With no argument, or with "-", the script is read from stdin.
    if (args.isEmpty() || args.first() == u"-") {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            throw CliError(QStringLiteral("Standart girdi okunamadı."));
        bytes = in.readAll();
    } else {
        QFile in(args.first());
        if (!in.open(QIODevice::ReadOnly))
            throw CliError(QStringLiteral("Betik dosyası okunamadı: %1").arg(args.first()));
        bytes = in.readAll();
    }
    // The script bytes are decoded as UTF-8.
    return QString::fromUtf8(bytes);
}

void print(const QJsonObject& event)
{
    // Each event is flushed as soon as it is written, so a reader on the pipe sees it at once.
    std::cout << ConsoleText::safeJson(SessionScript::jsonLine(event)).toStdString() << '\n';
    std::cout.flush();
}

} // namespace

QString SessionCommand::usage()
{
    return QStringLiteral("session [DOSYA] (işlemler dosyadan ya da standart girdiden; "
                          "her olay bir JSON satırı)");
}

int SessionCommand::run(CliContext& context, QStringList args)
{
    // At most one argument, the script file, is accepted.
    if (args.size() > 1)
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
    const QString script = readScript(args);

    // Every question is answered from the script; none is put to a person.
    ScriptedInteraction ui;
    context.setInteraction(&ui);
    // Detach clears the context's interaction on every exit, exceptions included. Because it is
    // declared after ui, it is destroyed first, so the context never keeps a pointer to the dead
    // local.
    struct Detach
    {
        CliContext& context;
        ~Detach() { context.setInteraction(nullptr); }
    } detach{context};
    TFSDM& sys = context.system();
    TerminalState state;
    // With a fixed time, every clock read returns that same moment, so the times in a script's
    // output repeat from run to run.
    if (context.now.isValid()) {
        const QDateTime fixed = context.now;
        state.clock = [fixed] { return fixed; };
    }
    TerminalController terminal(sys, state);
    SessionScript session(terminal, ui, print);
    if (!terminal.Start()) {
        QJsonObject error;
        error.insert(QStringLiteral("event"), QStringLiteral("error"));
        error.insert(QStringLiteral("line"), 0);
        error.insert(QStringLiteral("text"), QStringLiteral("Terminal açılışı durdu."));
        print(error);
        return SessionScript::Failed;
    }
    return session.run(script);
}

} // namespace kavro::cli
