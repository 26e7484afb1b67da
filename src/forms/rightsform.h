#pragma once

#include "forms/stdformmodel.h"

#include <QString>

#include <memory>

namespace kavro {

class TFSDM;

// "Yetki Tanımlama": the USERD rows of one form (its own row and its
// " Menu" row) for every user and group. Rows added in bulk start with the
// rights the level would give anyway, so adding them changes nobody's
// rights until someone ticks a box.
class RightsForm
{
public:
    RightsForm(TFSDM& system, const QString& formCaption);
    // The same rules on a model a window owns.
    RightsForm(TFSDM& system, const QString& formCaption, StdFormModel& model);

    static QString caption() { return QStringLiteral("Yetki Tanımlama"); }
    static StdFormDefinition definition(const QString& formCaption);
    static QString emptyListText()
    {
        return QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz...");
    }

    StdFormModel& form() { return m_form; }
    QString formCaption() const { return m_formCaption; }
    // "<caption> Yetkileri", the panel's text.
    QString title() const;

    bool open();
    // "Kullanıcıları Ekle" / "Grupları Ekle": a row for every user without a
    // group (or every group) that has none for the form, in one statement,
    // after the question. Returns the rows added, -1 when cancelled or failed.
    int addUsers();
    int addGroups();
    // "Kullanıcıya Tüm Yetkileri Ver" / "Kullanıcıdan Tüm Yetkileri Al": the
    // current row's nine rights, saved, then the next row.
    bool setAllRights(bool on);

private:
    void attach();
    int addMissing(bool groups, const QString& question);

    TFSDM& m_system;
    QString m_formCaption;
    std::unique_ptr<StdFormModel> m_own;
    StdFormModel& m_form;
};

} // namespace kavro
