// kavro-test: db
// The list statement of a standard form on a real table: the first rows
// limited by the server until the person sets a condition, the count and
// its label, the order, and a dataset opened again only when the statement
// changed.
#include "data/ddset.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "forms/listfilter.h"
#include "forms/listquery.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// The fixture adds seven MASA rows: odd ids in BAHCE (1, 3, 5, 7) and even ids in SALON (2, 4, 6).
struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();
    FormColumns columns;

    Fixture()
    {
        using namespace col;
        SchemaBuilder b(db);
        b.EnsureTable({QStringLiteral("MASA"),
                       {notNull(integer(QStringLiteral("MASAID"))), text(QStringLiteral("ADI"), 20),
                        text(QStringLiteral("SALON"), 10)},
                       {QStringLiteral("MASAID")},
                       {}});
        for (int i = 1; i <= 7; ++i)
            db.execute(QStringLiteral("INSERT INTO MASA (MASAID,ADI,SALON) VALUES (?,?,?)"),
                       {i, QStringLiteral("Masa %1").arg(i),
                        i % 2 ? QStringLiteral("BAHCE") : QStringLiteral("SALON")});
        columns =
            FormColumns({{QStringLiteral("MASAID"), QStringLiteral("No"), 30, FieldKind::Integer},
                         {QStringLiteral("ADI"), QStringLiteral("Adı"), 30, FieldKind::Text},
                         {QStringLiteral("SALON"), QStringLiteral("Salon"), 30, FieldKind::Text}});
    }

    // The dataset only has its table set. ListQuery opens it on refresh.
    std::unique_ptr<TDDSet> dataset()
    {
        auto ds = std::make_unique<TDDSet>(db);
        ds->eTableName = QStringLiteral("MASA");
        return ds;
    }

    // ids collects the first value of each fetched row.
    QList<int> ids(TDDSet& ds)
    {
        QList<int> out;
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << ds.rowValue(r, 0).toInt();
        return out;
    }
};

} // namespace

class TestListQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowLimitOnTheServerUntilAConditionIsSet()
    {
        Fixture f;
        auto ds = f.dataset();
        ListQuery q(f.columns);
        // The limit of 3 is applied in the statement itself, so the count statement also returns
        // 3, not 7.
        q.setRowLimit(3);
        q.setDefaultOrder(QStringLiteral("MASAID"));
        QVERIFY(q.refresh(*ds));
        QCOMPARE(f.ids(*ds), (QList<int>{1, 2, 3}));
        const DDSetQuery statement = q.statement(*ds, f.db.dialect());
        QVERIFY2(statement.sql.contains(QStringLiteral("LIMIT 3")), qPrintable(statement.sql));
        QCOMPARE(q.countLabel(ds->RecordCount()),
                 QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
        const DDSetQuery count = q.countStatement(*ds, f.db.dialect());
        QCOMPARE(f.db.scalar(count.sql, count.params).toInt(), 3);

        // Any condition of the person lifts the limit.
        ListFilter filter(f.columns, f.db.dialect());
        // "bah" matches the BAHCE rows 1, 3, 5 and 7. With a condition set, the label shows the
        // full count.
        q.setFilterRowCondition(
            filter.filterRow({{QStringLiteral("SALON"), QStringLiteral("bah")}}).condition);
        QVERIFY(!q.limited());
        QVERIFY(q.refresh(*ds));
        QCOMPARE(f.ids(*ds), (QList<int>{1, 3, 5, 7}));
        QCOMPARE(q.countLabel(ds->RecordCount()), QStringLiteral("Toplam : 4 Kayıt"));
        const DDSetQuery all = q.countStatement(*ds, f.db.dialect());
        QCOMPARE(f.db.scalar(all.sql, all.params).toInt(), 4);

        // A tab joined with the base condition of the form.
        q.setFilterRowCondition({});
        // With the filter row cleared, the base filter MASAID > 2 ANDed with the SALON tab leaves
        // 4 and 6.
        q.setBaseFilter({QStringLiteral("MASAID > ?"), {2}});
        q.setTabCondition(
            filter.tab(QStringLiteral("SALON"), QStringLiteral("&1 SALON")).condition);
        QVERIFY(q.refresh(*ds));
        QCOMPARE(f.ids(*ds), (QList<int>{4, 6}));
    }

    void sortFromTheListColumnsOnly()
    {
        Fixture f;
        auto ds = f.dataset();
        ListQuery q(f.columns);
        q.setDefaultOrder(QStringLiteral("MASAID"));
        // "salon" matches the SALON column regardless of case. The injected name and NOSUCH are
        // dropped, so BAHCE comes before SALON with ids descending within each.
        q.setSort({{QStringLiteral("salon"), false},
                   {QStringLiteral("MASAID; DROP TABLE MASA"), false},
                   {QStringLiteral("NOSUCH"), true},
                   {QStringLiteral("MASAID"), true}});
        QCOMPARE(q.orderText(f.db.dialect()), QStringLiteral("SALON,MASAID DESC"));
        q.refresh(*ds);
        QCOMPARE(f.ids(*ds), (QList<int>{7, 5, 3, 1, 6, 4, 2}));
        // An empty sort falls back to the default order.
        q.setSort({});
        QCOMPARE(q.orderText(f.db.dialect()), QStringLiteral("MASAID"));
    }

    void reopenedOnlyWhenTheStatementChanged()
    {
        Fixture f;
        auto ds = f.dataset();
        ListQuery q(f.columns);
        ListFilter filter(f.columns, f.db.dialect());
        // refresh returns true only when it reopened the dataset. An unchanged statement gives
        // false.
        QVERIFY(q.refresh(*ds));
        QVERIFY(!q.refresh(*ds));
        q.setFilterRowCondition(
            filter.filterRow({{QStringLiteral("MASAID"), QStringLiteral("2")}}).condition);
        QVERIFY(q.refresh(*ds));
        QVERIFY(!q.refresh(*ds));
        // The same text with another value is another statement.
        q.setFilterRowCondition(
            filter.filterRow({{QStringLiteral("MASAID"), QStringLiteral("3")}}).condition);
        QVERIFY(q.refresh(*ds));
        QCOMPARE(f.ids(*ds), (QList<int>{3}));
        ds->Close();
        // A closed dataset is reopened even though the statement is unchanged.
        QVERIFY(q.refresh(*ds));
    }
};

QTEST_GUILESS_MAIN(TestListQuery)
#include "tst_listquery.moc"
