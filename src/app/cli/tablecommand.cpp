/*
 * Adds a table to a department for "table add". run takes the verb from the arguments. add checks
 * the department, the table number and an optional seat count, then hands them to
 * TableDefinitions. A UserRefusal from that call becomes a CliError.
 */
#include "app/cli/tablecommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "data/userrefusal.h"
#include "tables/tabledefinitions.h"

#include <iostream>

namespace kavro::cli {

namespace {

CliError usageError()
{
    return CliError(QStringLiteral("Kullanım: kavro-cli ") + TableCommand::usage(),
                    CliError::Usage);
}

int add(CliContext& context, QStringList args)
{
    NewTable table;
    // --seats is accepted only as the third and fourth arguments: "add Bar 12 --seats 4" sets 4
    // seats and leaves ["Bar","12"].
    if (args.size() == 4 && args[2] == u"--seats") {
        bool ok = false;
        table.seats = args[3].toInt(&ok);
        // A seat count that is not a number, or is negative, is refused; 0 is accepted.
        if (!ok || table.seats < 0)
            throw usageError();
        args = args.mid(0, 2);
    }
    if (args.size() != 2 || args[0].startsWith(u"--") || args[1].startsWith(u"--"))
        throw usageError();
    table.department = args[0];
    table.tableNo = args[1];
    TableDefinitions(context.system()).add(table);
    // The confirmation prints the values trimmed.
    std::cout << "Masa eklendi: " << table.department.trimmed().toStdString() << " / "
              << table.tableNo.trimmed().toStdString() << std::endl;
    return 0;
}

} // namespace

QString TableCommand::usage()
{
    return QStringLiteral("table add DEPARTMAN MASANO [--seats KİŞİ]");
}

int TableCommand::run(CliContext& context, QStringList args)
{
    // A missing verb becomes an empty string and ends in the usage error.
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    // Only add is wrapped, so that a refusal becomes a CliError with its message; an unknown verb
    // reaches the usage error below.
    try {
        if (verb == u"add")
            return add(context, args);
    } catch (const UserRefusal& e) {
        throw CliError(e.message());
    }
    throw usageError();
}

} // namespace kavro::cli
