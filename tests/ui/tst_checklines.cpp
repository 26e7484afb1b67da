// kavro-test: gui
// The line grid of the check page follows the check a touch at a time: a
// changed, added or removed line is announced as such (the grid measures and
// paints that row alone), anything else starts the grid afresh, and either
// way the rows show exactly the check's lines.
#include "bill/checkline.h"
#include "ui/terminal/checklinesmodel.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavro;

namespace {

// "counter:quantity" for each line.
QList<CheckLine> linesOf(const QString& spec)
{
    // Each space-separated item is split at its colon into counter and quantity. With the unit
    // price fixed at 10, a "2:3" line has amount 30.
    QList<CheckLine> lines;
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        CheckLine l;
        l.counter = item.section(QLatin1Char(':'), 0, 0).toLongLong();
        l.quantity = Decimal::fromInt(item.section(QLatin1Char(':'), 1, 1).toLongLong());
        l.unitPrice = Decimal::fromInt(10);
        // The name follows the counter, so lines with different counters show as different
        // products.
        l.productName = QStringLiteral("Ürün %1").arg(l.counter);
        lines << l;
    }
    return lines;
}

// One "product|quantity|amount" string per row, so two models can be compared as lists.
QStringList shown(const CheckLinesModel& model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << model.index(r, CheckLinesModel::Product).data().toString() + u'|' +
                    model.index(r, CheckLinesModel::Quantity).data().toString() + u'|' +
                    model.index(r, CheckLinesModel::Amount).data().toString();
    return rows;
}

} // namespace

class TestCheckLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only "another check" and "two lines go" expect a reset. Changes, additions, merges, a single
    // removal and a release to empty are announced row by row.
    void gridFollowsTheLines_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("afresh");
        QTest::newRow("a quantity grows") << "1:1 2:1"
                                          << "1:1 2:2" << false;
        QTest::newRow("a line is added") << "1:1 2:1"
                                         << "1:1 2:1 3:1" << false;
        QTest::newRow("a line changes, one is added") << "1:1"
                                                      << "1:2 5:1" << false;
        QTest::newRow("a line goes from the middle") << "1:1 2:1 3:4"
                                                     << "1:1 3:4" << false;
        QTest::newRow("the last line goes") << "1:1 2:1"
                                            << "1:1" << false;
        QTest::newRow("nothing changes") << "1:1 2:3"
                                         << "1:1 2:3" << false;
        // The trailing space yields an empty item, which SkipEmptyParts drops.
        QTest::newRow("merged lines") << "1:1 2:1 3:1"
                                      << "1:2 3:1 " << false;
        QTest::newRow("another check") << "1:1 2:1"
                                       << "7:1 8:2 9:1" << true;
        QTest::newRow("two lines go") << "1:1 2:1 3:1 4:1"
                                      << "1:1 4:1" << true;
        // An empty spec gives no lines at all.
        QTest::newRow("the check is released") << "1:1 2:1"
                                               << "" << false;
    }

    void gridFollowsTheLines()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, afresh);
        CheckLinesModel model;
        model.setLines(linesOf(before), 2);
        // The spy is created after the first setLines, so it counts only the reset caused by the
        // second call.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setLines(linesOf(after), 2);
        // A model filled only from `after` gives the rows the updated model must match.
        CheckLinesModel fresh;
        fresh.setLines(linesOf(after), 2);
        QCOMPARE(shown(model), shown(fresh));
        QCOMPARE(resets.size(), afresh ? 1 : 0);
    }
};

QTEST_MAIN(TestCheckLines)
#include "tst_checklines.moc"
