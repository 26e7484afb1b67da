// kavro-test: gui
// kavro-test: db
// The configuration editor: which rows each of its two entries shows, values
// edited in the grid reaching the table and the readers, password hashes
// masked and locked.
#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/operationpasswords.h"
#include "support/testsystem.h"
#include "ui/common/tfconfig.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// The (section, key) pairs a model shows, in its order.
QStringList shownKeys(QAbstractItemModel* rows)
{
    // Columns are found by header name, not position; if either header is missing its index stays
    // -1, every cell read is invalid, and each entry becomes just "/".
    int section = -1, key = -1;
    for (int c = 0; c < rows->columnCount(); ++c) {
        const QString name = rows->headerData(c, Qt::Horizontal).toString();
        if (name == u"SECTIONSTR")
            section = c;
        else if (name == u"KEYNAME")
            key = c;
    }
    QStringList out;
    // Each row becomes "section/key", for example "Adisyon/Max Birim Fiyat", in the model's
    // current row order.
    for (int r = 0; r < rows->rowCount(); ++r)
        out << rows->index(r, section).data().toString() + QLatin1Char('/') +
                   rows->index(r, key).data().toString();
    return out;
}

// Finds a cell by its row's "section/key" and its column header; an absent row gives indexOf -1
// and so an invalid index, and an absent column returns an empty index.
QModelIndex cell(QAbstractItemModel* rows, const QString& sectionAndKey, const QString& column)
{
    const QStringList keys = shownKeys(rows);
    // If the same pair is shown twice, the first occurrence is used.
    const int r = int(keys.indexOf(sectionAndKey));
    for (int c = 0; c < rows->columnCount(); ++c) {
        if (rows->headerData(c, Qt::Horizontal).toString() == column)
            return rows->index(r, c);
    }
    return {};
}

} // namespace

// Each slot builds a TestSystem of its own and writes the rows it checks.
class TestTFConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesShowTheirRows()
    {
        TestSystem t;
        ConfigStore& config = t.sys().config();
        // These writes give one shared section and two computer sections; the programme scope must
        // show KASA2 too, while the computer scope shows only KASA1.
        config.WriteConfig(QStringLiteral("Adisyon"), QStringLiteral("Max Birim Fiyat"),
                           QStringLiteral("1000"));
        config.WriteConfig(QStringLiteral("KASA1"), QStringLiteral("POS un Otomatik Acilan"),
                           QStringLiteral("01"));
        config.WriteConfig(QStringLiteral("KASA2"), QStringLiteral("POS un Otomatik Acilan"),
                           QStringLiteral("02"));
        // This raw insert is under the programme name 'Otel', so the programme scope must leave it
        // out even though its section is also Adisyon.
        t.sys().DB().execute(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,"
                                            "VALUESTR) VALUES ('Otel','Adisyon','Baska','1')"));

        TFConfig all(t.sys(), ConfigEditorRows::Scope::Programme);
        const QStringList keys = shownKeys(all.rows());
        QVERIFY(keys.contains(QStringLiteral("Adisyon/Max Birim Fiyat")));
        QVERIFY(keys.contains(QStringLiteral("KASA2/POS un Otomatik Acilan")));
        QVERIFY(!keys.contains(QStringLiteral("Adisyon/Baska"))); // another programme's

        // This computer (KASA1) only.
        TFConfig mine(t.sys(), ConfigEditorRows::Scope::Computer);
        const QStringList own = shownKeys(mine.rows());
        QVERIFY(own.contains(QStringLiteral("KASA1/POS un Otomatik Acilan")));
        // Every shown row, not only the expected one, must start with KASA1; a failing row is
        // printed.
        for (const QString& k : own)
            QVERIFY2(k.startsWith(QStringLiteral("KASA1")), qPrintable(k));

        // The search narrows the grid.
        all.filterField()->setText(QStringLiteral("max birim"));
        // Lower-case "max birim" still finds "Max Birim Fiyat", so the search ignores case, and
        // the other rows written above drop out.
        QCOMPARE(shownKeys(all.rows()), QStringList{QStringLiteral("Adisyon/Max Birim Fiyat")});
    }

    void editedValuesReachTheReaders()
    {
        TestSystem t;
        ConfigStore& config = t.sys().config();
        // Reading before the edit caches the value, so the final read proves the edit also reached
        // the cached readers and not only the table.
        QCOMPARE(config.ReadConfig(QStringLiteral("Adisyon"), QStringLiteral("Max Birim Fiyat"),
                                   QStringLiteral("1000")),
                 QStringLiteral("1000")); // now cached
        {
            // The editor lives in an inner scope, so the checks below run after it is destroyed.
            TFConfig editor(t.sys(), ConfigEditorRows::Scope::Programme);
            const QModelIndex value = cell(editor.rows(), QStringLiteral("Adisyon/Max Birim Fiyat"),
                                           QStringLiteral("VALUESTR"));
            QVERIFY(value.flags() & Qt::ItemIsEditable);
            QVERIFY(editor.rows()->setData(value, QStringLiteral("2500"), Qt::EditRole));
        }
        // The table is queried directly, by key name only.
        QCOMPARE(t.sys()
                     .DB()
                     .scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE KEYNAME=?"),
                             {QStringLiteral("Max Birim Fiyat")})
                     .toString(),
                 QStringLiteral("2500"));
        QCOMPARE(config.ReadConfig(QStringLiteral("Adisyon"), QStringLiteral("Max Birim Fiyat"),
                                   QStringLiteral("1000")),
                 QStringLiteral("2500"));
    }

    void passwordHashesAreMaskedAndLocked()
    {
        TestSystem t;
        // The stored password gives the Sistem section a row named by the system password key.
        QVERIFY(t.sys().passwords().setPassword(OperationPasswords::systemPasswordKey(),
                                                QStringLiteral("gizli-1")));
        TFConfig editor(t.sys(), ConfigEditorRows::Scope::Programme);
        const QString row = QStringLiteral("Sistem/") + OperationPasswords::systemPasswordKey();
        const QModelIndex value = cell(editor.rows(), row, QStringLiteral("VALUESTR"));
        QVERIFY(value.isValid());
        QCOMPARE(value.data().toString(), QStringLiteral("***"));
        QVERIFY(!(value.flags() & Qt::ItemIsEditable));
        // A refused edit must leave the stored value, so the password still counts as set
        // afterwards.
        QVERIFY(!editor.rows()->setData(value, QString(), Qt::EditRole));
        QVERIFY(t.sys().passwords().systemPasswordSet());
    }
};

// QTEST_MAIN supplies main(), creating the application and running each private slot in turn.
QTEST_MAIN(TestTFConfig)
#include "tst_tfconfig.moc"
