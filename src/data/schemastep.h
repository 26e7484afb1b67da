#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class SchemaUpkeep;

// One numbered schema upgrade. Its body looks before it acts, so a step that
// was cut short (or meets a database that already has part of it) repairs
// itself when it runs again.
struct SchemaStep
{
    int number = 0;
    QString title;
    std::function<void(SchemaUpkeep&)> apply;
};

// The steps of the working database and of the setup database (translation
// tables), in order.
QList<SchemaStep> workingSchemaSteps();
QList<SchemaStep> setupSchemaSteps();

} // namespace kavro
