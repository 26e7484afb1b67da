/*
 * Edits the USERD rights rows of one form through a StdFormModel. The model is either owned, built
 * from definition(), or one a window lends. attach hooks new rows so they get the form's caption
 * in FORM. Bulk adding inserts a row per missing user or group in one INSERT … SELECT inside a
 * transaction, then reopens the list. setAllRights writes each right column through the model,
 * saves, and moves to the next row.
 */
#include "forms/rightsform.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrights.h"

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// m_own is declared before m_form, so it exists by the time m_form is bound to it.
RightsForm::RightsForm(TFSDM& system, const QString& formCaption)
    : m_system(system)
    , m_formCaption(formCaption)
    , m_own(std::make_unique<StdFormModel>(system, definition(formCaption)))
    , m_form(*m_own)
{
    attach();
}

// The borrowed model is not owned, and m_own stays null.
RightsForm::RightsForm(TFSDM& system, const QString& formCaption, StdFormModel& model)
    : m_system(system)
    , m_formCaption(formCaption)
    , m_form(model)
{
    attach();
}

void RightsForm::attach()
{
    // The hook captures `this`. With an empty caption (opened from the menu), FORM is left for the
    // user to fill.
    m_form.list().OnNewRecord = [this](TDDSet& row) {
        if (!m_formCaption.isEmpty())
            row.setValue(s("FORM"), m_formCaption);
    };
}

StdFormDefinition RightsForm::definition(const QString& formCaption)
{
    StdFormDefinition d;
    d.formName = s("FYetkiT");
    d.caption = caption();
    d.table = s("USERD");
    // Opened from the menu rather than from a form: every form's rows.
    if (!formCaption.isEmpty())
        d.baseFilter = {s("FORM = ? OR FORM = ?"), {formCaption, formCaption + s(" Menu")}};
    d.defaultOrder = s("KODU,FORM");
    d.searchColumn = s("KODU");
    d.requiredFields = {s("KODU"), s("FORM")};
    d.columnOverrides = {
        {s("KODU"), s("Kullanıcı / Grup"), 80, FieldKind::Text},
        {s("FORM"), s("Form"), 160, FieldKind::Text},
        {s("LISTE"), s("Liste"), 40, FieldKind::Boolean},
        {s("EKLE"), s("Ekle"), 40, FieldKind::Boolean},
        {s("YENILE"), s("Yenile"), 40, FieldKind::Boolean},
        {s("SIL"), s("Sil"), 40, FieldKind::Boolean},
        {s("SEC"), s("Seç"), 40, FieldKind::Boolean},
        {s("COGALT"), s("Çoğalt"), 40, FieldKind::Boolean},
        {s("YAZDIR"), s("Yazdır"), 40, FieldKind::Boolean},
        {s("DETAY"), s("Detay"), 40, FieldKind::Boolean},
        {s("RAPOR"), s("Rapor"), 40, FieldKind::Boolean},
    };
    return d;
}

QString RightsForm::title() const
{
    return m_formCaption + s(" Yetkileri");
}

bool RightsForm::open()
{
    return m_form.open(0);
}

int RightsForm::addUsers()
{
    return addMissing(false, s("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"));
}

int RightsForm::addGroups()
{
    return addMissing(true, s("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"));
}

int RightsForm::addMissing(bool groups, const QString& question)
{
    Messenger& m = m_system.messages();
    // Without a form caption there is no FORM value to insert, so the action only explains itself
    // and returns -1.
    if (m_formCaption.isEmpty()) {
        m.ShowInfo(m.translate(s("Yetkiler Bir Formun Yetki Tanımlarından Eklenir")));
        return -1;
    }
    if (!m.AskYesNo(m.translate(question)))
        return -1;
    TNorvaneDB& db = m_system.DB();
    const SqlDialect& d = db.dialect();
    // Each row starts as the level of its user or group decides without a
    // row: list above 0, add above 1, edit above 2, delete above 3, the
    // others above 1.
    const auto above = [](int level) {
        return s("CASE WHEN COALESCE(U.YETKISI,0) > %1 THEN 1 ELSE 0 END").arg(level);
    };
    // %1–%4 fill LISTE, EKLE, YENILE and SIL, and %2 repeats for SEC through RAPOR. USER goes
    // through d.id because it is a reserved word. A non-zero YGRUBU marks a group. NOT EXISTS
    // looks only at the form's own row, so a second run adds nothing.
    const QString sql =
        s("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
          "SELECT U.KODU,?,%1,%2,%3,%4,%2,%2,%2,%2,%2 FROM %5 U WHERE %6 AND NOT EXISTS "
          "(SELECT 1 FROM USERD D WHERE D.KODU = U.KODU AND D.FORM = ?)")
            .arg(above(0), above(1), above(2), above(3), d.id(s("USER")),
                 groups ? s("COALESCE(U.YGRUBU,0)<>0") : s("COALESCE(U.YGRUBU,0)=0"));
    try {
        Transaction tx(db);
        // The caption is bound twice: once as the inserted FORM and once in the NOT EXISTS test.
        // The statement's affected-row count is returned.
        const int added = db.execute(sql, {m_formCaption, m_formCaption});
        tx.commit();
        // The list is read again after the commit so the grid shows the inserted rows.
        m_form.list().ReopenDataSet();
        return added;
    } catch (const DbError& e) {
        m.ShowError(e.message());
        return -1;
    }
}

bool RightsForm::setAllRights(bool on)
{
    Messenger& m = m_system.messages();
    TDDSet& list = m_form.list();
    if (!list.Active() || list.IsEmpty()) {
        m.ShowInfo(m.translate(emptyListText()));
        return false;
    }
    // The loop stops at the first column that setValue refuses (read-only, or no edit right); it
    // has already shown its message.
    for (const QString& column : UserRights::rightColumns()) {
        if (!m_form.setValue(column, on ? 1 : 0))
            return false;
    }
    if (!m_form.save())
        return false;
    // Moving on after the save lets the button be pressed repeatedly down the list, one user per
    // press.
    list.Next();
    return true;
}

} // namespace kavro
