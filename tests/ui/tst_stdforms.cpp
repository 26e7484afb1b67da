// kavro-test: gui
// kavro-test: db
// The standard form widgets driven as a person drives them: the filter row
// (text, number, date, a looked-up name), a grid filter with an OR inside a
// date range, sort by header, tabs, the row limit label, add and edit with
// required fields, a refused delete, duplicate, the record history, the
// exports, the keys, and the opener with its pick and its window tab.
#include "data/ddset.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "forms/formsettings.h"
#include "forms/tnmfile.h"
#include "support/testsystem.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/backoffice/backofficewindow.h"
#include "ui/forms/formopener.h"
#include "ui/forms/tfstdado.h"
#include "ui/forms/tfstddao.h"
#include "ui/forms/tfstddev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Tail of the required-field warning. The tests put the field's shown caption in front of it: ADI
// has a column override, so its warning starts with "Salon Adı". ACIKLAMA has no override, so its
// warning starts with the column name itself.
const QString kRequired =
    QStringLiteral(" Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");

// Each test builds its own Fixture on the stack. Its constructor creates both tables and seeds
// them, and halls() and tables() build a fresh definition on every call, so a test can change one
// without touching the next test.
struct Fixture
{
    TestSystem t;
    // Members are initialised in declaration order, so this reference is bound only after t
    // exists; t must stay declared above db.
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        using namespace col;
        // Both tables are keyed on their id column. The trailing empty braces are left unfilled in
        // both EnsureTable calls.
        SchemaBuilder b(db);
        b.EnsureTable({QStringLiteral("SALON"),
                       {notNull(integer(QStringLiteral("SALONID"))),
                        text(QStringLiteral("KODU"), 5), text(QStringLiteral("ADI"), 30),
                        integer(QStringLiteral("KAPASITE")), text(QStringLiteral("ACIKLAMA"), 40)},
                       {QStringLiteral("SALONID")},
                       {}});
        // GMASA.SALON holds a hall's KODU, not its SALONID. The hall form's reference and the
        // table form's lookup both join on that code. SIFRESI is seeded so that later checks can
        // show it never reaches the grid, the detail grid, a filter box or an export.
        b.EnsureTable({QStringLiteral("GMASA"),
                       {notNull(integer(QStringLiteral("GMASAID"))),
                        text(QStringLiteral("MASANO"), 10), text(QStringLiteral("SALON"), 5),
                        smallint(QStringLiteral("KISI")), text(QStringLiteral("KAT"), 10),
                        date(QStringLiteral("ACILIS")), text(QStringLiteral("SIFRESI"), 60)},
                       {QStringLiteral("GMASAID")},
                       {}});
        // Codes T and TT are chosen so that one is a prefix of the other. The detail grid must
        // list only T2 under T, because T1 belongs to TT. ACIKLAMA stays null in every seeded row,
        // which the cancel check relies on.
        for (const auto& [id, code, name, seats] :
             {std::tuple{1, "B", "Bahçe", 40}, std::tuple{2, "T", "Teras", 20},
              std::tuple{3, "I", "İç Salon", 60}, std::tuple{4, "TT", "Terasın Üstü", 10}})
            db.execute(
                QStringLiteral("INSERT INTO SALON (SALONID,KODU,ADI,KAPASITE) VALUES (?,?,?,?)"),
                {id, QString::fromLatin1(code), QString::fromUtf8(name), seats});
        // ACILIS is 2026-12-day. T1 opens on the 1st, B1 on the 10th, B2 on the 14th, and I1 and
        // T2 on the 15th. A 10–15 December range therefore drops only T1. Each SIFRESI becomes
        // "gizli-" plus the id, the text the export loop searches for.
        for (const auto& [id, no, hall, seats, floor, day] :
             {std::tuple{1, "T1", "TT", 4, "UST", 1}, std::tuple{2, "B1", "B", 2, "ZEMIN", 10},
              std::tuple{3, "B2", "B", 6, "ZEMIN", 14}, std::tuple{4, "I1", "I", 4, "ZEMIN", 15},
              std::tuple{5, "T2", "T", 2, "UST", 15}})
            db.execute(QStringLiteral("INSERT INTO GMASA (GMASAID,MASANO,SALON,KISI,KAT,ACILIS,"
                                      "SIFRESI) VALUES (?,?,?,?,?,?,?)"),
                       {id, QString::fromLatin1(no), QString::fromLatin1(hall), seats,
                        QString::fromLatin1(floor), QDate(2026, 12, day),
                        QStringLiteral("gizli-") + QString::number(id)});
        db.eUserCode = QStringLiteral("ALI"); // the change log is on
        t.ui().clearEvents();
    }

    // Hall form definition. ADI is captioned "Salon Adı" at width 120, and KODU and ADI must be
    // filled before a save. The search box works on ADI. The reference makes a delete fail while
    // some GMASA row's SALON equals the hall's KODU, as the record-page test expects with TT and
    // T1.
    StdFormDefinition halls()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FSalon");
        d.caption = QStringLiteral("Salon Tanımları");
        d.table = QStringLiteral("SALON");
        d.defaultOrder = QStringLiteral("SALONID");
        d.columnOverrides = {
            {QStringLiteral("ADI"), QStringLiteral("Salon Adı"), 120, FieldKind::Text}};
        d.requiredFields = {QStringLiteral("KODU"), QStringLiteral("ADI")};
        d.searchColumn = QStringLiteral("ADI");
        // Read as: table GMASA, its column SALON, pointing at SALON's KODU. This reference is what
        // makes the refused delete name GMASA.
        d.references = {{QStringLiteral("GMASA"), QStringLiteral("SALON"), QStringLiteral("SALON"),
                         QStringLiteral("KODU")}};
        return d;
    }

    // Table form definition. Rows are ordered by GMASAID, which is why every expected list puts T1
    // before B2. The search box works on MASANO.
    StdFormDefinition tables()
    {
        StdFormDefinition d;
        d.formName = QStringLiteral("FGMasa");
        d.caption = QStringLiteral("Masa Tanımları");
        d.table = QStringLiteral("GMASA");
        d.defaultOrder = QStringLiteral("GMASAID");
        d.searchColumn = QStringLiteral("MASANO");
        FormColumn hall{QStringLiteral("SALON"), QStringLiteral("Salon"), 80, FieldKind::Text};
        // The lookup resolves SALON codes through SALON.KODU and shows ADI. That is why the filter
        // row's SALON box matches hall names such as Teras rather than the codes T or TT.
        hall.lookup = ListLookup{{QStringLiteral("SALON")},
                                 QStringLiteral("SALON"),
                                 {QStringLiteral("KODU")},
                                 QStringLiteral("ADI")};
        d.columnOverrides = {hall};
        return d;
    }

    // The definition file of a form, written before it opens.
    void writeTnm(const QString& form, const QList<std::tuple<QString, QString, QString>>& keys)
    {
        // Loads whatever file already sits at this form's path under the system folder, or starts
        // from it, then sets each section/key/value triple and saves. The form reads the file when
        // it opens, so this must run before open().
        TnmFile file = TnmFile::load(TnmFile::pathFor(t.sys().folder(), form));
        for (const auto& [section, key, value] : keys)
            file.setValue(section, key, value);
        QVERIFY(file.save());
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        // The scalar result is converted with toInt, so a value that is not a number reads as 0.
        return db.scalar(sql, params).toInt();
    }
    QString textOf(const QString& sql, const QVariantList& params = {})
    {
        return db.scalar(sql, params).toString();
    }
    // Most recent shown text. On an empty list size()-1 is -1, and QList::value then returns an
    // empty QString instead of failing.
    QString lastShown() { return t.ui().shownTexts().value(t.ui().shownTexts().size() - 1); }
};

// Shows the widget, makes it the active window so key and mouse events reach it, and waits until
// it is exposed. The tests send input right after this returns.
void show(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// The values of one column of the grid, top to bottom.
QStringList column(QTableView* grid, const QString& field)
{
    // The column is matched on its header's Qt::UserRole value first, or else on its display text.
    // This finds ADI even when the header shows "Salon Adı". If no header matches, c ends at
    // columnCount(), index() is invalid, and every row reads as an empty string.
    QAbstractItemModel* m = grid->model();
    int c = 0;
    while (c < m->columnCount() &&
           m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() != field &&
           m->headerData(c, Qt::Horizontal).toString() != field)
        ++c;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Fails before clicking if the button is missing or disabled, and puts the button's text in the
// message. A disabled action therefore fails the test instead of being clicked without effect.
void click(QAbstractButton* b)
{
    QVERIFY(b);
    QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// A QLineEdit is cleared first, so typing replaces its contents; other widgets get the text on top
// of what they hold. With enter set, a Return follows. The tests use it both to apply filter and
// search boxes and to move on to the next record field.
void typeInto(QWidget* w, const QString& text, bool enter = true)
{
    QVERIFY(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->clear();
    w->setFocus();
    // Key by key, Turkish letters too (which QTest's keys lack).
    for (const QChar ch : text) {
        // Key code 0 with the character as the event text delivers the character whatever the
        // keyboard layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
    if (enter)
        QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

// QTEST_MAIN runs each private slot as one test case, in declaration order. Each case builds its
// own Fixture and forms, so no state passes between cases.
class TestStdForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All cases run on one open form, so each first empties the four filter boxes. Entries are
    // typed without Return, and a single Return is then sent from the first entry's box. The
    // MASANO "B" plus KISI ">4" case shows that one Return applies every filled box together,
    // leaving only B2.
    void filterRowListsByEachKindOfColumn()
    {
        Fixture f;
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        // Five rows on open, since no filter box holds a value yet.
        QCOMPARE(form.listGrid()->model()->rowCount(), 5);
        // The secret column has neither a grid column nor a filter box.
        QVERIFY(!form.filterBox(QStringLiteral("SIFRESI")));
        QVERIFY(form.filterBox(QStringLiteral("MASANO"))->isVisible());

        struct Case
        {
            QList<QPair<QString, QString>> entries;
            // Expected in GMASAID order, the definition's defaultOrder.
            QStringList rows; // MASANO of the rows listed
        };
        // Worked cases. MASANO "b" finds B1 and B2 without regard to case. KISI ">=4" keeps T1
        // (4), B2 (6) and I1 (4) and drops the two-seat B1 and T2. The date is typed
        // day.month.year and matches I1 and T2. The quoted text matches no MASANO, so it lists
        // nothing.
        const QList<Case> cases = {
            {{{QStringLiteral("MASANO"), QStringLiteral("b")}},
             {QStringLiteral("B1"), QStringLiteral("B2")}},
            {{{QStringLiteral("KISI"), QStringLiteral(">=4")}},
             {QStringLiteral("T1"), QStringLiteral("B2"), QStringLiteral("I1")}},
            {{{QStringLiteral("ACILIS"), QStringLiteral("15.12.2026")}},
             {QStringLiteral("I1"), QStringLiteral("T2")}},
            // The hall's name, looked up in SALON: "Ter" finds Teras and
            // Terasın Üstü, so the tables of both.
            {{{QStringLiteral("SALON"), QStringLiteral("ter")}},
             {QStringLiteral("T1"), QStringLiteral("T2")}},
            {{{QStringLiteral("MASANO"), QStringLiteral("B")},
              {QStringLiteral("KISI"), QStringLiteral(">4")}},
             {QStringLiteral("B2")}},
            // A quote is a value like any other.
            {{{QStringLiteral("MASANO"), QStringLiteral("x' OR '1'='1")}}, {}},
        };
        for (const Case& c : cases) {
            for (const QString& field : {QStringLiteral("MASANO"), QStringLiteral("KISI"),
                                         QStringLiteral("ACILIS"), QStringLiteral("SALON")})
                form.filterBox(field)->clear();
            for (const auto& [field, entry] : c.entries)
                typeInto(form.filterBox(field), entry, false);
            // The Return comes from the first entry's box, yet every filled box takes part in the
            // query.
            QTest::keyClick(form.filterBox(c.entries.first().first), Qt::Key_Return);
            QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")), c.rows);
            // The label text carries the row count, e.g. "Toplam : 2 Kayıt" for the B1, B2 case.
            QCOMPARE(form.countLabel()->text(),
                     QStringLiteral("Toplam : %1 Kayıt").arg(c.rows.size()));
        }

        // A number that is none is refused and the list stays as it was.
        form.filterBox(QStringLiteral("MASANO"))->clear();
        typeInto(form.filterBox(QStringLiteral("KISI")), QStringLiteral("bir"));
        QCOMPARE(f.lastShown(), QStringLiteral("KISI Alanı İçin Geçerli Bir Sayı Giriniz : bir"));
        // "As it was" means the empty result of the quoted MASANO case. Clearing MASANO sent no
        // Return, so nothing was queried again, and the refused KISI entry keeps that empty list.
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")), QStringList());
        // The table still holds all five rows, so the empty list is a filter result.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM GMASA")), 5);
    }

    void dateBarKeepsAnOrGroupInside()
    {
        Fixture f;
        // Both settings are written before the form opens: the date filter switched on, and ACILIS
        // named as the date column. The date switch checked below is expected to exist with them.
        f.writeTnm(QStringLiteral("FGMasa"),
                   {{QStringLiteral("Genel"), QStringLiteral("Tarih Filitresi Aktif"),
                     QStringLiteral("1")},
                    {QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Alaninin Adi"),
                     QStringLiteral("ACILIS")}});
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        QVERIFY(form.dateSwitch() && form.dateSwitch()->isVisible());

        // The grid's filter: tables T1 or of 6 seats and more.
        GridFilterGroup any;
        // The conditions are joined with OR. T1 matches on its number and B2 on its 6 seats; the
        // other three tables have 2 or 4 seats.
        any.join = GridFilterGroup::Join::Or;
        any.conditions = {{QStringLiteral("MASANO"), FilterOperator::Equal, {QStringLiteral("T1")}},
                          {QStringLiteral("KISI"), FilterOperator::GreaterOrEqual, {6}}};
        QVERIFY(form.model().setGridFilter(any));
        // The grid filter is stored by setGridFilter, and the list shows it after Refresh.
        click(form.button(TFStdForm::Action::Refresh));
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("B2")}));

        // Within 10–15 December the OR must not let T1 (1 December) back in.
        form.dateFrom()->setDate(QDate(2026, 12, 10));
        // The range is set before the switch is clicked. Checking the switch queries with the
        // range applied around the whole OR group, so T1 (1 December) drops out and B2 (14
        // December) stays.
        form.dateTo()->setDate(QDate(2026, 12, 15));
        QTest::mouseClick(form.dateSwitch(), Qt::LeftButton);
        QVERIFY(form.dateSwitch()->isChecked());
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 QStringList{QStringLiteral("B2")});
        // Unchecking removes the range, so the grid filter alone applies again.
        QTest::mouseClick(form.dateSwitch(), Qt::LeftButton);
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("B2")}));
    }

    void sortTabsAndRowLimit()
    {
        Fixture f;
        // The limit is set on the options before the form opens, so the first query loads only
        // three of the five rows.
        f.t.sys().options().listRowLimit = 3;
        // KAT is named as the tab column, with ZEMIN as tab 1 and UST as tab 2. Tab 0 is expected
        // to list every row.
        f.writeTnm(QStringLiteral("FGMasa"),
                   {{QStringLiteral("Ilk Formdaki Tab Ayarlari"),
                     QStringLiteral("Tab de kullanilacak Alan"), QStringLiteral("KAT")},
                    {QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("1"),
                     QStringLiteral("ZEMIN")},
                    {QStringLiteral("Ilk Formdaki Tab Ayarlari"), QStringLiteral("2"),
                     QStringLiteral("UST")}});
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        QCOMPARE(form.listGrid()->model()->rowCount(), 3);
        QCOMPARE(form.countLabel()->text(),
                 QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

        // A header click sorts on the server: the first three by MASANO of
        // all five, not the first three rows sorted.
        QHeaderView* header = form.listGrid()->horizontalHeader();
        int masano = 0;
        // Found by display text, which for MASANO is the field name: the table definition
        // overrides only SALON.
        while (form.listGrid()->model()->headerData(masano, Qt::Horizontal).toString() !=
               QStringLiteral("MASANO"))
            ++masano;
        // In header viewport coordinates: 5 pixels inside the section's left edge, halfway down
        // the header.
        const QPoint at(header->sectionViewportPosition(masano) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QStringList sorted = column(form.listGrid(), QStringLiteral("MASANO"));
        QStringList expected{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("I1")};
        if (sorted != expected) { // the first click may sort descending
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            sorted = column(form.listGrid(), QStringLiteral("MASANO"));
        }
        // Ascending over all five gives B1, B2, I1. Sorting only the three rows first loaded (T1,
        // B1, B2) would give B1, B2, T1.
        QCOMPARE(sorted, expected);
        // The next click reverses the order. All five descending are T2, T1, I1, B2, B1, and the
        // limit keeps the first three.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T2"), QStringLiteral("T1"), QStringLiteral("I1")}));

        // "%" in a box lists beyond the limit.
        typeInto(form.filterBox(QStringLiteral("MASANO")), QStringLiteral("%"));
        // With "%", every row loads and the label turns from the limit text to the plain total.
        QCOMPARE(form.countLabel()->text(), QStringLiteral("Toplam : 5 Kayıt"));

        QTabBar* tabs = form.tabBar();
        QVERIFY(tabs && tabs->isVisible());
        // Three tabs: the all tab plus the two values from the definition file.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&0 HEPSI"));
        // Tab 2 is UST, holding T1 and T2. They come T2 then T1 because the descending MASANO sort
        // is still in force.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(column(form.listGrid(), QStringLiteral("MASANO")),
                 (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        // Five rows, consistent with the "%" still in the MASANO box lifting the limit.
        QCOMPARE(form.listGrid()->model()->rowCount(), 5);
    }

    void addEditDuplicateAndDeleteThroughTheRecordPage()
    {
        Fixture f;
        // One form runs through add, edit, duplicate, cancel and delete in this order, and each
        // step relies on the rows left by the one before. The delete counts expect six rows: four
        // seeded, the added K and the duplicate C.
        TFStdAdo form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        show(&form);
        QCOMPARE(form.currentPage(), FormPage::List);
        // Save is off on the list page; it is expected to come on only on the record page.
        QVERIFY(!form.button(TFStdForm::Action::Save)->isEnabled());

        // Add: the generated record page, a required field left empty.
        click(form.button(TFStdForm::Action::Add));
        QCOMPARE(form.currentPage(), FormPage::Record);
        QVERIFY(form.recordPage()->isVisible());
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Yeni Kayıt"));
        QVERIFY(form.editor(QStringLiteral("ADI")));
        // Typed with Return, which moves focus to ADI, the next editor.
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("K"));
        // Enter went on to the next field.
        QCOMPARE(QApplication::focusWidget(), form.editor(QStringLiteral("ADI")));
        // KAPASITE is filled but ADI is left empty, so the save below must be refused.
        typeInto(form.editor(QStringLiteral("KAPASITE")), QStringLiteral("25"), false);
        click(form.button(TFStdForm::Action::Save));
        // The warning uses the override caption rather than ADI, and the row count stays at the
        // four seeded halls.
        QCOMPARE(f.lastShown(), QStringLiteral("Salon Adı") + kRequired);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Kış Bahçesi"), false);
        click(form.button(TFStdForm::Action::Save));
        QCOMPARE(form.currentPage(), FormPage::List);
        // The second save inserts the row with all three typed values.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = ? AND ADI = ? "
                                        "AND KAPASITE = 25"),
                         {QStringLiteral("K"), QStringLiteral("Kış Bahçesi")}),
                 1);

        // Edit through the search box and Enter on the row.
        typeInto(form.searchBox(), QStringLiteral("teras"));
        form.listGrid()->setFocus();
        // "teras" matches Teras and Terasın Üstü. Return on the grid opens the current row, and
        // Teras (SALONID 2) is expected.
        QTest::keyClick(form.listGrid(), Qt::Key_Return);
        QCOMPARE(form.currentPage(), FormPage::Record);
        QCOMPARE(qobject_cast<QLineEdit*>(form.editor(QStringLiteral("ADI")))->text(),
                 QStringLiteral("Teras"));
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Çatı Terası"), false);
        click(form.button(TFStdForm::Action::Save));
        // The edit was written to SALONID 2.
        QCOMPARE(f.textOf(QStringLiteral("SELECT ADI FROM SALON WHERE SALONID = 2")),
                 QStringLiteral("Çatı Terası"));

        // Duplicate: every value but the id.
        click(form.button(TFStdForm::Action::Duplicate));
        QCOMPARE(form.currentPage(), FormPage::Record);
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("C"), false);
        click(form.button(TFStdForm::Action::Save));
        // Both the edited hall and its copy carry the name; the copy differs only in KODU C and
        // its id.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE ADI = ?"),
                         {QStringLiteral("Çatı Terası")}),
                 2);
        // The copy must get a new id past those of the four seeded halls and the added one.
        QVERIFY(f.count(QStringLiteral("SELECT MAX(SALONID) FROM SALON")) > 5);

        // Cancel leaves the database alone, after its question.
        click(form.button(TFStdForm::Action::Edit));
        // A description is typed, then Cancel asks a question that the queued "yes" answers. No
        // row may end up with ACIKLAMA set, since none had one before.
        typeInto(form.editor(QStringLiteral("ACIKLAMA")), QStringLiteral("değişmeyecek"), true);
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        click(form.button(TFStdForm::Action::Cancel));
        QCOMPARE(form.currentPage(), FormPage::List);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE ACIKLAMA IS NOT NULL")),
                 0);

        // Delete: a hall with tables is refused with the table's name; Ctrl+Delete
        // does nothing at all.
        typeInto(form.searchBox(), QStringLiteral("terasın"));
        form.listGrid()->setFocus();
        // Ctrl+Delete on the grid must leave all six rows in place.
        QTest::keyClick(form.listGrid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 6);
        // The queued "yes" answers the delete question. The delete still fails, because the GMASA
        // row T1 has SALON TT.
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        click(form.button(TFStdForm::Action::Delete));
        QCOMPARE(f.lastShown(),
                 QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                                "İlişkili tablo: GMASA"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'TT'")), 1);
        // "kış" matches only Kış Bahçesi, the added K hall; the duplicate is named Çatı Terası.
        typeInto(form.searchBox(), QStringLiteral("kış"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        click(form.button(TFStdForm::Action::Delete));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'K'")), 0);
        // Five rows remain: the four seeded halls and the duplicate.
        QCOMPARE(form.countLabel()->text(), QStringLiteral("Toplam : 5 Kayıt"));
    }

    void keysOfTheListAndRecordPages()
    {
        Fixture f;
        TFStdAdo form(f.t.sys(), f.halls());
        // The spy is attached before open, so every finished emission is counted.
        QSignalSpy finished(&form, &TFStdForm::finished);
        QVERIFY(form.open(0));
        show(&form);
        QTableView* grid = form.listGrid();
        grid->setFocus();
        // End reaches TT, the last of the four by SALONID, and Home returns to B.
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(form.model().list().text(QStringLiteral("KODU")), QStringLiteral("TT"));
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(form.model().list().text(QStringLiteral("KODU")), QStringLiteral("B"));

        // Ctrl+Insert on the record page saves and opens the next new row.
        click(form.button(TFStdForm::Action::Add));
        // Return after KODU moves focus to ADI, where Ctrl+Insert is then pressed.
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Y1"));
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Yazlık"), false);
        QTest::keyClick(form.editor(QStringLiteral("ADI")), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'Y1'")), 1);
        QCOMPARE(form.currentPage(), FormPage::Record);
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Yeni Kayıt"));
        // The new row starts empty; nothing is carried over from Y1.
        QVERIFY(qobject_cast<QLineEdit*>(form.editor(QStringLiteral("KODU")))->text().isEmpty());

        // Escape: the record page back to the list, then the list closes the form.
        QTest::keyClick(form.editor(QStringLiteral("KODU")), Qt::Key_Escape);
        // The first Escape leaves the record page without finishing the form.
        QCOMPARE(form.currentPage(), FormPage::List);
        QCOMPARE(finished.count(), 0);
        QTest::keyClick(grid, Qt::Key_Escape);
        // Escape on the list emits finished once and leaves the model closed.
        QCOMPARE(finished.count(), 1);
        QVERIFY(form.model().isClosed());
        // Five rows: the four seeded halls and Y1. The blank row left by Escape was never saved.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 5);
    }

    void historyAndExports()
    {
        Fixture f;
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        // A change through the list, then its history.
        QVERIFY(form.model().locate(QStringLiteral("B2")) >= 0);
        QVERIFY(form.model().edit());
        QVERIFY(form.model().setValue(QStringLiteral("KISI"), 8));
        QVERIFY(form.model().save());
        // The search puts the current row on B2, the row History opens for.
        typeInto(form.searchBox(), QStringLiteral("B2"));
        click(form.button(TFStdForm::Action::History));
        // The history dialog is found by its object name among the form's children.
        auto* history = form.findChild<QDialog*>(QStringLiteral("KayitGecmisi"));
        QVERIFY(history && history->isVisible());
        auto* log = history->findChild<QTableView*>();
        QCOMPARE(log->model()->rowCount(), 1);
        QCOMPARE(column(log, QStringLiteral("ISLEM")), QStringList{QStringLiteral("YENILE")});
        QCOMPARE(column(log, QStringLiteral("KAYITNO")), QStringList{QStringLiteral("3")});

        // Each export through its menu entry, the file named through the
        // session's question; the keypad column never reaches a file.
        QTemporaryDir dir;
        // Each entry is the position of an action in the export menu. The queued answer supplies
        // the file path when the export asks for a name.
        const QList<QPair<int, QString>> files = {{0, QStringLiteral("masa.xlsx")},
                                                  {1, QStringLiteral("masa.csv")},
                                                  {2, QStringLiteral("masa.html")},
                                                  {3, QStringLiteral("masa.xml")},
                                                  {4, QStringLiteral("masa.txt")}};
        for (const auto& [entry, name] : files) {
            const QString path = dir.filePath(name);
            f.t.ui().queueAnswer(path);
            form.exportMenu()->actions().at(entry)->trigger();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray bytes = file.readAll();
            // No SIFRESI value, each prefixed "gizli-", may appear in any of the five files.
            QVERIFY(!bytes.contains("gizli"));
            if (name.endsWith(QLatin1String(".xlsx"))) {
                // The xlsx file is checked by its leading signature only, not by text search, and
                // the loop moves on.
                QVERIFY(bytes.startsWith("PK\x03\x04"));
                continue;
            }
            // The other formats must hold the MASANO header and every table number as text.
            for (const char* value : {"MASANO", "T1", "B2", "I1", "T2"})
                QVERIFY2(bytes.contains(value), qPrintable(name + QLatin1Char(' ') + value));
        }
        // No file name, no file.
        f.t.ui().queueAnswer(QString());
        // With an empty name queued, exportList returns false.
        QVERIFY(!form.exportList(ListExport::Format::Csv));
    }

    void gridFormFollowsItsCatalogueRowAndKeepsEachUsersLayout()
    {
        Fixture f;
        // The user code set here becomes part of the layout path checked below.
        f.t.sys().session().userCode = QStringLiteral("ALI");
        const StdFormDefinition halls = f.halls();
        FormDesign design;
        design.formName = halls.formName;
        design.caption = halls.caption;
        design.tableName = halls.table;
        // The UPDATE below relies on a FORMLAR row for FSalon being in place after this read. The
        // read values give a limit of 3, the caption Salonlar, ACIKLAMA as the required field, and
        // GMASA as the detail, joined on its SALON to the hall's KODU.
        QVERIFY(FormSettings::read(f.db, design, 1000));
        f.db.execute(
            QStringLiteral("UPDATE FORMLAR SET MAXKAYIT = 3, LBASLIK = ?, ZORUNLUALAN = ?, "
                           "DETAYTABLO = ?, DETAYKEY = ?, MASTERKEY = ? WHERE FORMADI = ?"),
            {QStringLiteral("Salonlar"), QStringLiteral("ACIKLAMA"), QStringLiteral("GMASA"),
             QStringLiteral("SALON"), QStringLiteral("KODU"), halls.formName});
        {
            // The block ends this form's life before the next two forms open the same definition.
            TFStdDev form(f.t.sys(), halls);
            QVERIFY(form.open(0));
            show(&form);
            // The caption comes from the catalogue's LBASLIK, not from the definition's caption.
            QCOMPARE(form.windowTitle(), QStringLiteral("Salonlar"));
            QCOMPARE(form.countLabel()->text(),
                     QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

            // The detail grid follows the list's row: "T" is not "TT".
            QVERIFY(form.detailPage()->isVisible());
            // The first row is B (Bahçe), whose tables are B1 and B2.
            QCOMPARE(column(form.detailGrid(), QStringLiteral("MASANO")),
                     (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
            for (int c = 0; c < form.detailGrid()->model()->columnCount(); ++c)
                QVERIFY(form.detailGrid()->model()->headerData(c, Qt::Horizontal).toString() !=
                        QStringLiteral("SIFRESI"));
            form.listGrid()->setFocus();
            QTest::keyClick(form.listGrid(), Qt::Key_Down);
            // After Down the current hall is T. Only T2 is listed, since T1 belongs to TT and
            // codes are matched exactly, not by prefix.
            QCOMPARE(column(form.detailGrid(), QStringLiteral("MASANO")),
                     QStringList{QStringLiteral("T2")});

            // The catalogue's required field replaces the form's own.
            click(form.button(TFStdForm::Action::Add));
            typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Y"), false);
            typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Yeni"), false);
            click(form.button(TFStdForm::Action::Save));
            // KODU and ADI are filled, but the catalogue's required ACIKLAMA is empty. The warning
            // names it by column name, and no row is added.
            QCOMPARE(f.lastShown(), QStringLiteral("ACIKLAMA") + kRequired);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
            // "yes" answers Cancel's question so that the form returns to the list.
            f.t.ui().queueAnswer(QStringLiteral("yes"));
            click(form.button(TFStdForm::Action::Cancel));

            // Printing asks first.
            f.t.ui().queueAnswer(QStringLiteral("no"));
            click(form.button(TFStdForm::Action::Print));
            QCOMPARE(f.lastShown(), QStringLiteral("Yazdırılacaktır. Emin misiniz ? "));

            // A wider name column and KODU moved to the front, kept for ALI.
            QHeaderView* header = form.listGrid()->horizontalHeader();
            // Columns follow the table order SALONID, KODU, ADI, so section 2 is the captioned
            // name column.
            QCOMPARE(form.listGrid()->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Salon Adı"));
            header->resizeSection(2, 211);
            // Logical section 1, KODU, is moved to visual position 0.
            header->moveSection(1, 0);
            QVERIFY(form.saveLayout());
            QVERIFY(form.layoutPath().contains(QStringLiteral("/ALI/")));
        }
        TFStdDev again(f.t.sys(), halls);
        QVERIFY(again.open(0));
        QHeaderView* header = again.listGrid()->horizontalHeader();
        // Reopened for the same user, the form restores the saved width, and logicalIndex(0) == 1
        // means KODU is shown first.
        QCOMPARE(header->sectionSize(2), 211);
        QCOMPARE(header->logicalIndex(0), 1);
        // Another user starts from the design.
        f.t.sys().session().userCode = QStringLiteral("AYSE");
        TFStdDev other(f.t.sys(), halls);
        QVERIFY(other.open(0));
        // AYSE has no saved layout, so the first visual column is again logical column 0.
        QCOMPARE(other.listGrid()->horizontalHeader()->logicalIndex(0), 0);
    }

    void openerPicksAndShowsUnderItsTab()
    {
        Fixture f;
        FormOpener opener(f.t.sys());
        // The pick, driven inside the modal run: type, Enter.
        opener.setModalRunner([](TFStdForm& form) {
            show(&form);
            typeInto(form.searchBox(), QStringLiteral("i"));
        });
        // The factory builds a TFStdAdo with whatever parent the opener passes.
        const auto halls = [&f](QWidget* parent) -> TFStdForm* {
            return new TFStdAdo(f.t.sys(), f.halls(), parent);
        };
        QCOMPARE(opener.PickFromForm(halls), int(StdFormModel::ResultPicked));
        // "i" matches only İç Salon, SALONID 3. Bahçe has no i, and Terasın Üstü has a dotless ı.
        QCOMPARE(opener.lastPickedKey(), QStringLiteral("3"));

        // Edit mode on a filter that finds nothing: the warning, a new row
        // whose save closes the form with OK.
        opener.setModalRunner([](TFStdForm& form) {
            QCOMPARE(form.currentPage(), FormPage::Record);
            typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Z"), false);
            typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Zemin"), false);
            click(form.button(TFStdForm::Action::Save));
        });
        // No hall has KODU YOK. The opener must show the warning and start on a new record, which
        // the runner fills and saves.
        QCOMPARE(opener.OpenForm(QStringLiteral("FSalon"), halls, 1, true,
                                 {QStringLiteral("KODU = ?"), {QStringLiteral("YOK")}}),
                 int(StdFormModel::ResultOk));
        QVERIFY(f.t.ui().shownTexts().contains(
            QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!")));
        // The row saved inside the runner is in the table.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'Z'")), 1);

        // Inside the back-office window: one child window under its tab,
        // brought forward when opened again.
        BackOfficeForms none;
        // The window is built from an empty BackOfficeForms and shown before the opener that uses
        // it is made.
        BackOfficeWindow window(f.t.sys(), none);
        show(&window);
        FormOpener inWindow(f.t.sys(), &window);
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::ResultOk));
        // The second open finds the same form and brings it forward, so only one child window
        // exists.
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::ResultOk));
        QCOMPARE(window.area()->subWindowList().size(), 1);
        QVERIFY(window.formTabs());
        QCOMPARE(window.formTabs()->objectName(), QStringLiteral("PCForms"));
        QCOMPARE(window.formTabs()->tabText(0), QStringLiteral("Salon Tanımları"));
        // The open form is looked up by its form name and must be a TFStdForm.
        auto* form = qobject_cast<TFStdForm*>(window.openForm(QStringLiteral("FSalon")));
        QVERIFY(form);
        // Escape on its list closes the window and takes its tab away.
        form->listGrid()->setFocus();
        QTest::keyClick(form->listGrid(), Qt::Key_Escape);
        // QTRY_COMPARE retries until the tab count drops to 0 or the timeout passes, so removal
        // need not be immediate.
        QTRY_COMPARE(window.formTabs()->count(), 0);

        // Without the right to list, nothing opens.
        f.t.sys().options().securityActive = true;
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::NoResult));
        QCOMPARE(window.area()->subWindowList().size(), 0);
    }
};

// Creates the QApplication these widget tests need and runs every private slot of TestStdForms.
QTEST_MAIN(TestStdForms)
#include "tst_stdforms.moc"
