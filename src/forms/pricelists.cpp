/*
 * Sets up and guards the happy-hour and department price lists on one standard form model.
 * definition builds the table, looked-up columns, required fields and captions for the chosen
 * kind. attach installs newRecord and checkRow as the list's new-row and before-post handlers.
 * Every row therefore goes through the master data rules before it is stored, and department
 * prices also go through a one-per-department-and-product count. copyProducts fills an empty
 * happy-hour table from the product and department tables in one transaction.
 */
#include "forms/pricelists.h"

#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterrowrules.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

#include <QDateTime>

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Happy-hour times are a time on the client's day zero.
QVariant timeOfDay(int hour, int minute)
{
    return QDateTime(QDate(1899, 12, 30), QTime(hour, minute));
}

FormColumn lookup(const char* name, const char* caption, const char* table, const char* key,
                  const char* lookupKey, const char* result, FieldKind kind = FieldKind::Text)
{
    // Every looked-up column is 100 wide; the lookup maps the row's key column to the other
    // table's key column and shows its result column.
    FormColumn c{s(name), s(caption), 100, kind};
    c.lookup = ListLookup{{s(key)}, s(table), {s(lookupKey)}, s(result), kind};
    return c;
}

} // namespace

PriceLists::PriceLists(TFSDM& system, Kind kind)
    : m_system(system)
    , m_kind(kind)
    , m_own(std::make_unique<StdFormModel>(system, definition(kind)))
    , m_form(*m_own)
{
    attach();
}

PriceLists::PriceLists(TFSDM& system, Kind kind, StdFormModel& model)
    : m_system(system)
    , m_kind(kind)
    , m_form(model)
{
    attach();
}

void PriceLists::attach()
{
    // Plain assignment replaces any new-row or before-post handler the list had before attach.
    m_form.list().OnNewRecord = [this](TDDSet& row) { newRecord(row); };
    m_form.list().BeforePost = [this](TDDSet& row) { checkRow(row); };
}

StdFormDefinition PriceLists::definition(Kind kind)
{
    const bool happy = kind == Kind::HappyHours;
    const QString table = happy ? s("HHOUR") : s("UFIYAT");
    StdFormDefinition d;
    d.formName = happy ? s("FHHour") : s("FUFiyat");
    d.caption = happy ? happyHourCaption() : departmentPriceCaption();
    d.table = table;
    // The looked-up names come with the rows; the rows stay those of the
    // one table, so they are written back as they are.
    d.columns = s("%1.*,"
                  "(SELECT S.KODU FROM STOK S WHERE S.STOKID=%1.STOKID) AS STOKKODU,"
                  "(SELECT S.ADI FROM STOK S WHERE S.STOKID=%1.STOKID) AS STOKADI,"
                  "(SELECT S.SFIYAT1 FROM STOK S WHERE S.STOKID=%1.STOKID) AS KARTFIYATI,"
                  "(SELECT D.ADI FROM DEPART D WHERE D.KODU=%1.DEPART AND D.TUR='B') AS DEPARTADI")
                    .arg(table);
    d.defaultOrder = s("DEPART,STOKID");
    // Only department prices require FIYAT; happy-hour rows need only a department and a product.
    d.requiredFields = happy ? QStringList{s("DEPART"), s("STOKID")}
                             : QStringList{s("DEPART"), s("STOKID"), s("FIYAT")};
    d.columnOverrides = {
        {s("DEPART"), s("Departman"), 50, FieldKind::Text},
        {s("STOKID"), s("Ürün No"), 50, FieldKind::Integer},
        lookup("DEPARTADI", "Departman Adı", "DEPART", "DEPART", "KODU", "ADI"),
        lookup("STOKKODU", "Ürün Kodu", "STOK", "STOKID", "STOKID", "KODU"),
        lookup("STOKADI", "Ürün Adı", "STOK", "STOKID", "STOKID", "ADI"),
        lookup("KARTFIYATI", "Kart Fiyatı", "STOK", "STOKID", "STOKID", "SFIYAT1",
               FieldKind::Number),
    };
    if (happy) {
        d.columnOverrides << FormColumn{s("HFIYAT"), s("Happy Hour Fiyatı"), 70, FieldKind::Number}
                          << FormColumn{s("HORAN"), s("Oran %"), 50, FieldKind::Number}
                          << FormColumn{s("HBASSAAT"), s("Başlangıç"), 50, FieldKind::DateTime}
                          << FormColumn{s("HBITSAAT"), s("Bitiş"), 50, FieldKind::DateTime}
                          << FormColumn{s("GUNLER"), s("Günler"), 60, FieldKind::Text};
        d.searchColumn = s("DEPART");
    } else {
        d.columnOverrides << FormColumn{s("FIYAT"), s("Fiyat"), 70, FieldKind::Number}
                          << FormColumn{s("DOVIZK"), s("Döviz"), 40, FieldKind::Text};
        d.searchColumn = s("DEPART");
    }
    return d;
}

bool PriceLists::open(int mode, const SqlCondition& filter)
{
    return m_form.open(mode, filter);
}

void PriceLists::newRecord(TDDSet& row)
{
    // Every new row starts in the session's department; happy-hour rows also get 17:00 to 19:00
    // and GUNLER set to 1234567.
    row.setValue(s("DEPART"), m_system.session().departmentCode);
    if (m_kind != Kind::HappyHours)
        return;
    row.setValue(s("HBASSAAT"), timeOfDay(17, 0));
    row.setValue(s("HBITSAAT"), timeOfDay(19, 0));
    row.setValue(s("GUNLER"), s("1234567"));
}

void PriceLists::checkRow(TDDSet& row)
{
    TNorvaneDB& db = m_system.DB();
    const MasterTable* table =
        MasterDataCatalogue::find(m_kind == Kind::HappyHours ? s("HHOUR") : s("UFIYAT"));
    MasterRowRules::Row values;
    // Only columns the rules need and the row actually has go into values; the rest are left out.
    for (const QString& column : MasterRowRules::columnsNeeded(*table)) {
        if (row.hasField(column))
            values.insert(column, row.value(column));
    }
    const QStringList reasons = MasterRowRules(db, *table).check(values);
    // All reasons are joined one per line into a single refusal thrown out of BeforePost.
    if (!reasons.isEmpty())
        throw UserRefusal(reasons.join(u'\n'));
    if (m_kind != Kind::DepartmentPrices)
        return;
    // Pricing reads one price per department and product.
    const QVariant id = row.value(s("UFIYATID"));
    // The row's own id is excluded so an edited price does not count itself; a new row has no id,
    // so -1 is bound and every match counts. DEPART is trimmed first, so ' 01 ' is compared as
    // '01'.
    const int others = db.scalar(s("SELECT COUNT(*) FROM UFIYAT WHERE DEPART = ? AND STOKID = ? "
                                   "AND UFIYATID <> ?"),
                                 {row.text(s("DEPART")).trimmed(), row.value(s("STOKID")),
                                  id.isNull() ? QVariant(-1) : id})
                           .toInt();
    if (others > 0)
        throw UserRefusal(m_system.messages().translate(duplicatePrice()));
}

int PriceLists::copyProducts()
{
    Messenger& m = m_system.messages();
    // Only the happy-hour list copies products; the department list returns -1 at once.
    if (m_kind != Kind::HappyHours)
        return -1;
    if (!m.AskYesNo(m.translate(s("Ürünler Tüm Departmanlar için Ürün Listesinden "
                                  "Aktarılacaktır.Emin misiniz?"))))
        return -1;
    TNorvaneDB& db = m_system.DB();
    try {
        // If execute throws DbError, commit is never reached and tx leaves scope uncommitted.
        Transaction tx(db);
        // Only into an empty list: the condition is part of the statement,
        // so two terminals cannot both fill it.
        const int added = db.execute(
            s("INSERT INTO HHOUR (STOKID,DEPART) SELECT S.STOKID,D.KODU FROM STOK S, DEPART D "
              "WHERE S.TURU = 'Mamul' AND D.TUR = 'B' AND NOT EXISTS (SELECT 1 FROM HHOUR)"));
        tx.commit();
        // Zero means HHOUR already had rows, so NOT EXISTS failed, or no product or department
        // matched; both cases show the same message.
        if (added == 0) {
            m.ShowInfo(m.translate(s("Aktarım Yalnız Liste Boşken Yapılabilir.")));
            return 0;
        }
        m.ShowInfo(m.translate(s("Ürün Bilgileri tüm Departmanlar için Başarı ile aktarıldı.")));
        // Read again so the grid shows the inserted rows.
        m_form.list().ReopenDataSet();
        return added;
    } catch (const DbError& e) {
        // A database failure is shown and reported as -1, the same value as a cancel.
        m.ShowError(e.message());
        return -1;
    }
}

} // namespace kavro
