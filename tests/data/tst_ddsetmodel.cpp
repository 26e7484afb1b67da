// kavro-test: db
// The item model over a dataset, as a grid uses it: cells edited through the
// dataset (so the change log and refused kinds apply), rows added and
// removed, bad input refused with a message, and the model kept consistent
// throughout (QAbstractItemModelTester watches every signal).
#include "data/ddset.h"
#include "data/ddsetmodel.h"
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "support/testsystem.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

// Each slot builds its own TestSystem and MASA table, so no rows, log entries or user code carry
// from one slot to the other.
class TestDDSetModel : public QObject
{
    Q_OBJECT

private:
    // The tests depend on the three rows M1, M2 and M3, each with KISI 4 and SIFRESI 'gizli', and
    // on MASAID numbering them in insert order. For example, row 1 of the grid is M2.
    static void makeTable(TNorvaneDB& db)
    {
        SchemaBuilder(db).EnsureTable(
            {QStringLiteral("MASA"),
             {col::identity(QStringLiteral("MASAID")),
              col::notNull(col::text(QStringLiteral("ADI"), 20)),
              col::integer(QStringLiteral("KISI")), col::text(QStringLiteral("SIFRESI"), 50)},
             {},
             {}});
        // Only the name is bound as a parameter. KISI and SIFRESI are literals in the statement.
        for (const char* name : {"M1", "M2", "M3"})
            db.execute(QStringLiteral("INSERT INTO MASA (ADI,KISI,SIFRESI) VALUES (?,4,'gizli')"),
                       {QString::fromLatin1(name)});
    }
    // Counts LOG rows other than those with ISLEM 'SETPROGDATE', so the number moves only with
    // data changes. The table name goes through the dialect's id() so it is quoted the way the
    // engine needs.
    static int logRows(TNorvaneDB& db)
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ISLEM <> 'SETPROGDATE'")
                        .arg(db.dialect().id(QStringLiteral("LOG"))))
            .toInt();
    }

private Q_SLOTS:
    void gridEditsGoThroughTheDataset()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        makeTable(db);
        db.eUserCode = QStringLiteral("ADMIN");
        TDDSet ds(t.sys());
        ds.eTableName = QStringLiteral("MASA");
        // Ordering by the identity keeps grid rows in insert order, which the row indices below
        // rely on.
        ds.eOrder = QStringLiteral("MASAID");
        ds.setDisplayLabel(QStringLiteral("ADI"), QStringLiteral("Masa Adı"));
        DDSetModel model(ds);
        // The tester is attached before Open, so the signals the model sends when the dataset
        // opens are checked as well.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds.Open();

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 4);
        const int name = ds.fieldIndex(QStringLiteral("ADI"));
        const int seats = ds.fieldIndex(QStringLiteral("KISI"));
        const int secret = ds.fieldIndex(QStringLiteral("SIFRESI"));
        // The secret column shows a mask in the display role and an empty string in the edit role,
        // so the stored value reaches the grid in neither role.
        QCOMPARE(model.data(model.index(0, secret)).toString(), QStringLiteral("****"));
        QCOMPARE(model.data(model.index(0, secret), Qt::EditRole).toString(), QString());
        QCOMPARE(model.headerData(name, Qt::Horizontal).toString(), QStringLiteral("Masa Adı"));
        QCOMPARE(model.data(model.index(1, name)).toString(), QStringLiteral("M2"));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable)); // the identity
        QVERIFY(model.flags(model.index(0, name)) & Qt::ItemIsEditable);

        // A cell is posted at once and logged like any change.
        QVERIFY(model.setData(model.index(1, name), QStringLiteral("Bahçe 2")));
        // Browse state right after setData shows that the edit was posted, not left pending in
        // edit state.
        QCOMPARE(ds.state(), TDDSet::dsBrowse);
        QCOMPARE(db.scalar(QStringLiteral("SELECT ADI FROM MASA WHERE ADI LIKE 'Bah%'")).toString(),
                 QStringLiteral("Bahçe 2"));
        QCOMPARE(logRows(db), 1);

        // Bad input is refused with its reason; the row keeps its value.
        QSignalSpy errors(&model, &DDSetModel::errorOccurred);
        // "dört" is not an integer for KISI. The edit is refused and reported once through
        // errorOccurred, the dataset returns to browse, and the cell still reads 4.
        QVERIFY(!model.setData(model.index(0, seats), QStringLiteral("dört")));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(ds.state(), TDDSet::dsBrowse);
        QCOMPARE(model.data(model.index(0, seats)).toString(), QStringLiteral("4"));

        // A new row collects its cells and is posted when submitted.
        QVERIFY(model.insertRows(model.rowCount(), 1));
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(model.setData(model.index(3, name), QStringLiteral("Teras")));
        QVERIFY(model.setData(model.index(3, seats), 6));
        // The new row's cells are held until submit, so the table still has three rows here.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASA")).toInt(), 3);
        QVERIFY(model.submit());
        QCOMPARE(db.scalar(QStringLiteral("SELECT KISI FROM MASA WHERE ADI = 'Teras'")).toInt(), 6);
        // After the post, column 0 reads back the identity that the database assigned.
        QVERIFY(model.data(model.index(3, 0)).toLongLong() > 0);

        // A new row abandoned in the grid disappears again.
        QVERIFY(model.insertRows(0, 1));
        QCOMPARE(model.rowCount(), 5);
        // revert drops the unsubmitted row inserted at position 0, taking the count from 5 back to
        // 4.
        model.revert();
        QCOMPARE(model.rowCount(), 4);

        QVERIFY(model.removeRows(0, 2));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASA")).toInt(), 2);
        // Four logged changes: 1 edit, 1 insert and 2 deletes.
        QCOMPARE(logRows(db), 4);
    }

    void refusedKindsAreRefusedByTheGrid()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        makeTable(db);
        TDDSet ds(t.sys());
        ds.eTableName = QStringLiteral("MASA");
        // Only inserts are allowed. Existing cells become read-only, and removal is refused.
        ds.eAllowedUpdateKinds = ukInsert;
        DDSetModel model(ds);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds.Open();
        const int name = ds.fieldIndex(QStringLiteral("ADI"));
        QVERIFY(!(model.flags(model.index(0, name)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, name), QStringLiteral("X")));
        QVERIFY(!model.removeRows(0, 1));
        QCOMPARE(model.rowCount(), 3);
        // An inserted row is still allowed, and its cells are editable even though existing rows
        // are not.
        QVERIFY(model.insertRows(3, 1));
        QVERIFY(model.flags(model.index(3, name)) & Qt::ItemIsEditable);
        model.revert();
        QCOMPARE(model.rowCount(), 3);
        // The refused setData never reached the table.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASA WHERE ADI = 'X'")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDDSetModel)
#include "tst_ddsetmodel.moc"
