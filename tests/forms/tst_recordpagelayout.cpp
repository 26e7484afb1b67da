// The record page built from a form's fields: where each label and editor
// goes, groups, skipped fields, and when no page is built at all.
#include "forms/recordpagelayout.h"

#include <QTest>

using namespace kavro;
using Field = RecordPageLayout::Field;
using Editor = RecordPageLayout::Editor;

namespace {

QList<Field> fields(int n)
{
    QList<Field> out;
    for (int i = 1; i <= n; ++i)
        out << Field{QStringLiteral("F%1").arg(i), QStringLiteral("Alan %1").arg(i)};
    return out;
}

} // namespace

class TestRecordPageLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenFieldsMakeFiveRowsOfTwo()
    {
        const RecordPageLayout::Result r = RecordPageLayout::build(fields(10));
        QVERIFY(r.built);
        QCOMPARE(r.fields.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const RecordPageLayout::Placed& p = r.fields[i];
            const int row = i / 2;
            QCOMPARE(p.editor.top(), 138 + 25 * row);
            QCOMPARE(p.label.top(), 138 + 25 * row + 3);
            QCOMPARE(p.label.left(), i % 2 ? 385 : 15);
            QCOMPARE(p.editor.left(), i % 2 ? 495 : 125);
            QCOMPARE(p.editor.width(), 250);
        }
        QCOMPARE(r.fields[0].caption, QStringLiteral("Alan 1 "));
    }

    void groupsSkippedFieldsAndEditors()
    {
        QList<Field> f = fields(7);
        f[1].tag = 99;               // not on the page: six fields are placed
        f[2].tag = 98;               // a new group after a full half row
        f[3].editor = Editor::Check; // shares the row with the group's first
        f[5].tag = 98;               // a new group at the start of a row
        f[6].editor = Editor::Lookup;
        const RecordPageLayout::Result r = RecordPageLayout::build(f);
        QCOMPARE(r.fields.size(), 6);
        const int top = 163; // (400 - 6 × 12.5) / 2 rounded
        QCOMPARE(r.fields[0].editor.top(), top);
        QCOMPARE(r.fields[1].name, QStringLiteral("F3"));
        QCOMPARE(r.fields[1].editor.topLeft(), QPoint(125, top + 35));
        QCOMPARE(r.fields[2].editor, QRect(495, top + 35 + 3, 100, 17)); // check box
        QCOMPARE(r.fields[3].editor.topLeft(), QPoint(125, top + 60));
        QCOMPARE(r.fields[4].editor.topLeft(), QPoint(125, top + 60 + 25 + 10)); // F6
        QCOMPARE(r.fields[5].kind, Editor::Lookup);
        QCOMPARE(r.fields[5].editor.left(), 495);

        // Many fields never start above 15.
        QCOMPARE(RecordPageLayout::build(fields(40)).fields[0].editor.top(), 15);
    }

    void noPageWhenTheFormHasOneOrTheListSuffices()
    {
        const RecordPageLayout::Result own =
            RecordPageLayout::build(fields(10), {QStringLiteral("RDBD"), QStringLiteral("EKodu")});
        QVERIFY(!own.built);
        QVERIFY(!own.removePage);
        QVERIFY(
            RecordPageLayout::build(fields(10), {QStringLiteral("SCB"), QStringLiteral("LOrnek")})
                .built);
        const RecordPageLayout::Result few = RecordPageLayout::build(fields(4));
        QVERIFY(!few.built);
        QVERIFY(few.removePage);
    }
};

QTEST_GUILESS_MAIN(TestRecordPageLayout)
#include "tst_recordpagelayout.moc"
