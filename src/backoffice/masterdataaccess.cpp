/*
 * Checks the logged-in session against the rights of the form that guards a master-data table, and
 * throws UserRefusal with a message naming the form, the kind of right and the table. requireList
 * and requireEdit both call requireLogin first, so an empty user code is refused before any rights
 * lookup.
 */
#include "backoffice/masterdataaccess.h"

#include "backoffice/masterdatacatalogue.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "data/userrights.h"

namespace kavro {

MasterDataAccess::MasterDataAccess(TFSDM& system)
    : m_system(system)
{
}

QString MasterDataAccess::refusalText(const MasterTable& table, const QString& what)
{
    return QStringLiteral("\"%1\" formunda %2 yetkiniz yok; %3 tablosu aktarılamaz.")
        .arg(table.formCaption, what, table.name);
}

void MasterDataAccess::requireLogin()
{
    if (m_system.session().userCode.isEmpty())
        throw UserRefusal(QStringLiteral("Önce kullanıcı girişi yapılmalı."));
}

void MasterDataAccess::requireList(const MasterTable& table)
{
    requireLogin();
    // Rights are asked by the session's user group and the table's form caption, not by the table
    // name.
    if (!m_system.rights().CanList(m_system.session().userGroup, table.formCaption))
        throw UserRefusal(refusalText(table, QStringLiteral("listeleme")));
}

void MasterDataAccess::requireEdit(const MasterTable& table, bool addsRows)
{
    requireLogin();
    const QString group = m_system.session().userGroup;
    if (!m_system.rights().CanEdit(group, table.formCaption))
        throw UserRefusal(refusalText(table, QStringLiteral("değiştirme")));
    if (addsRows) {
        // Adding has a right of its own where the rights system keeps one.
        const FormRights rights = m_system.rights().ApplyFormRights(group, table.formCaption);
        // When ApplyFormRights reports no rights applied, the edit right alone allows adding.
        if (rights.applied && !rights.add)
            throw UserRefusal(refusalText(table, QStringLiteral("kayıt ekleme")));
    }
}

} // namespace kavro
