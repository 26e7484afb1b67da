#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// queue list | queue retry | queue resend ID | queue done ID: the raw print
// jobs that wait, and the ones set aside as uncertain, which a person sends
// again or confirms from the paper.
class QueueCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
