// kavro-test: gui
// kavro-test: db
// The template editor window: the ruler, saving, and closing with changes.
#include "support/testsystem.h"
#include "ui/printing/templateeditorwindow.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Reads the whole file as UTF-8. A file that cannot be opened yields a fixed placeholder text
// instead, so a save that never happened fails the comparison plainly and cannot be mistaken for
// an empty template.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<yok>");
}

} // namespace

class TestTemplateEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The ruler has one character per column: dots, with each tens number ending on its own
    // column. In ruler(25), "1" sits at column 10 and "2" at column 20. At 100 the two digits of
    // "10" fill columns 99 and 100, so the length is still exactly 100.
    void rulerNumbersTheTens()
    {
        QCOMPARE(ui::TemplateEditorWindow::ruler(25), QStringLiteral(".........1.........2....."));
        QCOMPARE(ui::TemplateEditorWindow::ruler(100).right(11), QStringLiteral("9........10"));
        QCOMPARE(ui::TemplateEditorWindow::ruler(100).size(), 100);
    }

    void savesAndAsksBeforeLosingChanges()
    {
        TestSystem t;
        const QString path = t.home() + QStringLiteral("/Tsr/ADISSON.Rpf");
        // The window is given a relative path with a backslash, while the check reads the file
        // through a forward-slash path under the test home; both must name the same file.
        ui::TemplateEditorWindow window(t.sys(), QStringLiteral("Tsr\\ADISSON.Rpf"));
        QVERIFY(window.loaded());
        // The text is typed into the freshly loaded editor, and after saving the file must hold
        // exactly this text.
        QTest::keyClicks(window.editor(), QStringLiteral("TOPLAM : [TOPLAM]"));
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        QCOMPARE(fileText(path), QStringLiteral("TOPLAM : [TOPLAM]"));

        // Closing with changes: "no" drops them, "yes" writes them.
        QTest::keyClicks(window.editor(), QStringLiteral(" TL"));
        t.ui().queueAnswer(QStringLiteral("no"));
        // Closing goes through reject(), and the queued "no" answers its question about unsaved
        // changes, so the file keeps the text saved before.
        window.reject();
        QCOMPARE(fileText(path), QStringLiteral("TOPLAM : [TOPLAM]"));

        // A second window reads the file again, which shows that the dropped " TL" never reached
        // it.
        ui::TemplateEditorWindow again(t.sys(), QStringLiteral("Tsr\\ADISSON.Rpf"));
        QCOMPARE(again.editor()->toPlainText(), QStringLiteral("TOPLAM : [TOPLAM]"));
        // The cursor is moved after the saved text so that the typed " TL" lands where the final
        // comparison expects it.
        again.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(again.editor(), QStringLiteral(" TL"));
        // With "yes", reject() writes the pending change before the window closes.
        t.ui().queueAnswer(QStringLiteral("yes"));
        again.reject();
        QCOMPARE(fileText(path), QStringLiteral("TOPLAM : [TOPLAM] TL"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TestTemplateEditor)
#include "tst_templateeditor.moc"
