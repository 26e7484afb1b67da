// kavro-test: db
// The standard form without its widgets on a real database: the open
// modes, add and edit with required fields, delete with its question and a
// refusal that names the referring table, duplicate, the record history
// from LOG, the search box, selection and the rights.
#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "forms/formprinting.h"
#include "forms/listgridmodel.h"
#include "forms/stdformmodel.h"
#include "forms/tnmfile.h"
#include "printing/outputroute.h"
#include "printing/outputrouter.h"
#include "support/testsystem.h"

#include <QFile>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Follows the field's caption in the required-field message. The caption is "Salon Adı" for ADI,
// which has an override, and "KODU" in the definition-file test.
const QString kRequired =
    QStringLiteral(" Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");

// Per-test database: halls SALON 1–4 and one table GMASA 1 placed in hall 'TT', with the change
// log switched on.
struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        using namespace col;
        // Each EnsureTable gets the table name, its columns, the primary key and an empty last
        // list.
        SchemaBuilder b(db);
        b.EnsureTable({QStringLiteral("SALON"),
                       {notNull(integer(QStringLiteral("SALONID"))),
                        text(QStringLiteral("KODU"), 5), text(QStringLiteral("ADI"), 30)},
                       {QStringLiteral("SALONID")},
                       {}});
        b.EnsureTable(
            {QStringLiteral("GMASA"),
             {notNull(integer(QStringLiteral("GMASAID"))), text(QStringLiteral("MASANO"), 10),
              text(QStringLiteral("SALON"), 5), smallint(QStringLiteral("KISI")),
              integer(QStringLiteral("OTOIDNO")), text(QStringLiteral("SIFRESI"), 60)},
             {QStringLiteral("GMASAID")},
             {}});
        // 'T' is a prefix of 'TT', so the tests can show that references and details compare codes
        // whole. 'İç Salon' and 'Terasın Üstü' test Turkish-aware search.
        for (const auto& [id, code, name] :
             {std::tuple{1, "B", "Bahçe"}, std::tuple{2, "T", "Teras"},
              std::tuple{3, "I", "İç Salon"}, std::tuple{4, "TT", "Terasın Üstü"}})
            db.execute(QStringLiteral("INSERT INTO SALON (SALONID,KODU,ADI) VALUES (?,?,?)"),
                       {id, QString::fromLatin1(code), QString::fromUtf8(name)});
        // The only GMASA row refers to hall 'TT' through SALON. OTOIDNO 77 and SIFRESI 'gizli' are
        // the values that duplicate, print and grid tests expect to be left out.
        db.execute(QStringLiteral("INSERT INTO GMASA (GMASAID,MASANO,SALON,KISI,OTOIDNO,SIFRESI) "
                                  "VALUES (1,'T1','TT',4,77,'gizli')"));
        // logOperations later returns exactly the form's own operations (EKLE:5, YENILE:4), so the
        // fixture inserts above leave no SALON rows in LOG.
        db.eUserCode = QStringLiteral("ALI"); // the change log is on
        // Clears what setup showed, so shown() holds only texts from the test itself; openModes
        // compares the whole list against one message.
        t.ui().clearEvents();
    }

    // The halls form: KODU and ADI are required, search runs on ADI, and GMASA.SALON refers to
    // SALON.KODU. The delete tests rely on that reference to refuse halls in use.
    StdFormDefinition halls()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FSalon");
        d.caption = QStringLiteral("Salon Tanımları");
        d.table = QStringLiteral("SALON");
        d.defaultOrder = QStringLiteral("SALONID");
        // Gives ADI the caption "Salon Adı" and width 120. Both show up in the required-field
        // message and in the written definition file.
        d.columnOverrides = {
            {QStringLiteral("ADI"), QStringLiteral("Salon Adı"), 120, FieldKind::Text}};
        d.requiredFields = {QStringLiteral("KODU"), QStringLiteral("ADI")};
        d.searchColumn = QStringLiteral("ADI");
        d.references = {{QStringLiteral("GMASA"), QStringLiteral("SALON"), QStringLiteral("SALON"),
                         QStringLiteral("KODU")}};
        return d;
    }

    // A table form with no references or required fields, used by the duplicate, print and grid
    // tests.
    StdFormDefinition tables()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FGMasa");
        d.caption = QStringLiteral("Masa Tanımları");
        d.table = QStringLiteral("GMASA");
        d.defaultOrder = QStringLiteral("GMASAID");
        return d;
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db.scalar(sql, params).toInt();
    }

    // Returns "ISLEM:KAYITNO" for each LOG row of the table, in LOGID order. LOG and TABLE are
    // quoted through the dialect because TABLE is an SQL keyword.
    QStringList logOperations(const QString& table)
    {
        QStringList out;
        const SqlDialect& d = db.dialect();
        for (const QVariantList& row :
             db.query(QStringLiteral("SELECT ISLEM, KAYITNO FROM %1 WHERE %2 = ? ORDER BY LOGID")
                          .arg(d.id(QStringLiteral("LOG")), d.id(QStringLiteral("TABLE"))),
                      {table})
                 .rows())
            out << row[0].toString() + QLatin1Char(':') + row[1].toString();
        return out;
    }

    // Every text the scripted interaction has shown, oldest first.
    QStringList shown() { return t.ui().shownTexts(); }
};

} // namespace

class TestStdFormModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openModes()
    {
        Fixture f;
        {
            // Edit on a filter that finds nothing: the warning, then a new row.
            StdFormModel form(f.t.sys(), f.halls());
            // Mode 1 with a filter that finds nothing shows the warning and opens a new row.
            // SALONID is already 5, the next id after 1–4.
            QVERIFY(form.open(1, {QStringLiteral("KODU = ?"), {QStringLiteral("X")}}));
            QCOMPARE(f.shown(), QStringList{QStringLiteral(
                                    "Aradığınız kayıt olmadığından yeni kayıt açılacaktır!")});
            QCOMPARE(form.list().state(), TDDSet::dsInsert);
            QCOMPARE(form.page(), FormPage::Record);
            QCOMPARE(form.list().value(QStringLiteral("SALONID")).toInt(), 5); // its id already
            QVERIFY(form.setValue(QStringLiteral("KODU"), QStringLiteral("X")));
            QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("Yeni")));
            // Saving a form opened on one record closes it with OK, and pickedKey is the new
            // SALONID, "5".
            QVERIFY(form.save());
            // Opened on one record: saving closes it with OK and its key.
            QVERIFY(form.isClosed());
            QCOMPARE(form.modalResult(), int(StdFormModel::ResultOk));
            QCOMPARE(form.pickedKey(), QStringLiteral("5"));
        }
        {
            StdFormModel form(f.t.sys(), f.halls());
            // The filter finds hall 'T', so mode 1 opens it for edit.
            QVERIFY(form.open(1, {QStringLiteral("KODU = ?"), {QStringLiteral("T")}}));
            QCOMPARE(form.list().state(), TDDSet::dsEdit);
            QCOMPARE(form.list().text(QStringLiteral("ADI")), QStringLiteral("Teras"));
            QVERIFY(form.cancel()); // nothing changed: no question
            QCOMPARE(form.modalResult(), int(StdFormModel::ResultCancel));
        }
        {
            StdFormModel form(f.t.sys(), f.halls());
            // Mode -1 opens straight on one new row.
            QVERIFY(form.open(-1));
            QCOMPARE(form.list().state(), TDDSet::dsInsert);
            QCOMPARE(form.list().RecordCount(), 1);
            QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("Taslak")));
            // Answers are queued before the question they answer. "no" keeps the draft open; "yes"
            // on escape closes the form without storing it.
            f.t.ui().queueAnswer(QStringLiteral("no"));
            QVERIFY(!form.cancel()); // "Kaydetmeden Çıkıyorsunuz !" answered no
            QVERIFY(!form.isClosed());
            f.t.ui().queueAnswer(QStringLiteral("yes"));
            QVERIFY(form.escape());
            QVERIFY(form.isClosed());
        }
        // 5 = the four fixture halls plus 'X'. The draft 'Taslak' was never stored.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 5);
    }

    void addAndEditWithRequiredFieldsAndHistory()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        // The label counts the four fixture rows.
        QCOMPARE(form.countLabel(), QStringLiteral("Toplam : 4 Kayıt"));
        QVERIFY(form.add());
        QCOMPARE(form.stateText(), QStringLiteral("Yeni Kayıt"));
        QVERIFY(form.setValue(QStringLiteral("KODU"), QStringLiteral("K")));
        // An ADI of spaces counts as empty: saving is refused, the message uses the override
        // caption, and no row is stored.
        QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("   ")));
        QVERIFY(!form.save());
        QCOMPARE(f.shown().last(), QStringLiteral("Salon Adı") + kRequired);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
        QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("Kış Bahçesi")));
        QVERIFY(form.save());
        QCOMPARE(form.page(), FormPage::List);
        QVERIFY(!form.isClosed());

        QCOMPARE(form.locate(QStringLiteral("TERASIN")), 3); // Turkish letters, any case
        QVERIFY(form.edit());
        QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("Çatı")));
        QVERIFY(form.save());
        // EKLE:5 is the insert; YENILE:4 is the edit of id 4.
        QCOMPARE(f.logOperations(QStringLiteral("SALON")),
                 (QStringList{QStringLiteral("EKLE:5"), QStringLiteral("YENILE:4")}));

        // The history of the current record: its own LOG rows only.
        QVERIFY(form.actions().history);
        TDDSet history(f.t.sys());
        // Only the DDSetProperties part of history is assigned, then the set is opened. Id 4's LOG
        // rows hold only the edit, so EKLE:5 is not among them.
        static_cast<DDSetProperties&>(history) = form.recordHistory();
        history.Open();
        QCOMPARE(history.RecordCount(), 1);
        QCOMPARE(history.text(QStringLiteral("ISLEM")), QStringLiteral("YENILE"));
        QCOMPARE(history.text(QStringLiteral("KAYITNO")), QStringLiteral("4"));
    }

    void deleteAsksAndRefusesReferencedRows()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        f.t.ui().queueAnswer(QStringLiteral("no"));
        // Rows 0 and 1 are chosen and the answer is "no": the question counts 2 records and
        // nothing is deleted.
        QVERIFY(!form.remove({0, 1}));
        QCOMPARE(f.shown().last(),
                 QStringLiteral("2 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);

        // "TT" has a table: the whole delete stops and names the table; "T"
        // must not count as referred to by "TT".
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // Rows 1 and 3 are 'T' and 'TT'. 'TT' is in use, so 'T' is kept too: the table still has 4
        // rows and the list still shows 4.
        QVERIFY(!form.remove({1, 3}));
        QCOMPARE(f.shown().last(),
                 QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                                "İlişkili tablo: GMASA"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
        QCOMPARE(form.list().RecordCount(), 4);
        QCOMPARE(form.lastOperation(), QStringLiteral("SIL"));

        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // Rows 0 and 1 ('B' and 'T') have no tables. The LOG order SIL:2, SIL:1 shows the later
        // row was deleted first.
        QVERIFY(form.remove({0, 1}));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 2);
        QCOMPARE(form.list().RecordCount(), 2);
        QCOMPARE(f.logOperations(QStringLiteral("SALON")),
                 (QStringList{QStringLiteral("SIL:2"), QStringLiteral("SIL:1")}));
    }

    // The definition lists no references, yet deleting group '11' is refused naming STOK. Çay has
    // GRUP '11' but KODU '1', so a match on the wrong column or by prefix would refuse group '1'
    // instead.
    void catalogueNamesTheProductsOfAGroup()
    {
        Fixture f;
        f.db.execute(
            QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('1','Bir'),('11','On Bir')"));
        f.db.execute(
            QStringLiteral("INSERT INTO STOK (STOKID,GRUP,KODU,ADI) VALUES (1,'11','1','Çay')"));
        StdFormDefinition d;
        d.formName = QStringLiteral("FStokGrup");
        d.caption = QStringLiteral("Ürün Grupları");
        d.table = QStringLiteral("STOKGRUP");
        d.defaultOrder = QStringLiteral("KODU");
        StdFormModel form(f.t.sys(), d);
        QVERIFY(form.open(0));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(!form.remove({1}));
        QVERIFY(f.shown().last().endsWith(QStringLiteral("İlişkili tablo: STOK")));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(form.remove({0})); // group "1" has no product: "11" is another code
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM STOKGRUP")), 1);
    }

    void engineForeignKeyIsRefusedWithItsTable()
    {
        Fixture f;
        const bool sqlite = f.db.dialect().engine == SqlDialect::Engine::Sqlite;
        if (sqlite)
            f.db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        f.db.execute(
            QStringLiteral("CREATE TABLE KAT (KATID INTEGER PRIMARY KEY, ADI VARCHAR(20))"));
        f.db.execute(QStringLiteral("CREATE TABLE ODA (ODAID INTEGER PRIMARY KEY, "
                                    "KATID INTEGER REFERENCES KAT (KATID))"));
        f.db.execute(QStringLiteral("INSERT INTO KAT (KATID,ADI) VALUES (1,'Zemin')"));
        f.db.execute(QStringLiteral("INSERT INTO ODA (ODAID,KATID) VALUES (10,1)"));
        StdFormDefinition d;
        d.formName = QStringLiteral("FKat");
        d.caption = QStringLiteral("Katlar");
        d.table = QStringLiteral("KAT");
        StdFormModel form(f.t.sys(), d);
        QVERIFY(form.open(0));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // With no rows given, remove works on the current row, Zemin.
        QVERIFY(!form.remove());
        QCOMPARE(f.shown().last(),
                 QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                                "İlişkili tablo: ODA"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM KAT")), 1);
        QCOMPARE(form.list().RecordCount(), 1);
        if (sqlite)
            f.db.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }

    void duplicateKeepsAllButIdAndSecrets()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        // Copies the current row, T1, into a new row; COGALT is recorded before the save.
        QVERIFY(form.duplicate());
        QCOMPARE(form.lastOperation(), QStringLiteral("COGALT"));
        QVERIFY(form.save());
        const SqlResult rows = f.db.query(QStringLiteral(
            "SELECT GMASAID,MASANO,SALON,KISI,OTOIDNO,SIFRESI FROM GMASA ORDER BY GMASAID"));
        QCOMPARE(rows.size(), 2);
        // The copy gets the next id, 2, and keeps MASANO, SALON and KISI.
        QCOMPARE(rows.value(1, 0).toInt(), 2);
        QCOMPARE(rows.value(1, 1).toString(), QStringLiteral("T1"));
        QCOMPARE(rows.value(1, 2).toString(), QStringLiteral("TT"));
        QCOMPARE(rows.value(1, 3).toInt(), 4);
        QVERIFY(rows.value(1, 4).isNull() || rows.value(1, 4).toInt() == 0); // OTOID not copied
        QVERIFY(rows.value(1, 5).isNull());                                  // nor a secret
    }

    void selectionPicksTheFirstField()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.halls());
        QVERIFY(form.openForPick({QStringLiteral("KODU <> ?"), {QStringLiteral("B")}}));
        QCOMPARE(form.list().RecordCount(), 3);
        QVERIFY(form.actions().select);
        // Lowercase "iç" finds "İç Salon" at index 1.
        QCOMPARE(form.locate(QStringLiteral("iç")), 1);
        QVERIFY(form.select());
        QCOMPARE(form.modalResult(), int(StdFormModel::ResultPicked));
        // The picked key is SALONID, the table's first field: "3" for 'I'.
        QCOMPARE(form.pickedKey(), QStringLiteral("3"));
    }

    void rightsDecideOpeningAndActions()
    {
        Fixture f;
        // Security is on for user AYSE at level 1, and the fixture grants her no rights.
        f.t.sys().options().securityActive = true;
        f.t.sys().session().userCode = QStringLiteral("AYSE");
        f.t.sys().session().userGroup = QStringLiteral("AYSE");
        f.t.sys().session().userLevel = 1;
        {
            StdFormModel form(f.t.sys(), f.halls());
            // Opening on a record is refused with a message that names the user and the form's
            // caption.
            QVERIFY(!form.open(1, {QStringLiteral("KODU = ?"), {QStringLiteral("T")}}));
            QCOMPARE(f.shown().last(), QStringLiteral("AYSE Kodlu Grup veya Kullanicinin Salon "
                                                      "Tanımları Formunu Acma Yetkisi Yok"));
        }
        StdFormModel form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        const FormActions a = form.actions();
        QVERIFY(!a.add && !a.edit && !a.remove && !a.duplicate);
        // Without the right to edit, the form's data is read only.
        QVERIFY(!form.add());
        QCOMPARE(f.shown().last(), QStringLiteral("Sadece Okuma Modu Aktif"));
        // edit still succeeds, but the set stays in dsBrowse, so nothing can be changed.
        QVERIFY(form.edit()); // shows the record, read only
        QCOMPARE(form.list().state(), TDDSet::dsBrowse);
        f.t.sys().options().securityActive = false;
    }

    void rowLimitAndLabel()
    {
        Fixture f;
        // With a limit of 3, only the first three rows load and the label points to filtering with
        // %.
        f.t.sys().options().listRowLimit = 3;
        StdFormModel form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        QCOMPARE(form.list().RecordCount(), 3);
        QCOMPARE(form.countLabel(),
                 QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
        // A filter value starting with % loads past the limit. All four hall names contain 'a', so
        // 4 rows come back with the normal label.
        QVERIFY(form.setFilterRow({{QStringLiteral("ADI"), QStringLiteral("%a")}}));
        QCOMPARE(form.list().RecordCount(), 4);
        QCOMPARE(form.countLabel(), QStringLiteral("Toplam : 4 Kayıt"));
        // A non-number for the numeric SALONID is refused with a message, and the list keeps its 4
        // rows.
        QVERIFY(!form.setFilterRow({{QStringLiteral("SALONID"), QStringLiteral("bir")}}));
        QCOMPARE(f.shown().last(),
                 QStringLiteral("SALONID Alanı İçin Geçerli Bir Sayı Giriniz : bir"));
        QCOMPARE(form.list().RecordCount(), 4); // the list stays as it was
        // Descending by SALONID puts id 4, Terasın Üstü, first.
        form.setSort({{QStringLiteral("SALONID"), true}});
        QCOMPARE(form.list().text(QStringLiteral("ADI")), QStringLiteral("Terasın Üstü"));
    }

    void definitionFileSetsLimitAndRequiredFields()
    {
        Fixture f;
        const QString path = TnmFile::pathFor(f.t.sys().folder(), QStringLiteral("FSalon"));
        // The file for FSalon is loaded, given a row limit of 2 and a single required field, KODU,
        // then saved.
        TnmFile file = TnmFile::load(path);
        file.setValue(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"),
                      QStringLiteral("2"));
        file.setRequiredFields({{QStringLiteral("KODU"), QStringLiteral("Kodu")}});
        QVERIFY(file.save());

        StdFormModel form(f.t.sys(), f.halls());
        TnmFile again = TnmFile::load(path);
        // writeDefinitionFile returns false when the file already exists.
        QVERIFY(!form.writeDefinitionFile(again)); // the file is there already
        form.applyDefinitionFile(again);
        QVERIFY(form.dateColumn().isEmpty());
        QVERIFY(form.open(0));
        // The file's limit of 2 replaces the default, so 2 rows load.
        QCOMPARE(form.list().RecordCount(), 2);
        QVERIFY(form.add());
        QVERIFY(form.setValue(QStringLiteral("ADI"), QStringLiteral("Lobi")));
        // The file now requires KODU, so saving with only ADI is refused naming KODU.
        QVERIFY(!form.save());
        QCOMPARE(f.shown().last(), QStringLiteral("KODU") + kRequired);
        // A form shown for the first time writes its file from its columns.
        StdFormDefinition fresh = f.halls();
        fresh.formName = QStringLiteral("FSalonYeni");
        StdFormModel other(f.t.sys(), fresh);
        QVERIFY(other.open(0));
        TnmFile made = TnmFile::load(TnmFile::pathFor(f.t.sys().folder(), fresh.formName));
        // FSalonYeni has no file yet, so one is written from the opened columns: SALONID, KODU and
        // ADI, with ADI's override caption and width and the definition's required fields.
        QVERIFY(other.writeDefinitionFile(made));
        const QList<TnmFile::Column> columns = TnmFile::load(made.path()).columns();
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[2].caption, QStringLiteral("Salon Adı"));
        QCOMPARE(columns[2].width, 120);
        QCOMPARE(TnmFile::load(made.path()).requiredFields(),
                 (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
        // The defaults the file lacked are in it now.
        QCOMPARE(TnmFile::load(path).dateColumn(), QStringLiteral("TARIH"));
    }

    void detailFollowsTheListRow()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.halls());
        // A link field that is not a plain column name is refused.
        QVERIFY(!form.setDetail(QStringLiteral("GMASA"), QStringLiteral("SALON; DROP TABLE GMASA"),
                                QStringLiteral("KODU")));
        QVERIFY(form.setDetail(QStringLiteral("GMASA"), QStringLiteral("SALON"),
                               QStringLiteral("KODU")));
        QVERIFY(form.open(0));
        // The detail shows the GMASA rows whose SALON equals the current hall's KODU.
        // refreshDetail must run after each locate for the detail to follow the row.
        QVERIFY(form.refreshDetail());
        QCOMPARE(form.detail()->RecordCount(), 0); // Bahçe has no tables
        QCOMPARE(form.locate(QStringLiteral("teras")), 1);
        QVERIFY(form.refreshDetail());
        // 'T' matches SALON 'TT' only as a prefix, so no row is shown.
        QCOMPARE(form.detail()->RecordCount(), 0); // "T" is not "TT"
        QCOMPARE(form.locate(QStringLiteral("terasın")), 3);
        QVERIFY(form.refreshDetail());
        QCOMPARE(form.detail()->RecordCount(), 1);
        QCOMPARE(form.detail()->text(QStringLiteral("MASANO")), QStringLiteral("T1"));
    }

    void listPrintShowsTheVisibleColumns()
    {
        Fixture f;
        OutputRouter router(f.t.sys());
        // ScreenI sends the list to a window whose lines lastWindowLines returns.
        router.setListOutputMode(OutputMode::ScreenI);
        StdFormModel form(f.t.sys(), f.tables());
        // The filter 1=0 leaves no rows: printing is refused at once, with no question asked.
        QVERIFY(form.open(0, {QStringLiteral("1=0"), {}}));
        QVERIFY(!FormPrinting::printList(form, router));
        QCOMPARE(f.shown().last(), QStringLiteral("Yazdırılacak Kayıt Yok ! "));

        StdFormModel all(f.t.sys(), f.tables());
        QVERIFY(all.open(0));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // Printing asks first; the queued "yes" lets it go on.
        QVERIFY2(FormPrinting::printList(all, router), qPrintable(router.lastError()));
        QCOMPARE(f.shown().last(), QStringLiteral("Yazdırılacaktır. Emin misiniz ? "));
        const QString printed = router.lastWindowLines().join(QLatin1Char('\n'));
        QVERIFY2(printed.contains(QStringLiteral("T1")), qPrintable(printed));
        // SIFRESI's value is not in the printed output.
        QVERIFY(!printed.contains(QStringLiteral("gizli")));
        // Printing also writes Tsr/FGMasa.Lst under the system folder.
        QVERIFY(QFile::exists(f.t.sys().folder().path(QStringLiteral("Tsr/FGMasa.Lst"))));
    }

    void gridShowsNoWriteOnlyColumnAndSortsOnTheServer()
    {
        Fixture f;
        StdFormModel form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        DDSetModel rows(form.list());
        ListGridModel grid;
        grid.setSourceModel(&rows);
        grid.setColumns(&form.list(), form.columns());
        // The row model exposes all 6 GMASA columns; the grid shows 5, leaving out SIFRESI.
        QCOMPARE(rows.columnCount(), 6);
        QCOMPARE(grid.columnCount(), 5);
        for (int c = 0; c < grid.columnCount(); ++c) {
            QVERIFY(grid.fieldOf(c) != QStringLiteral("SIFRESI"));
            QVERIFY(grid.data(grid.index(0, c)).toString() != QStringLiteral("gizli"));
        }
        QCOMPARE(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("MASANO"));
        QString sorted;
        QObject::connect(&grid, &ListGridModel::sortRequested,
                         [&](const QString& field, bool descending) {
                             sorted = field + (descending ? QStringLiteral(" DESC") : QString());
                         });
        // Grid column 2 is SALON (GMASAID, MASANO, SALON), and the sort is passed on through
        // sortRequested as "SALON DESC".
        grid.sort(2, Qt::DescendingOrder);
        QCOMPARE(sorted, QStringLiteral("SALON DESC"));
    }
};

QTEST_GUILESS_MAIN(TestStdFormModel)
#include "tst_stdformmodel.moc"
