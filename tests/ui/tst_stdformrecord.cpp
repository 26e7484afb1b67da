// kavro-test: gui
// kavro-test: db
// The record page of the standard form widgets: add and edit with required
// fields, duplicate, cancel, a refused delete, the keys, the grid form's
// catalogue row with its detail grid and per-user layouts, the help pages,
// and the opener with its pick and its window tab.
#include "stdformfixture.h"

using namespace kavro;
using namespace kavro::test;

// Drives the standard form widgets through a shared Fixture, with real keys and clicks, and checks
// the database after each step. Each slot builds its own Fixture and form, so no state carries
// from one test to the next. Inside a slot, the steps run in order on the same rows, and later
// counts depend on the earlier inserts and deletes. Questions the form asks are answered in
// advance with queueAnswer, and the last message shown is read back through lastShown. The opener
// tests replace the modal run with a lambda, so the pick and the save happen inside that call.
class TestStdFormRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addEditDuplicateAndDeleteThroughTheRecordPage()
    {
        Fixture f;
        TFStdAdo form(f.t.sys(), f.halls());
        QVERIFY(form.open(0));
        show(&form);
        // The form opens on the list page, and Save stays disabled until a record is being added
        // or edited.
        QCOMPARE(form.currentPage(), FormPage::List);
        QVERIFY(!form.button(TFStdForm::Action::Save)->isEnabled());

        // Add: the generated record page, a required field left empty.
        click(form.button(TFStdForm::Action::Add));
        QCOMPARE(form.currentPage(), FormPage::Record);
        QVERIFY(form.recordPage()->isVisible());
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Yeni Kayıt"));
        QVERIFY(form.editor(QStringLiteral("ADI")));
        // With no third argument, typeInto also presses Enter; the focus check below depends on
        // that Enter.
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("K"));
        // Enter went on to the next field.
        QCOMPARE(QApplication::focusWidget(), form.editor(QStringLiteral("ADI")));
        // The false argument leaves off the Enter, so the focus stays in KAPASITE.
        typeInto(form.editor(QStringLiteral("KAPASITE")), QStringLiteral("25"), false);
        click(form.button(TFStdForm::Action::Save));
        // ADI is still empty, so the save is refused with its label and kRequired, and no row is
        // inserted: the table still has its 4 fixture halls.
        QCOMPARE(f.lastShown(), QStringLiteral("Salon Adı") + kRequired);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Kış Bahçesi"), false);
        click(form.button(TFStdForm::Action::Save));
        // The save succeeds on the second try and the form returns to the list; SALON now holds 5
        // rows.
        QCOMPARE(form.currentPage(), FormPage::List);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = ? AND ADI = ? "
                                        "AND KAPASITE = 25"),
                         {QStringLiteral("K"), QStringLiteral("Kış Bahçesi")}),
                 1);

        // Edit through the search box and Enter on the row.
        typeInto(form.searchBox(), QStringLiteral("teras"));
        // The search box narrows the list to the row named Teras; Enter on the grid then opens
        // that row on the record page.
        form.listGrid()->setFocus();
        QTest::keyClick(form.listGrid(), Qt::Key_Return);
        QCOMPARE(form.currentPage(), FormPage::Record);
        QCOMPARE(qobject_cast<QLineEdit*>(form.editor(QStringLiteral("ADI")))->text(),
                 QStringLiteral("Teras"));
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Çatı Terası"), false);
        click(form.button(TFStdForm::Action::Save));
        // SALONID 2 is the Teras row that was just renamed, so the rename was written to that row.
        QCOMPARE(f.textOf(QStringLiteral("SELECT ADI FROM SALON WHERE SALONID = 2")),
                 QStringLiteral("Çatı Terası"));

        // Duplicate: every value but the id.
        click(form.button(TFStdForm::Action::Duplicate));
        QCOMPARE(form.currentPage(), FormPage::Record);
        // The copy is given its own code C before it is saved.
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("C"), false);
        click(form.button(TFStdForm::Action::Save));
        // The source row and its copy both carry the name, so the count is 2.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE ADI = ?"),
                         {QStringLiteral("Çatı Terası")}),
                 2);
        // The copy was given a new id rather than the source row's id; SALON now holds 6 rows.
        QVERIFY(f.count(QStringLiteral("SELECT MAX(SALONID) FROM SALON")) > 5);

        // Cancel leaves the database alone, after its question.
        click(form.button(TFStdForm::Action::Edit));
        // Passing true makes the Enter explicit, so ACIKLAMA is left holding typed but unsaved
        // text.
        typeInto(form.editor(QStringLiteral("ACIKLAMA")), QStringLiteral("değişmeyecek"), true);
        // The queued yes answers the cancel question; without it, the cancel would wait on a
        // question with no answer.
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        click(form.button(TFStdForm::Action::Cancel));
        QCOMPARE(form.currentPage(), FormPage::List);
        // No row has a description, so the cancelled edit never reached the table.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE ACIKLAMA IS NOT NULL")),
                 0);

        // Delete: a hall with tables is refused with the table's name; Ctrl+Delete
        // does nothing at all.
        typeInto(form.searchBox(), QStringLiteral("terasın"));
        form.listGrid()->setFocus();
        // Ctrl+Delete on the grid is not treated as a delete, and no question is asked, so the
        // count stays at 6.
        QTest::keyClick(form.listGrid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 6);
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        click(form.button(TFStdForm::Action::Delete));
        // The selected hall, TT, has rows in GMASA, so the delete is refused even after the yes,
        // and the message names GMASA.
        QCOMPARE(f.lastShown(),
                 QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                                "İlişkili tablo: GMASA"));
        // The refused hall is still there.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'TT'")), 1);
        typeInto(form.searchBox(), QStringLiteral("kış"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // Hall K has no tables, so the confirmed delete removes it.
        click(form.button(TFStdForm::Action::Delete));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'K'")), 0);
        // The count label follows the delete: 6 rows less K gives 5.
        QCOMPARE(form.countLabel()->text(), QStringLiteral("Toplam : 5 Kayıt"));
    }

    void formWithoutRecordPageEditsInTheList()
    {
        Fixture f;
        // TFStdDao has no record controls, so Add puts a blank row into the list grid.
        TFStdDao form(f.t.sys(), f.tables());
        QVERIFY(form.open(0));
        show(&form);
        click(form.button(TFStdForm::Action::Add));
        // No record controls: the new row is typed into the grid itself.
        QVERIFY(form.listPage()->isVisible());
        QTableView* grid = form.listGrid();
        // The 5 GMASA rows plus the new blank row give 6, and the new row is at index 5.
        QCOMPARE(grid->model()->rowCount(), 6);
        QAbstractItemModel* m = grid->model();
        // Looks up a column by its header text and returns that column's cell in row 5; an unknown
        // header gives an invalid index, which the QVERIFY2 below reports by name.
        const auto cell = [&](const QString& field) {
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->headerData(c, Qt::Horizontal).toString() == field)
                    return m->index(5, c);
            }
            return QModelIndex();
        };
        for (const auto& [field, value] :
             {std::pair{"MASANO", "Y9"}, std::pair{"Salon", "I"}, std::pair{"KISI", "8"}}) {
            const QModelIndex index = cell(QString::fromLatin1(field));
            QVERIFY2(index.isValid(), field);
            grid->setCurrentIndex(index);
            // Opening the cell editor must move the focus to a separate editor widget; typeInto
            // then types into it and presses Enter to commit the value.
            grid->edit(index);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != grid);
            typeInto(editor, QString::fromLatin1(value));
        }
        click(form.button(TFStdForm::Action::Save));
        // The three typed cells come back as a single GMASA row, with KISI stored as the number 8.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM GMASA WHERE MASANO = 'Y9' AND "
                                        "SALON = 'I' AND KISI = 8")),
                 1);
        // Unlike the record page, adding a row in the grid leaves no message in the status bar.
        QCOMPARE(form.statusBar()->currentMessage(), QString());
    }

    void keysOfTheListAndRecordPages()
    {
        Fixture f;
        TFStdAdo form(f.t.sys(), f.halls());
        QSignalSpy finished(&form, &TFStdForm::finished);
        QVERIFY(form.open(0));
        show(&form);
        QTableView* grid = form.listGrid();
        grid->setFocus();
        // End and Home move the model's current row to the last and first hall, which are TT and B
        // in the list's order.
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(form.model().list().text(QStringLiteral("KODU")), QStringLiteral("TT"));
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(form.model().list().text(QStringLiteral("KODU")), QStringLiteral("B"));

        // Ctrl+Insert on the record page saves and opens the next new row.
        click(form.button(TFStdForm::Action::Add));
        typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Y1"));
        typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Yazlık"), false);
        // Ctrl+Insert saves Y1 and, in the same step, opens an empty new record.
        QTest::keyClick(form.editor(QStringLiteral("ADI")), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'Y1'")), 1);
        QCOMPARE(form.currentPage(), FormPage::Record);
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Yeni Kayıt"));
        QVERIFY(qobject_cast<QLineEdit*>(form.editor(QStringLiteral("KODU")))->text().isEmpty());

        // Escape: the record page back to the list, then the list closes the form.
        QTest::keyClick(form.editor(QStringLiteral("KODU")), Qt::Key_Escape);
        QCOMPARE(form.currentPage(), FormPage::List);
        QCOMPARE(finished.count(), 0);
        // Escape on the list closes the form: finished is emitted exactly once, and the model is
        // closed.
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QVERIFY(form.model().isClosed());
        // The 4 fixture halls plus Y1 make 5; the blank record opened by Ctrl+Insert was never
        // saved.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 5);
    }

    void gridFormFollowsItsCatalogueRowAndKeepsEachUsersLayout()
    {
        Fixture f;
        // The layout file is kept per user, so the user code chosen here decides its path.
        f.t.sys().session().userCode = QStringLiteral("ALI");
        const StdFormDefinition halls = f.halls();
        FormDesign design;
        design.formName = halls.formName;
        design.caption = halls.caption;
        design.tableName = halls.table;
        // The form's design is read from the database before the UPDATE below sets the catalogue
        // values for the row with this form's name.
        QVERIFY(FormSettings::read(f.db, design, 1000));
        // The catalogue row sets a limit of 3 rows, the list caption, the required field, and the
        // detail table GMASA, linked from its SALON to the list's KODU.
        f.db.execute(
            QStringLiteral("UPDATE FORMLAR SET MAXKAYIT = 3, LBASLIK = ?, ZORUNLUALAN = ?, "
                           "DETAYTABLO = ?, DETAYKEY = ?, MASTERKEY = ? WHERE FORMADI = ?"),
            {QStringLiteral("Salonlar"), QStringLiteral("ACIKLAMA"), QStringLiteral("GMASA"),
             QStringLiteral("SALON"), QStringLiteral("KODU"), halls.formName});
        {
            TFStdDev form(f.t.sys(), halls);
            QVERIFY(form.open(0));
            show(&form);
            // The window title comes from LBASLIK, not from the definition's caption.
            QCOMPARE(form.windowTitle(), QStringLiteral("Salonlar"));
            // With MAXKAYIT at 3, the label says that only the first rows are listed.
            QCOMPARE(form.countLabel()->text(),
                     QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

            // The detail grid follows the list's row: "T" is not "TT".
            QVERIFY(form.detailPage()->isVisible());
            // The detail rows are those whose SALON equals the current list row's KODU exactly; a
            // prefix does not match.
            QCOMPARE(column(form.detailGrid(), QStringLiteral("MASANO")),
                     (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
            // SIFRESI must not appear among the detail grid's columns.
            for (int c = 0; c < form.detailGrid()->model()->columnCount(); ++c)
                QVERIFY(form.detailGrid()->model()->headerData(c, Qt::Horizontal).toString() !=
                        QStringLiteral("SIFRESI"));
            form.listGrid()->setFocus();
            // Down moves the list to the next hall, and the detail grid reloads for it.
            QTest::keyClick(form.listGrid(), Qt::Key_Down);
            QCOMPARE(column(form.detailGrid(), QStringLiteral("MASANO")),
                     QStringList{QStringLiteral("T2")});

            // The catalogue's required field replaces the form's own.
            click(form.button(TFStdForm::Action::Add));
            typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Y"), false);
            typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Yeni"), false);
            click(form.button(TFStdForm::Action::Save));
            // ACIKLAMA is now the required field, so a record with both code and name still fails,
            // and the count stays at 4.
            QCOMPARE(f.lastShown(), QStringLiteral("ACIKLAMA") + kRequired);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON")), 4);
            // This yes answers the question asked by Cancel.
            f.t.ui().queueAnswer(QStringLiteral("yes"));
            click(form.button(TFStdForm::Action::Cancel));

            // Printing asks first.
            f.t.ui().queueAnswer(QStringLiteral("no"));
            click(form.button(TFStdForm::Action::Print));
            QCOMPARE(f.lastShown(), QStringLiteral("Yazdırılacaktır. Emin misiniz ? "));

            // A wider name column and KODU moved to the front, kept for ALI.
            QHeaderView* header = form.listGrid()->horizontalHeader();
            QCOMPARE(form.listGrid()->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Salon Adı"));
            // Section 2 is widened to 211 pixels and section 1 is moved to the front; the reopened
            // form below checks both values.
            header->resizeSection(2, 211);
            header->moveSection(1, 0);
            // Saving the layout may need the system password.
            f.t.sys().config().WriteConfig(QStringLiteral("Genel"),
                                           QStringLiteral("Form Tasarımını Kaydet Şifreli"),
                                           QStringLiteral("1"));
            QVERIFY(f.t.sys().passwords().setPassword(OperationPasswords::systemPasswordKey(),
                                                      QStringLiteral("4242")));
            // The wrong password 1111 writes no file; the second try with 4242 writes it under the
            // ALI folder.
            f.t.ui().queueAnswer(QStringLiteral("1111"));
            // The first action of the header menu saves the layout.
            form.headerMenu()->actions().first()->trigger();
            QVERIFY(!QFile::exists(form.layoutPath()));
            f.t.ui().queueAnswer(QStringLiteral("4242"));
            form.headerMenu()->actions().first()->trigger();
            QVERIFY(QFile::exists(form.layoutPath()));
            QVERIFY(form.layoutPath().contains(QStringLiteral("/ALI/")));
        }
        // The first form was destroyed at the end of the block, so this new instance loads ALI's
        // layout from the file.
        TFStdDev again(f.t.sys(), halls);
        QVERIFY(again.open(0));
        QHeaderView* header = again.listGrid()->horizontalHeader();
        QCOMPARE(header->sectionSize(2), 211);
        // Visual position 0 now shows logical column 1, which is KODU moved to the front.
        QCOMPARE(header->logicalIndex(0), 1);
        // Another user starts from the design.
        f.t.sys().session().userCode = QStringLiteral("AYSE");
        TFStdDev other(f.t.sys(), halls);
        QVERIFY(other.open(0));
        // AYSE has no saved layout, so the columns keep their design order.
        QCOMPARE(other.listGrid()->horizontalHeader()->logicalIndex(0), 0);
    }

    void manualPagesKeepAPicture()
    {
        Fixture f;
        TFManual form(f.t.sys());
        QVERIFY(form.open(0));
        show(&form);
        click(form.button(TFStdForm::Action::Add));
        typeInto(form.editor(QStringLiteral("KONUNO")), QStringLiteral("01.02"));
        typeInto(form.editor(QStringLiteral("KONU")), QStringLiteral("Masa Açmak"));
        typeInto(form.editor(QStringLiteral("SAYFANO")), QStringLiteral("3"), false);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The picture goes through the clipboard: the paste button reads this 8x6 image from it.
        QGuiApplication::clipboard()->setImage(image);
        QTest::mouseClick(form.pasteButton(), Qt::LeftButton);
        QVERIFY(!form.picture()->pixmap().isNull());
        click(form.button(TFStdForm::Action::Save));
        const QString picture = QStringLiteral("SELECT RESIM FROM MANUAL WHERE KONU = ?");
        QImage stored;
        // RESIM holds encoded image bytes; decoding them must give back the same 8x6 size.
        QVERIFY(stored.loadFromData(
            f.db.scalar(picture, {QStringLiteral("Masa Açmak")}).toByteArray()));
        QCOMPARE(stored.size(), QSize(8, 6));
        // count returns the first value of the query, so this checks the stored page number 3.
        QCOMPARE(f.count(QStringLiteral("SELECT SAYFANO FROM MANUAL")), 3);

        // Delete on the picture clears it.
        click(form.button(TFStdForm::Action::Edit));
        form.picture()->setFocus();
        // The Delete key clears the picture only while the picture widget has the focus.
        QTest::keyClick(form.picture(), Qt::Key_Delete);
        QVERIFY(form.picture()->pixmap().isNull());
        click(form.button(TFStdForm::Action::Save));
        // After the save, the cleared picture is stored as empty bytes.
        QVERIFY(f.db.scalar(picture, {QStringLiteral("Masa Açmak")}).toByteArray().isEmpty());
    }

    void openerPicksAndShowsUnderItsTab()
    {
        Fixture f;
        FormOpener opener(f.t.sys());
        // The pick, driven inside the modal run: type, Enter.
        opener.setModalRunner([](TFStdForm& form) {
            show(&form);
            // Searching for i and pressing Enter picks the single row found, and its key, 3,
            // becomes lastPickedKey.
            typeInto(form.searchBox(), QStringLiteral("i"));
        });
        // Each call builds a new hall form under the given parent, so both openers can make their
        // own.
        const auto halls = [&f](QWidget* parent) -> TFStdForm* {
            return new TFStdAdo(f.t.sys(), f.halls(), parent);
        };
        QCOMPARE(opener.PickFromForm(halls), int(StdFormModel::ResultPicked));
        QCOMPARE(opener.lastPickedKey(), QStringLiteral("3"));

        // Edit mode on a filter that finds nothing: the warning, a new row
        // whose save closes the form with OK.
        opener.setModalRunner([](TFStdForm& form) {
            QCOMPARE(form.currentPage(), FormPage::Record);
            typeInto(form.editor(QStringLiteral("KODU")), QStringLiteral("Z"), false);
            typeInto(form.editor(QStringLiteral("ADI")), QStringLiteral("Zemin"), false);
            click(form.button(TFStdForm::Action::Save));
        });
        // The filter's placeholder is bound to YOK, and no hall has that code.
        QCOMPARE(opener.OpenForm(QStringLiteral("FSalon"), halls, 1, true,
                                 {QStringLiteral("KODU = ?"), {QStringLiteral("YOK")}}),
                 int(StdFormModel::ResultOk));
        QVERIFY(f.t.ui().shownTexts().contains(
            QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!")));
        // Saving the new row closed the form with ResultOk and inserted hall Z.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SALON WHERE KODU = 'Z'")), 1);

        // Inside the back-office window: one child window under its tab,
        // brought forward when opened again.
        BackOfficeForms none;
        BackOfficeWindow window(f.t.sys(), none);
        show(&window);
        // An opener given the window opens its forms as child windows inside that window.
        FormOpener inWindow(f.t.sys(), &window);
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::ResultOk));
        // Opening FSalon a second time brings the existing child window forward instead of making
        // another, so only one stays in the area.
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::ResultOk));
        QCOMPARE(window.area()->subWindowList().size(), 1);
        QVERIFY(window.formTabs());
        QCOMPARE(window.formTabs()->objectName(), QStringLiteral("PCForms"));
        QCOMPARE(window.formTabs()->tabText(0), QStringLiteral("Salon Tanımları"));
        auto* form = qobject_cast<TFStdForm*>(window.openForm(QStringLiteral("FSalon")));
        QVERIFY(form);
        // Escape on its list closes the window and takes its tab away.
        form->listGrid()->setFocus();
        QTest::keyClick(form->listGrid(), Qt::Key_Escape);
        // Closing the child window removes its tab; the tab count is polled until it reaches zero,
        // not checked once.
        QTRY_COMPARE(window.formTabs()->count(), 0);

        // Without the right to list, nothing opens.
        f.t.sys().options().securityActive = true;
        QCOMPARE(inWindow.OpenForm(QStringLiteral("FSalon"), halls), int(StdFormModel::NoResult));
        // No child window is left: the earlier one closed, and none was opened now.
        QCOMPARE(window.area()->subWindowList().size(), 0);
    }
};

// Builds the test application and runs each private slot in turn; the moc include supplies the
// meta-object code for Q_OBJECT.
QTEST_MAIN(TestStdFormRecord)
#include "tst_stdformrecord.moc"
