// kavro-test: db
// What a person types under a list's columns or sets in its grid filter,
// run as SQL on a small product table: which rows come back, which entries
// are refused, and that a hostile entry stays a value.
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "forms/listfilter.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// The value closes a quote and appends a statement. If it were ever run as SQL the URUN table
// would be gone, which filterRowEntries checks after every case.
const QString kHostile = QStringLiteral("x'; DROP TABLE URUN;--");

FormColumns productColumns()
{
    using K = FieldKind;
    // GRUPADI is a lookup column. The cases show that filtering it matches URUN rows through the
    // ADI of the GRP row whose KODU equals GRUP.
    FormColumn group{QStringLiteral("GRUPADI"), QStringLiteral("Grup"), 30, K::Text,
                     ListLookup{{QStringLiteral("GRUP")},
                                QStringLiteral("GRP"),
                                {QStringLiteral("KODU")},
                                QStringLiteral("ADI"),
                                K::Text}};
    // SIFRE carries no write-only mark here, yet filterRowRefusals expects it to be refused.
    return FormColumns({{QStringLiteral("URUNID"), QStringLiteral("No"), 30, K::Integer},
                        {QStringLiteral("ADI"), QStringLiteral("Adı"), 30, K::Text},
                        {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 30, K::Number},
                        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 30, K::Date},
                        {QStringLiteral("ZAMAN"), QStringLiteral("Zaman"), 30, K::DateTime},
                        {QStringLiteral("AKTIF"), QStringLiteral("Aktif"), 30, K::Boolean},
                        {QStringLiteral("GRUP"), QStringLiteral("Grup Kodu"), 30, K::Text},
                        {QStringLiteral("SIFRE"), QStringLiteral("Şifre"), 30, K::Text},
                        group});
}

struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();
    FormColumns columns = productColumns();
    // Members are initialised in declaration order, so columns is already built when filter is
    // constructed from it.
    ListFilter filter{columns, db.dialect()};

    Fixture()
    {
        using namespace col;
        SchemaBuilder b(db);
        b.EnsureTable({QStringLiteral("URUN"),
                       {notNull(integer(QStringLiteral("URUNID"))), text(QStringLiteral("ADI"), 40),
                        real(QStringLiteral("FIYAT")), date(QStringLiteral("TARIH")),
                        dateTime(QStringLiteral("ZAMAN")), smallint(QStringLiteral("AKTIF")),
                        text(QStringLiteral("GRUP"), 5), text(QStringLiteral("SIFRE"), 20)},
                       {QStringLiteral("URUNID")},
                       {}});
        b.EnsureTable({QStringLiteral("GRP"),
                       {notNull(text(QStringLiteral("KODU"), 5)), text(QStringLiteral("ADI"), 30)},
                       {QStringLiteral("KODU")},
                       {}});
        const QString insert =
            QStringLiteral("INSERT INTO URUN (URUNID,ADI,FIYAT,TARIH,ZAMAN,AKTIF,GRUP,SIFRE) "
                           "VALUES (?,?,?,?,?,?,?,?)");
        const auto add = [&](int id, const QString& name, double price, const QVariant& day,
                             const QVariant& at, const QVariant& active, const QString& group) {
            db.execute(insert, {id, name, price, day, at, active, group, QStringLiteral("1234")});
        };
        // Rows 1, 2, 3 and 5 have dates on 1, 2, 5 March and 29 February, with times 10:30, 23:59,
        // 12:00 and 09:00. Prices are 5.5, 12, 150 and 6. Rows 1, 2 and 5 are in group IC and rows
        // 3 and 4 in YE.
        add(1, QStringLiteral("Kola"), 5.5, QDate(2024, 3, 1), QDateTime({2024, 3, 1}, {10, 30}), 1,
            QStringLiteral("IC"));
        add(2, QStringLiteral("Kahve"), 12, QDate(2024, 3, 2), QDateTime({2024, 3, 2}, {23, 59}), 0,
            QStringLiteral("IC"));
        add(3, QStringLiteral("Şiş Kebap"), 150, QDate(2024, 3, 5),
            QDateTime({2024, 3, 5}, {12, 0}), 1, QStringLiteral("YE"));
        // A name with a quote, and a true flag as the older programme stored it.
        add(4, QStringLiteral("it's"), 1, QVariant(), QVariant(), -1, QStringLiteral("YE"));
        // Row 5 has a NULL flag, which the "flag off" case counts as off. Its lower-case "kola"
        // shares a beginning with row 1 for the case-blind cases.
        add(5, QStringLiteral("kola light"), 6, QDate(2024, 2, 29),
            QDateTime({2024, 2, 29}, {9, 0}), QVariant(), QStringLiteral("IC"));
        // The IC name starts with a dotted capital İ, so the lookup entry "içe" tests Turkish case
        // folding.
        db.execute(QStringLiteral("INSERT INTO GRP (KODU,ADI) VALUES ('IC',?),('YE','Yemek')"),
                   {QStringLiteral("İçecek")});
    }

    // ids runs the condition with its bound params. An empty condition adds no WHERE and gives all
    // five ids. Ordering by URUNID makes the lists directly comparable.
    QList<int> ids(const SqlCondition& c)
    {
        QList<int> out;
        const QString where = c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql;
        for (const QVariantList& row : db.query(QStringLiteral("SELECT URUNID FROM URUN") + where +
                                                    QStringLiteral(" ORDER BY URUNID"),
                                                c.params)
                                           .rows())
            out << row[0].toInt();
        return out;
    }
};

using Entries = QList<QPair<QString, QString>>;
using Ids = QList<int>;
using Values = QVariantList;

} // namespace

Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Ids)

class TestListFilter : public QObject
{
    Q_OBJECT

    // The queries only read, so one database serves every case.
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    // The one shared database is built before the first test and dropped after the last.
    void initTestCase() { m_fixture = std::make_unique<Fixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void operatorsComeOffTheEntry()
    {
        using P = QPair<QString, QString>;
        // The leading operator is split off the entry, and the space after it is dropped ("<> 7"
        // gives "7"). Without an operator the first part is empty.
        QCOMPARE(ListFilter::splitOperator(QStringLiteral(">=5")),
                 P(QStringLiteral(">="), QStringLiteral("5")));
        QCOMPARE(ListFilter::splitOperator(QStringLiteral("<> 7")),
                 P(QStringLiteral("<>"), QStringLiteral("7")));
        QCOMPARE(ListFilter::splitOperator(QStringLiteral("<3")),
                 P(QStringLiteral("<"), QStringLiteral("3")));
        QCOMPARE(ListFilter::splitOperator(QStringLiteral("abc")),
                 P(QString(), QStringLiteral("abc")));
        // The pattern keeps a typed % as the wildcard only where asked, and
        // escapes what LIKE would read as its own.
        QCOMPARE(ListFilter::likePattern(QStringLiteral("ab_c"), true), QStringLiteral("AB\\_C%"));
        // With true, a typed % stays a wildcard. The text is upper-cased and a trailing % makes it
        // a begins-with pattern.
        QCOMPARE(ListFilter::likePattern(QStringLiteral("a%b"), true), QStringLiteral("A%B%"));
        // With false, the typed % is escaped, and only the appended % is a wildcard.
        QCOMPARE(ListFilter::likePattern(QStringLiteral("a%"), false), QStringLiteral("A\\%%"));
        // Every letter of "şiş", the i too, becomes a single-character '_'. The pattern therefore
        // keeps only the length and the begins-with.
        QCOMPARE(ListFilter::likePattern(QStringLiteral("şiş"), false), QStringLiteral("___%"));
    }

    void filterRowEntries_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Ids>("expected");
        const auto e = [](const char* column, const QString& text) {
            return Entries{{QString::fromLatin1(column), text}};
        };
        // Worked cases: "ko%ht" becomes KO%HT%, which matches only "kola light". "=Kola" excludes
        // id 5. ">5,5" with a comma decimal matches 12, 150 and 6, so ids 2, 3 and 5.
        QTest::newRow("text begins, any case") << e("ADI", QStringLiteral("kol")) << Ids{1, 5};
        QTest::newRow("text with the person's %") << e("ADI", QStringLiteral("ko%ht")) << Ids{5};
        QTest::newRow("text = is the whole text") << e("ADI", QStringLiteral("=Kola")) << Ids{1};
        QTest::newRow("Turkish letters") << e("ADI", QStringLiteral("ŞİŞ")) << Ids{3};
        QTest::newRow("a quote stays a value") << e("ADI", QStringLiteral("it's")) << Ids{4};
        QTest::newRow("hostile text stays a value") << e("ADI", kHostile) << Ids{};
        QTest::newRow("hostile after an operator")
            << e("ADI", QStringLiteral("=") + kHostile) << Ids{};
        QTest::newRow("integer >=") << e("URUNID", QStringLiteral(">=3")) << Ids{3, 4, 5};
        QTest::newRow("integer <>") << e("URUNID", QStringLiteral("<>2")) << Ids{1, 3, 4, 5};
        QTest::newRow("integer plain") << e("URUNID", QStringLiteral(" 4 ")) << Ids{4};
        QTest::newRow("number the Turkish way")
            << e("FIYAT", QStringLiteral(">5,5")) << Ids{2, 3, 5};
        // A plain date covers the whole day. "<=1.3.2024" keeps 1 March and 29 February, while
        // ">02.03.2024" skips all of 2 March and leaves only 5 March.
        QTest::newRow("date is the whole day")
            << e("TARIH", QStringLiteral("01.03.2024")) << Ids{1};
        QTest::newRow("date >=") << e("TARIH", QStringLiteral(">=02.03.2024")) << Ids{2, 3};
        QTest::newRow("date <= takes the day")
            << e("TARIH", QStringLiteral("<=1.3.2024")) << Ids{1, 5};
        QTest::newRow("date > skips the day")
            << e("TARIH", QStringLiteral(">02.03.2024")) << Ids{3};
        // On ZAMAN, a date alone matches the whole day (id 2 at 23:59). A time alone compares the
        // time of day, so ">=12:00" keeps 23:59 and 12:00 and excludes 10:30, 09:00 and row 4's
        // NULL.
        QTest::newRow("date-time on a day") << e("ZAMAN", QStringLiteral("02.03.2024")) << Ids{2};
        QTest::newRow("time of day") << e("ZAMAN", QStringLiteral(">=12:00")) << Ids{2, 3};
        QTest::newRow("time of day, last minute") << e("ZAMAN", QStringLiteral("23:59")) << Ids{2};
        // A true flag matches 1 and -1, and "Hayır" matches 0 and NULL.
        QTest::newRow("flag on, -1 too") << e("AKTIF", QStringLiteral("1")) << Ids{1, 3, 4};
        QTest::newRow("flag off, empty too") << e("AKTIF", QStringLiteral("Hayır")) << Ids{2, 5};
        QTest::newRow("lookup by its shown text")
            << e("GRUPADI", QStringLiteral("içe")) << Ids{1, 2, 5};
        QTest::newRow("lookup exact") << e("GRUPADI", QStringLiteral("=Yemek")) << Ids{3, 4};
        QTest::newRow("lookup, hostile") << e("GRUPADI", kHostile) << Ids{};
        // "k" begins Kola, Kahve and kola light (1, 2, 5); ANDed with ">1" this leaves 2 and 5.
        QTest::newRow("two entries are AND")
            << Entries{{QStringLiteral("ADI"), QStringLiteral("k")},
                       {QStringLiteral("URUNID"), QStringLiteral(">1")}}
            << Ids{2, 5};
        // A blank text and a bare operator each add no condition, so every row comes back.
        QTest::newRow("blank entries add nothing")
            << Entries{{QStringLiteral("ADI"), QStringLiteral("  ")},
                       {QStringLiteral("URUNID"), QStringLiteral(">=")}}
            << Ids{1, 2, 3, 4, 5};
    }

    void filterRowEntries()
    {
        QFETCH(Entries, entries);
        QFETCH(Ids, expected);
        Fixture& f = *m_fixture;
        const ListFilter::Outcome o = f.filter.filterRow(entries);
        QVERIFY2(o.ok(), qPrintable(o.refusal));
        QCOMPARE(f.ids(o.condition), expected);
        // Nothing typed ever reaches the statement's text.
        for (const auto& [column, text] : entries) {
            // Only texts longer than two characters after trimming are checked, and only their
            // part after the operator. For example, " 4 " is skipped and ">5,5" is checked as
            // "5,5".
            if (text.trimmed().size() > 2)
                QVERIFY2(!o.condition.sql.contains(ListFilter::splitOperator(text).second),
                         qPrintable(o.condition.sql));
        }
        // This runs after every case, so a hostile entry that reached the SQL would fail here.
        QVERIFY(f.db.tableExists(QStringLiteral("URUN")));
    }

    void filterRowRefusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Refusal messages name the column by its caption (No, Fiyat, Tarih, Aktif) and repeat the
        // entry without its operator, as "1,5" shows. A write-only or unknown column is named by
        // the text given.
        QTest::newRow("letters under an integer") << "URUNID"
                                                  << "abc"
                                                  << "No Alanı İçin Geçerli Bir Sayı Giriniz : abc";
        QTest::newRow("a fraction under an integer")
            << "URUNID"
            << ">=1,5"
            << "No Alanı İçin Geçerli Bir Sayı Giriniz : 1,5";
        QTest::newRow("hostile under an integer")
            << "URUNID"
            << "1 OR 1=1"
            << "No Alanı İçin Geçerli Bir Sayı Giriniz : 1 OR 1=1";
        QTest::newRow("an ambiguous number")
            << "FIYAT"
            << "1,500.5"
            << "Fiyat Alanı İçin Geçerli Bir Sayı Giriniz : 1,500.5";
        QTest::newRow("no such day") << "TARIH"
                                     << "31.02.2024"
                                     << "Tarih : Tarihi Lütfen Tam Giriniz ! (31.02.2024)";
        QTest::newRow("a time under a date") << "TARIH"
                                             << "10:30"
                                             << "Tarih : Tarihi Lütfen Tam Giriniz ! (10:30)";
        QTest::newRow("a flag that is neither")
            << "AKTIF"
            << "belki"
            << "Aktif Alanı İçin Evet veya Hayır Giriniz : belki";
        QTest::newRow("an ordering on a flag") << "AKTIF"
                                               << ">1"
                                               << "Aktif Alanında Bu Karşılaştırma Yapılamaz";
        QTest::newRow("a write-only column") << "SIFRE"
                                             << "12"
                                             << "SIFRE Alanına Göre Süzme Yapılamaz";
        // The bracketed text matches no column and is refused by name, so it never reaches the
        // statement.
        QTest::newRow("a column the list lacks") << "ADI) OR (1=1"
                                                 << "x"
                                                 << "ADI) OR (1=1 Alanına Göre Süzme Yapılamaz";
    }

    void filterRowRefusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Fixture& f = *m_fixture;
        // A valid ADI entry comes first, so one bad entry must refuse the whole row and leave an
        // empty condition, not a partial one.
        const ListFilter::Outcome o =
            f.filter.filterRow({{QStringLiteral("ADI"), QStringLiteral("k")}, {column, text}});
        QCOMPARE(o.refusal, shown);
        QVERIFY(o.condition.isEmpty());
    }

    void gridFilters()
    {
        Fixture& f = *m_fixture;
        using Op = FilterOperator;
        const auto cond = [](const char* column, Op op, Values values = {}) {
            return GridFilterCondition{QString::fromLatin1(column), op, values};
        };
        const auto run = [&](const GridFilterGroup& g) {
            const ListFilter::Outcome o = f.filter.grid(g);
            if (!o.ok())
                qWarning("%s", qPrintable(o.refusal));
            return f.ids(o.condition);
        };
        // The expected ids 2 and 3 show that Equal on a text column matches by beginning,
        // regardless of case, like the filter row.
        GridFilterGroup either{GridFilterGroup::Join::Or,
                               false,
                               {cond("ADI", Op::Equal, {QStringLiteral("kah")}),
                                cond("ADI", Op::Equal, {QStringLiteral("şiş")})},
                               {}};
        QCOMPARE(run(either), (Ids{2, 3}));
        // An OR group joined with a date range must stay inside its brackets:
        // the kebab of 5 March is outside the range and stays out.
        const SqlCondition range =
            f.filter.dateRange(QStringLiteral("ZAMAN"), {2024, 3, 1}, {2024, 3, 2}).condition;
        QCOMPARE(f.ids(SqlCondition::allOf({f.filter.grid(either).condition, range})), (Ids{2}));

        // Only row 4 has a NULL TARIH.
        QCOMPARE(run({GridFilterGroup::Join::And, false, {cond("TARIH", Op::Blank)}, {}}),
                 (Ids{4}));
        QCOMPARE(run({GridFilterGroup::Join::And, false, {cond("TARIH", Op::NotBlank)}, {}}),
                 (Ids{1, 2, 3, 5}));
        // The true second field negates the group, so NOT IN (1, 2) leaves 3, 4 and 5.
        QCOMPARE(run({GridFilterGroup::Join::And, true, {cond("URUNID", Op::InList, {1, 2})}, {}}),
                 (Ids{3, 4, 5}));
        // Both ends are included: 5.5, 12 and 6 match, while 150 and 1 do not.
        QCOMPARE(
            run({GridFilterGroup::Join::And, false, {cond("FIYAT", Op::Between, {5, 12})}, {}}),
            (Ids{1, 2, 5}));
        // The range includes both end days, and 29 February stays out.
        QCOMPARE(run({GridFilterGroup::Join::And,
                      false,
                      {cond("TARIH", Op::Between, {QDate(2024, 3, 1), QDate(2024, 3, 2)})},
                      {}}),
                 (Ids{1, 2}));
        // A typed leading % with Like matches inside the text, here the end of "Şiş Kebap".
        QCOMPARE(run({GridFilterGroup::Join::And,
                      false,
                      {cond("ADI", Op::Like, {QStringLiteral("%kebap")})},
                      {}}),
                 (Ids{3}));
        // The value true matches the stored 1 and -1.
        QCOMPARE(run({GridFilterGroup::Join::And, false, {cond("AKTIF", Op::Equal, {true})}, {}}),
                 (Ids{1, 3, 4}));
        QCOMPARE(run({GridFilterGroup::Join::And,
                      false,
                      {cond("ADI", Op::InList, {kHostile, QStringLiteral("Kola")})},
                      {}}),
                 (Ids{1}));
        // Nested: a NOT group inside an AND.
        GridFilterGroup nested{GridFilterGroup::Join::And,
                               false,
                               {cond("GRUP", Op::Equal, {QStringLiteral("IC")})},
                               {{GridFilterGroup::Join::Or,
                                 true,
                                 {cond("URUNID", Op::Equal, {1}), cond("URUNID", Op::Equal, {5})},
                                 {}}}};
        QCOMPARE(run(nested), (Ids{2}));
        // A letter value under Equal on an integer column must be refused.
        QVERIFY(!f.filter
                     .grid({GridFilterGroup::Join::And,
                            false,
                            {cond("URUNID", Op::Equal, {QStringLiteral("x")})},
                            {}})
                     .ok());
    }

    void tabs()
    {
        Fixture& f = *m_fixture;
        // A refused tab gives the id -1, which no row has, so a refusal can be told apart from an
        // empty result.
        const auto tab = [&](const char* column, const QString& caption) {
            const ListFilter::Outcome o = f.filter.tab(QString::fromLatin1(column), caption);
            return o.ok() ? f.ids(o.condition) : Ids{-1};
        };
        // The "&n " prefix of a caption is dropped. With "::", only the part before it is the
        // value (3), and "HEPSI" or "ALL" means no condition at all.
        QCOMPARE(tab("GRUP", QStringLiteral("&2 IC")), (Ids{1, 2, 5}));
        QCOMPARE(tab("URUNID", QStringLiteral("&3 3:: Şiş Kebap")), (Ids{3}));
        QCOMPARE(tab("TARIH", QStringLiteral("&1 05.03.2024")), (Ids{3}));
        QCOMPARE(tab("GRUP", QStringLiteral("&0 HEPSI")), (Ids{1, 2, 3, 4, 5}));
        QCOMPARE(tab("GRUP", QStringLiteral("&0 ALL")), (Ids{1, 2, 3, 4, 5}));
        // A hostile value only fails to match. A non-number before "::" under the integer URUNID
        // is refused.
        QCOMPARE(tab("GRUP", QStringLiteral("&4 ") + kHostile), (Ids{}));
        QCOMPARE(tab("URUNID", QStringLiteral("&4 1 OR 1=1:: x")), (Ids{-1}));
    }
};

QTEST_GUILESS_MAIN(TestListFilter)
#include "tst_listfilter.moc"
