#pragma once

#include "printing/templateenvironment.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace kavro {

// A template environment with fixed values and no database: for trying
// templates offline, the benchmarks and the tests. Messages shown and
// questions asked are recorded; questions get `answer`.
class FixedTemplateEnvironment : public TemplateEnvironment
{
public:
    QDate date = QDate(2026, 12, 14);
    QDateTime clock = QDateTime(QDate(2026, 12, 14), QTime(12, 30, 45));
    QString user = QStringLiteral("AHMET");
    QString title = QStringLiteral("NORVANE");
    QString title2;
    QString language = QStringLiteral("tr");
    QString folder; // template folder; empty: no template can be read
    bool answer = true;
    // "Section/Key" → value; per-computer settings use the same keys.
    QHash<QString, QString> settings;
    std::function<SqlResult(const QString&, const QVariantList&)> query;

    QStringList errors;
    QStringList questions;

    QDate programDate() override { return date; }
    QDateTime now() override { return clock; }
    QString sessionUser() override { return user; }
    QString reportTitle() override { return title; }
    QString secondTitle() override { return title2; }
    QString languageCode() override { return language; }
    QString setting(const QString& section, const QString& key,
                    const QString& defaultValue) override;
    QString computerSetting(const QString& section, const QString& key,
                            const QString& defaultValue) override;
    QString translate(const QString& text) override { return text; }
    void showError(const QString& text) override { errors << text; }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        return answer;
    }
    QString templateFolder() override { return folder + QLatin1Char('/'); }
    QString templatePath(const QString& name) override;
    SqlResult runQuery(const QString& sql, const QVariantList& params) override;
};

} // namespace kavro
