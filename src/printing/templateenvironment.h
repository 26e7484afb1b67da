#pragma once

#include "data/sqlresult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace kavro {

// Everything a template fill needs from the running system: dates, the
// session user, settings, the two questions it may ask and the query runner.
// The system implements it over the system data module; tests and the fuzz
// target use a fixed one.
class TemplateEnvironment
{
public:
    virtual ~TemplateEnvironment() = default;

    virtual QDate programDate() = 0;
    virtual QDateTime now() = 0;
    virtual QString sessionUser() = 0;
    // The report title and the second company line of the page header.
    virtual QString reportTitle() = 0;
    virtual QString secondTitle() = 0;
    virtual QString languageCode() = 0;

    virtual QString setting(const QString& section, const QString& key,
                            const QString& defaultValue) = 0;
    virtual QString computerSetting(const QString& section, const QString& key,
                                    const QString& defaultValue) = 0;
    virtual QString translate(const QString& text) = 0;

    virtual void showError(const QString& text) = 0;
    virtual bool askYesNo(const QString& text) = 0;

    // The template folder as shown in messages ("<programme folder>/Tsr/").
    virtual QString templateFolder() = 0;
    // Absolute path of a name below the template folder; throws PathError
    // for a name that would leave the programme folder.
    virtual QString templatePath(const QString& name) = 0;
    // Runs the SELECT of a query line; throws (DbError or std::runtime_error)
    // when it fails.
    virtual SqlResult runQuery(const QString& sql, const QVariantList& params) = 0;
};

} // namespace kavro
