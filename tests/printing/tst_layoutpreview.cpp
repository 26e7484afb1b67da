// kavro-test: gui
// The preview window of designed layouts and printing from it: every page
// reaches the printer in its own size.
#include "printing/designedreports.h"
#include "printing/layoutrenderer.h"
#include "ui/printing/layoutpreview.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavro;

namespace {

// Builds a one-band layout whose data band repeats for each of eight rows, under the title
// "Deneme.FR3". With a 10-high band on a 60-high page, printsEveryPage expects the renderer to
// need two pages for the rows.
PageModel twoPages()
{
    const LayoutDocument doc = LayoutDocument::parse(
        "<kavro-layout><page width=\"100\" height=\"60\" margin=\"5\"/>"
        "<band type=\"data\" dataset=\"frDB\" height=\"10\">"
        "<text x=\"0\" y=\"0\" w=\"90\" h=\"10\">[ADI]</text></band></kavro-layout>");
    LayoutInput in;
    QList<QVariantList> rows;
    for (int i = 0; i < 8; ++i)
        rows << QVariantList{QStringLiteral("Satır %1").arg(i)};
    in.datasets << LayoutDataSet{{QStringLiteral("frDB")},
                                 SqlResult({QStringLiteral("ADI")}, rows)};
    PageModel model = LayoutRenderer::render(doc, in);
    // previewOpensAndCloses finds the preview window by this title.
    model.title = QStringLiteral("Deneme.FR3");
    return model;
}

} // namespace

class TestLayoutPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Paints the model through a high-resolution PDF printer into a temporary folder, then counts
    // the page objects in the file.
    void printsEveryPage()
    {
        const PageModel model = twoPages();
        QCOMPARE(model.pageCount(), 2);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("onizleme.pdf")));
        LayoutPreview::paint(model, printer);
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Each variant of "/Type /Page" is matched with the character that follows it, so "/Type
        // /Pages" (the page tree) is never counted. The four spacings together give the number of
        // pages written.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page>>") + bytes.count("/Type /Page "),
                 qsizetype(2));
    }

    // The preview is modal, so show() only returns once the window is closed. The single-shot
    // timer runs inside its event loop, checks the title of the active modal widget and closes it.
    // If no modal window is up after 100 ms, opened stays false and the test fails.
    void previewOpensAndCloses()
    {
        LayoutPreview::install();
        bool opened = false;
        QTimer::singleShot(100, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->windowTitle() == QLatin1String("Deneme.FR3");
                w->close();
            }
        });
        const PageModel model = twoPages();
        LayoutPreview::show(model);
        QVERIFY(opened);
        // Sets an empty preview handler once the test is done.
        DesignedReports::setPreviewHandler({});
    }
};

QTEST_MAIN(TestLayoutPreview)
#include "tst_layoutpreview.moc"
