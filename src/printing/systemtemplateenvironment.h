#pragma once

#include "printing/templateenvironment.h"

namespace kavro {

class TFSDM;

// The template environment of the running system: programme date, settings,
// message boxes and the working connection of the system data module.
class SystemTemplateEnvironment : public TemplateEnvironment
{
public:
    explicit SystemTemplateEnvironment(TFSDM& system)
        : m_sys(system)
    {
    }

    QDate programDate() override;
    QDateTime now() override;
    QString sessionUser() override;
    QString reportTitle() override;
    QString secondTitle() override;
    QString languageCode() override;
    QString setting(const QString& section, const QString& key,
                    const QString& defaultValue) override;
    QString computerSetting(const QString& section, const QString& key,
                            const QString& defaultValue) override;
    QString translate(const QString& text) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& text) override;
    QString templateFolder() override;
    QString templatePath(const QString& name) override;
    SqlResult runQuery(const QString& sql, const QVariantList& params) override;

private:
    TFSDM& m_sys;
};

} // namespace kavro
