/*
 * Reads or writes one setting through the system data module's config store. get prints the value
 * made terminal-safe, and set refuses any value the store rejects before writing.
 */
#include "app/cli/configcommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "data/systemdatamodule.h"

#include <iostream>

namespace kavro::cli {

QString ConfigCommand::usage()
{
    return QStringLiteral("config get BÖLÜM ANAHTAR [VARSAYILAN] | config set BÖLÜM ANAHTAR DEĞER");
}

int ConfigCommand::run(CliContext& context, QStringList args)
{
    const QString verb = args.value(0);
    // args[0] is the verb, so get takes section, key and an optional default; args.value(3) gives
    // an empty string when the default is missing.
    if (verb == u"get" && (args.size() == 3 || args.size() == 4)) {
        const QString value = context.system().config().ReadConfig(args[1], args[2], args.value(3));
        std::cout << ConsoleText::safe(value) << std::endl;
        return 0;
    }
    if (verb == u"set" && args.size() == 4) {
        // A non-empty refusal text is the reason the key does not accept the value, and it becomes
        // the error.
        if (const QString why = ConfigStore::valueRefusal(args[2], args[3]); !why.isEmpty())
            throw CliError(why);
        if (!context.system().config().WriteConfig(args[1], args[2], args[3]))
            throw CliError(QStringLiteral("Ayar yazılamadı: [%1] %2").arg(args[1], args[2]));
        return 0;
    }
    throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
}

} // namespace kavro::cli
