/*
 * Drives a two-page maintenance form. One page holds departments with their tables; the other
 * holds waiter groups with their rights and the waiter list. The constructor builds five datasets
 * and two MasterDetailLinks, so tables follow the current department and rights follow the current
 * group. Event hooks set defaults and check rows before posting, throwing UserRefusal with the
 * reasons. showPage applies the user's form rights to all five datasets, then closes the other
 * page's datasets and reopens its own. Waiter keypad codes and bulk rights copying work on the
 * current waiter or group.
 */
#include "forms/floorwaiters.h"

#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterrowrules.h"
#include "data/ddset.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "data/userrights.h"
#include "tables/waitercodes.h"

namespace kavro {

FloorWaiters::FloorWaiters(TFSDM& system)
    : m_sys(system)
    , m_departments(
          MasterDetailLink::dataset(system, "DEPART", "KODU,ADI,YI,TUR,ISLEMTURU", "KODU"))
    , m_tables(MasterDetailLink::dataset(system, "MASALAR", "", "MASANO"))
    // The group's own password is not this form's business.
    , m_groups(MasterDetailLink::dataset(system, "GARSONGRUP", "GGRUPID,GRUPADI", "GRUPADI"))
    , m_waiters(std::make_unique<TDDSet>(system))
    , m_rights(MasterDetailLink::dataset(system, "GARSONGRUPYETKI",
                                         "GYETKIID,GGRUPID,ISLEMADI,YETKIVAR", "ISLEMADI"))
{
    // The keypad code column is never read: nothing can show it.
    m_waiters->commandText =
        QStringLiteral("SELECT GARSON.ID,GARSON.GKODU,GARSON.GADI,GARSON.DEPKODU,GARSON.GYETKI,"
                       "GARSON.GGRUPID,GARSONGRUP.GRUPADI AS GGRUPADI FROM GARSON LEFT JOIN "
                       "GARSONGRUP ON GARSONGRUP.GGRUPID=GARSON.GGRUPID ORDER BY GARSON.GADI");
    m_waiters->eNotClrCT = true;

    // Tables are tied to the current department by their DEPART column, matching the department's
    // KODU.
    m_departmentTables = std::make_unique<MasterDetailLink>(*m_departments, QStringLiteral("KODU"),
                                                            *m_tables, QStringLiteral("DEPART"));
    m_groupRights = std::make_unique<MasterDetailLink>(*m_groups, QStringLiteral("GGRUPID"),
                                                       *m_rights, QStringLiteral("GGRUPID"));

    // A new department sells at the terminal at once, and the waiter login
    // offers only departments with an operation kind.
    m_departments->OnNewRecord = [](TDDSet& d) {
        d.setValue(QStringLiteral("TUR"), QStringLiteral("B"));
        d.setValue(QStringLiteral("YI"), 1);
        d.setValue(QStringLiteral("ISLEMTURU"), 1);
    };
    m_departments->BeforePost = [this](TDDSet& d) { checkRow(d, QStringLiteral("DEPART")); };
    m_tables->BeforePost = [this](TDDSet& d) { checkRow(d, QStringLiteral("MASALAR")); };
    // The handler already set on m_rights is captured and called first, so its values stay and the
    // new right starts as not granted.
    m_rights->OnNewRecord = [link = m_rights->OnNewRecord](TDDSet& d) {
        link(d);
        d.setValue(QStringLiteral("YETKIVAR"), 0);
    };
    m_waiters->BeforePost = [this](TDDSet& d) {
        checkRow(d, QStringLiteral("GARSON"));
        const QString code = d.text(QStringLiteral("GKODU")).trimmed();
        // Length is counted after trimming, so a 6-character code is refused.
        if (code.size() > 5)
            throw UserRefusal(QStringLiteral("Garson kodu 1 ile 5 karakter arasında olmalı."));
        // The keypad code is given by waiter code, so the code must stay his.
        const QVariant id = d.value(QStringLiteral("ID"));
        // A new waiter has a null ID, replaced by -1 so no row is excluded. Editing waiter 7 with
        // code "12" counts the other rows with code "12".
        const int others =
            m_sys.DB()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GKODU=? AND ID<>?"),
                        {code, id.isNull() ? QVariant(qint64(-1)) : id})
                .toInt();
        if (others > 0)
            throw UserRefusal(QStringLiteral("Bu garson kodu zaten var: %1").arg(code));
    };
    m_waiters->AfterPost = [](TDDSet& d) { MasterDetailLink::readAgain(d, QStringLiteral("ID")); };
}

FloorWaiters::~FloorWaiters() = default;

void FloorWaiters::checkRow(TDDSet& d, const QString& table)
{
    const MasterTable& t = *MasterDataCatalogue::find(table);
    MasterRowRules::Row row;
    // Only the columns the dataset actually has are passed to the rules.
    for (const QString& c : MasterRowRules::columnsNeeded(t)) {
        if (d.hasField(c))
            row.insert(c, d.value(c));
    }
    const QStringList reasons = MasterRowRules(m_sys.DB(), t).check(row);
    // All reasons are shown in one message, one per line.
    if (!reasons.isEmpty())
        throw UserRefusal(reasons.join(QLatin1Char('\n')));
}

void FloorWaiters::applyRights()
{
    // Uses the session group's rights for this caption, with no popup items.
    const FormRights r = m_sys.rights().ApplyFormRights(m_sys.session().userGroup, caption());
    // With the rights system off, the datasets keep their update kinds.
    if (!r.applied)
        return;
    UpdateKinds kinds;
    // readOnly overrides add, edit and remove. The same kinds go to all five datasets.
    if (!r.readOnly) {
        if (r.add)
            kinds |= ukInsert;
        if (r.edit)
            kinds |= ukModify;
        if (r.remove)
            kinds |= ukDelete;
    }
    for (TDDSet* d :
         {m_departments.get(), m_tables.get(), m_groups.get(), m_waiters.get(), m_rights.get()})
        d->eAllowedUpdateKinds = kinds;
}

void FloorWaiters::showPage(Page page)
{
    applyRights();
    if (page == Page::Floor) {
        // The group page's datasets are closed, then departments reopen and the tables follow the
        // first department.
        for (TDDSet* d : {m_rights.get(), m_waiters.get(), m_groups.get()})
            d->Close();
        m_departments->Close();
        m_departments->Open();
        departmentChanged();
    } else {
        // The floor page's datasets are closed, so only the shown page's datasets stay open.
        m_tables->Close();
        m_departments->Close();
        m_groups->Close();
        m_groups->Open();
        m_waiters->Close();
        m_waiters->Open();
        groupChanged();
    }
}

void FloorWaiters::close()
{
    for (TDDSet* d :
         {m_rights.get(), m_waiters.get(), m_groups.get(), m_tables.get(), m_departments.get()})
        d->Close();
}

void FloorWaiters::departmentChanged()
{
    m_departmentTables->follow();
}

void FloorWaiters::groupChanged()
{
    m_groupRights->follow();
}

bool FloorWaiters::askWaiterCode()
{
    Interaction* ui = m_sys.messages().interaction();
    if (!ui)
        return false;
    // With no current waiter the name is blank, and the trim drops the trailing space from the
    // caption.
    const QString waiter = m_waiters->Active() && !m_waiters->IsEmpty()
                               ? m_waiters->text(QStringLiteral("GADI")).trimmed()
                               : QString();
    TextRequest request;
    request.caption = QStringLiteral("Garson Şifresi %1").arg(waiter).trimmed();
    request.prompt = QStringLiteral("Yeni Şifre");
    request.masked = true;
    const std::optional<QString> code = ui->askText(request);
    // Cancelling either prompt returns false with nothing changed.
    if (!code)
        return false;
    request.prompt = QStringLiteral("Yeni Şifre (Tekrar)");
    const std::optional<QString> again = ui->askText(request);
    if (!again)
        return false;
    // This may throw UserRefusal. The method returns true only when it does not.
    setWaiterCode(*code, *again);
    return true;
}

void FloorWaiters::setWaiterCode(const QString& code, const QString& again)
{
    TDDSet& w = *m_waiters;
    // An unsaved waiter is refused along with an empty or closed list.
    if (!w.Active() || w.IsEmpty() || w.state() == TDDSet::dsInsert)
        throw UserRefusal(QStringLiteral("Önce garson kaydedilmeli."));
    // The modify right comes from applyRights.
    if (!w.eAllowedUpdateKinds.testFlag(ukModify))
        throw UserRefusal(QStringLiteral("Garson şifresi verme yetkiniz yok."));
    if (code != again)
        throw UserRefusal(codesDifferText());
    // The code is stored by GKODU, which is why BeforePost keeps GKODU unique.
    WaiterCodes(m_sys).setCode(w.text(QStringLiteral("GKODU")).trimmed(), code);
}

int FloorWaiters::copyAllRights()
{
    if (!m_groups->Active() || m_groups->IsEmpty() || m_groups->state() == TDDSet::dsInsert)
        throw UserRefusal(MasterDetailLink::noMasterText());
    if (!m_rights->eAllowedUpdateKinds.testFlag(ukInsert))
        throw UserRefusal(QStringLiteral("Yetki ekleme yetkiniz yok."));
    const QVariant group = m_groups->value(QStringLiteral("GGRUPID"));
    Transaction tx(m_sys.DB());
    // Copies every operation name found under any group to this group as not granted, skipping
    // names it already has. GROUP BY gives one row per name. If group 3 has A and others have A, B
    // and C, then B and C are added and 2 is returned.
    const int added = m_sys.DB().execute(
        QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                       "SELECT CAST(? AS INTEGER),ISLEMADI,0 FROM GARSONGRUPYETKI "
                       "WHERE ISLEMADI IS NOT NULL AND ISLEMADI NOT IN "
                       "(SELECT ISLEMADI FROM GARSONGRUPYETKI WHERE GGRUPID=? "
                       "AND ISLEMADI IS NOT NULL) GROUP BY ISLEMADI"),
        {group, group});
    tx.commit();
    // The group's rights are read again so the new rows show.
    m_groupRights->follow();
    return added;
}

} // namespace kavro
