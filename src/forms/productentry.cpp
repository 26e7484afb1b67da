/*
 * Runs product entry on four datasets chained as groups, products, then extras and department
 * prices. The constructor builds them and links products to the group's KODU, extras to the
 * product's KODU and prices to STOKID. It also installs handlers that fill new rows and check rows
 * before posting. open applies rights and cascades groupChanged into productChanged. postProduct
 * stores a new product's code inside a transaction that holds its group row, and the
 * sales-department and add-all helpers change SDEPART and UFIYAT for the current product.
 */
#include "forms/productentry.h"

#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterrowrules.h"
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "data/userrights.h"

#include <QSet>

namespace kavro {

namespace {

const QString kGroup = QStringLiteral("GRUP");
const QString kCode = QStringLiteral("KODU");

} // namespace

ProductEntry::ProductEntry(TFSDM& system)
    : m_sys(system)
    , m_groups(
          MasterDetailLink::dataset(system, "STOKGRUP", "KODU,ADI,MUHKODU,OZELKOD1,SAKLA", "KODU"))
    , m_products(MasterDetailLink::dataset(
          system, "STOK",
          "STOKID,GRUP,KODU,ADI,SFIYAT1,SFIYAT1KDV,SDOVIZ,SATISKDV,KDV,HYERI,"
          "SDEPART,GGRUP,ODENMEZ,HLISTE,BARKOD,TURU",
          "KODU"))
    , m_extras(
          MasterDetailLink::dataset(system, "OZELLIK", "OZELLIKID,KODU,ADI,FIYATI", "OZELLIKID"))
    , m_prices(std::make_unique<TDDSet>(system))
{
    // The department's name beside its code; only UFIYAT's own columns are
    // written back.
    m_prices->commandText = QStringLiteral(
        "SELECT UFIYAT.UFIYATID,UFIYAT.STOKID,UFIYAT.DEPART,DEPART.ADI AS DEPTADI,"
        "UFIYAT.FIYAT,UFIYAT.DOVIZK FROM UFIYAT LEFT JOIN DEPART ON DEPART.KODU=UFIYAT.DEPART "
        "WHERE UFIYAT.STOKID=? ORDER BY DEPART.ADI,UFIYAT.DEPART");
    m_prices->eNotClrCT = true;

    m_groupProducts = std::make_unique<MasterDetailLink>(*m_groups, kCode, *m_products, kGroup);
    m_productExtras = std::make_unique<MasterDetailLink>(*m_products, kCode, *m_extras, kCode);
    // commandText must be set before this link is built, because the link decides at construction
    // whether to bind the key to a kept statement or to write a filter.
    m_productPrices = std::make_unique<MasterDetailLink>(*m_products, QStringLiteral("STOKID"),
                                                         *m_prices, QStringLiteral("STOKID"));

    // Must come after the links are built: it captures the handler the group link installed and
    // runs it first, so GRUP is set before the code is computed from it.
    m_products->OnNewRecord = [this, link = m_products->OnNewRecord](TDDSet& d) {
        if (link)
            link(d); // GRUP from the group
        // The offer is kept so postProduct can tell an untouched code from one the person typed.
        m_offeredCode = nextCode(m_sys.DB(), d.text(kGroup).trimmed());
        d.setValue(kCode, m_offeredCode);
        d.setValue(QStringLiteral("TURU"), QStringLiteral("Mamul"));
    };
    // A new price starts at the product's card price and currency, after the link has set STOKID.
    m_prices->OnNewRecord = [this, link = m_prices->OnNewRecord](TDDSet& d) {
        if (link)
            link(d);
        d.setValue(QStringLiteral("FIYAT"), m_products->value(QStringLiteral("SFIYAT1")));
        d.setValue(QStringLiteral("DOVIZK"), m_products->value(QStringLiteral("SDOVIZ")));
    };
    m_products->BeforePost = [this](TDDSet& d) {
        // A new product's code is only safe inside postProduct's unit of work.
        if (d.state() == TDDSet::dsInsert && !m_storingNew)
            throw UserRefusal(QStringLiteral("Yeni ürün \"Kaydet\" ile kaydedilmeli."));
        checkProduct();
    };
    m_groups->BeforePost = [this](TDDSet& d) {
        MasterRowRules::Row row;
        for (const QString& c : {kCode, QStringLiteral("ADI")})
            row.insert(c, d.value(c));
        const QStringList reasons =
            MasterRowRules(m_sys.DB(), *MasterDataCatalogue::find(QStringLiteral("STOKGRUP")))
                .check(row);
        if (!reasons.isEmpty())
            throw UserRefusal(reasons.join(QLatin1Char('\n')));
    };
    // After a price is stored, DEPTADI comes only from the join, so the rows are read again and
    // the same UFIYATID is selected.
    m_prices->AfterPost = [](TDDSet& d) {
        MasterDetailLink::readAgain(d, QStringLiteral("UFIYATID"));
    };
    m_prices->BeforePost = [this](TDDSet& d) {
        MasterRowRules::Row row;
        for (const char* c : {"DEPART", "STOKID", "FIYAT"})
            row.insert(QString::fromLatin1(c), d.value(QString::fromLatin1(c)));
        const QStringList reasons =
            MasterRowRules(m_sys.DB(), *MasterDataCatalogue::find(QStringLiteral("UFIYAT")))
                .check(row);
        if (!reasons.isEmpty())
            throw UserRefusal(reasons.join(QLatin1Char('\n')));
    };
}

ProductEntry::~ProductEntry() = default;

void ProductEntry::applyRights()
{
    const FormRights r = m_sys.rights().ApplyFormRights(m_sys.session().userGroup, caption());
    // When rights are not applied, the datasets keep the update kinds they already had.
    if (!r.applied)
        return;
    UpdateKinds kinds;
    // Read-only leaves kinds empty, so all four datasets refuse every update even when add, edit
    // or delete is granted.
    if (!r.readOnly) {
        if (r.add)
            kinds |= ukInsert;
        if (r.edit)
            kinds |= ukModify;
        if (r.remove)
            kinds |= ukDelete;
    }
    for (TDDSet* d : {m_groups.get(), m_products.get(), m_extras.get(), m_prices.get()})
        d->eAllowedUpdateKinds = kinds;
}

void ProductEntry::open()
{
    applyRights();
    m_groups->Open();
    groupChanged();
}

void ProductEntry::close()
{
    // Closed details first, with groups last.
    for (TDDSet* d : {m_prices.get(), m_extras.get(), m_products.get(), m_groups.get()})
        d->Close();
}

void ProductEntry::groupChanged()
{
    m_groupProducts->follow();
    productChanged();
}

void ProductEntry::productChanged()
{
    m_productExtras->follow();
    m_productPrices->follow();
}

QString ProductEntry::nextCode(TNorvaneDB& db, const QString& group)
{
    // Example: codes 998, 999, 1000 and X1 in the group give 1001; X1 is not a number and is only
    // recorded as taken.
    qint64 largest = -1;
    QSet<QString> taken;
    for (const QVariantList& r :
         db.query(QStringLiteral("SELECT KODU FROM STOK WHERE GRUP=?"), {group}).rows()) {
        const QString code = r.value(0).toString().trimmed();
        taken.insert(code);
        bool ok = false;
        // Compared as numbers: "999" comes before "1000".
        const qint64 n = code.toLongLong(&ok);
        if (ok && n >= 0)
            largest = std::max(largest, n);
    }
    // With no numeric code, codes are the group plus at least two digits: group AB with AB01 and
    // AB02 taken gives AB03.
    if (largest >= 0)
        return QString::number(largest + 1);
    QString code = group + QStringLiteral("01");
    for (int n = 2; taken.contains(code); ++n)
        code = group + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return code;
}

void ProductEntry::checkProduct()
{
    const MasterTable& table = *MasterDataCatalogue::find(QStringLiteral("STOK"));
    MasterRowRules::Row row;
    for (const QString& c : MasterRowRules::columnsNeeded(table)) {
        if (m_products->hasField(c))
            row.insert(c, m_products->value(c));
    }
    const QStringList reasons = MasterRowRules(m_sys.DB(), table).check(row);
    if (!reasons.isEmpty())
        throw UserRefusal(reasons.join(QLatin1Char('\n')));
}

void ProductEntry::postProduct()
{
    TDDSet& p = *m_products;
    if (!p.isEditing())
        return;
    // Stored products post directly; only an insert takes the group lock and the code check.
    if (p.state() != TDDSet::dsInsert) {
        p.Post();
        return;
    }
    TNorvaneDB& db = m_sys.DB();
    const QString group = p.text(kGroup).trimmed();
    Transaction tx(db);
    // Holding the group's row keeps a second terminal adding to the same
    // group waiting until this product is stored.
    db.execute(QStringLiteral("UPDATE STOKGRUP SET KODU=KODU WHERE KODU=?"), {group});
    const QString typed = p.text(kCode).trimmed();
    // An untouched or cleared code is computed again under the lock, since another terminal may
    // have taken the offer; a typed code is kept only if the group has no product with it.
    if (typed.isEmpty() || typed == m_offeredCode) {
        p.setValue(kCode, nextCode(db, group));
    } else if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE GRUP=? AND KODU=?"),
                         {group, typed})
                   .toInt() > 0) {
        throw UserRefusal(QStringLiteral("Bu ürün kodu grupta zaten var: %1").arg(typed));
    }
    // The flag lets BeforePost accept the insert only during this Post, and it is reset whether
    // Post succeeds or throws.
    m_storingNew = true;
    try {
        p.Post();
    } catch (...) {
        m_storingNew = false;
        throw;
    }
    m_storingNew = false;
    tx.commit();
    m_offeredCode.clear();
    // Follows the product row again so extras and prices match the stored product.
    productChanged();
}

bool ProductEntry::soldIn(const QString& departments, const QString& code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return false;
    // Example: '01, 02,03' with code '02' matches once each part is trimmed; an empty code never
    // matches.
    for (const QString& c : departments.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (c.trimmed() == wanted)
            return true;
    }
    return false;
}

QList<SalesDepartment> ProductEntry::salesDepartments()
{
    // With no current product the text is empty, so no department is marked chosen.
    const QString current = m_products->Active() && !m_products->IsEmpty()
                                ? m_products->text(QStringLiteral("SDEPART"))
                                : QString();
    QList<SalesDepartment> out;
    for (const QVariantList& r :
         m_sys.DB()
             .query(QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE TUR='B' ORDER BY KODU,ADI"))
             .rows()) {
        SalesDepartment d;
        d.code = r.value(0).toString().trimmed();
        d.name = r.value(1).toString().trimmed();
        d.chosen = soldIn(current, d.code);
        out << d;
    }
    return out;
}

void ProductEntry::setSalesDepartments(const QStringList& codes)
{
    TDDSet& p = *m_products;
    if (!p.Active() || p.IsEmpty())
        throw UserRefusal(MasterDetailLink::noMasterText());
    QStringList clean;
    for (const QString& c : codes) {
        if (!c.trimmed().isEmpty())
            clean << c.trimmed();
    }
    const QString text = clean.join(QLatin1Char(','));
    // The 50-character limit applies to the joined text, commas included, and is checked before
    // the row enters edit.
    if (text.size() > 50)
        throw UserRefusal(QStringLiteral("Satış departmanları en fazla 50 karakter olabilir."));
    // Edit returning false is reported as a missing right to change the product.
    if (!p.isEditing() && !p.Edit())
        throw UserRefusal(QStringLiteral("Bu ürünü değiştirme yetkiniz yok."));
    p.setValue(QStringLiteral("SDEPART"), text);
    postProduct();
}

int ProductEntry::addAllDepartments()
{
    TDDSet& p = *m_products;
    // A product still being inserted has no stored STOKID, so no prices can be added to it.
    if (!p.Active() || p.IsEmpty() || p.state() == TDDSet::dsInsert)
        throw UserRefusal(MasterDetailLink::noMasterText());
    if (!m_prices->eAllowedUpdateKinds.testFlag(ukInsert))
        throw UserRefusal(QStringLiteral("Fiyat ekleme yetkiniz yok."));
    const QVariant id = p.value(QStringLiteral("STOKID"));
    QVariant price = p.value(QStringLiteral("SFIYAT1"));
    // A null card price becomes 0.0 so the cast in the insert gets a value.
    if (price.isNull())
        price = 0.0;
    Transaction tx(m_sys.DB());
    // Only departments with ISLEMTURU up to 3 are used, and NOT IN skips those that already price
    // this product, so a second run adds only departments priced since.
    const int added = m_sys.DB().execute(
        QStringLiteral("INSERT INTO UFIYAT (STOKID,DEPART,FIYAT,DOVIZK) "
                       "SELECT CAST(? AS INTEGER),KODU,CAST(? AS DOUBLE PRECISION),CAST(? AS "
                       "VARCHAR(5)) FROM DEPART WHERE ISLEMTURU<=3 AND KODU NOT IN "
                       "(SELECT DEPART FROM UFIYAT WHERE STOKID=? AND DEPART IS NOT NULL)"),
        {id, price, p.text(QStringLiteral("SDOVIZ")), id});
    tx.commit();
    // Followed again so the price list shows the added rows.
    m_productPrices->follow();
    return added;
}

} // namespace kavro
