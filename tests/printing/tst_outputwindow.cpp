// kavro-test: gui
// The output window and the setup forms, offscreen, over their core
// classes; and page printing to PDF.
#include "printing/outputpageprinter.h"
#include "printing/outputrouter.h"
#include "printing/tfcikti.h"
#include "support/testsystem.h"
#include "ui/printing/ciktiwindow.h"
#include "ui/printing/lcturuform.h"
#include "ui/printing/prnsetupform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

class TestOutputWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listGoesToTheWindow()
    {
        TestSystem t;
        QDir(t.home()).mkpath(QStringLiteral("Tsr"));
        QFile f(QDir(t.home()).filePath(QStringLiteral("Tsr/STOK.LST")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Stok Listesi\r\n[ADI     ]\r\n");
        f.close();
        QString shown;
        bool readOnly = false;
        // Builds the real window over the model the router hands over. It records the text and
        // read-only state and checks the title. The presenter is set back to empty afterwards.
        OutputRouter::setWindowPresenter([&](TFCikti& model) {
            ui::CiktiWindow window(model);
            shown = window.view()->toPlainText();
            readOnly = window.view()->isReadOnly();
            QCOMPARE(window.windowTitle(), QStringLiteral("STOK.LST"));
        });
        OutputRouter router(t.sys());
        // Mode 0 sends a list to the window, as in the "list window" routing row.
        router.setListOutputMode(0);
        QVERIFY(router.PrintTemplate(
            QStringLiteral("STOK.LST"),
            TemplateData::record({{QStringLiteral("ADI"), QStringLiteral("Çay")}}), {}));
        OutputRouter::setWindowPresenter({});
        // The CR LF of the template becomes "\n" in the view. "Çay" is padded to the 10-character
        // width of "[ADI     ]".
        QVERIFY2(shown.startsWith(QStringLiteral("Stok Listesi\nÇay       ")), qPrintable(shown));
        QVERIFY(readOnly);
    }

    void settingsFormWritesThisComputer()
    {
        TestSystem t;
        ui::TFPrnSetup form(t.sys());
        const auto combos = form.findChildren<QComboBox*>();
        QVERIFY(combos.size() >= 6);
        // Windows lines per page is the third box, after the screen font and size.
        combos[2]->setCurrentText(QStringLiteral("60"));
        for (QRadioButton* r : form.findChildren<QRadioButton*>()) {
            if (r->text() == QLatin1String("Excel"))
                r->setChecked(true);
        }
        form.save();
        QCOMPARE(
            t.sys().config().ReadComputerConfig(
                QStringLiteral("Printer"), QStringLiteral("Windows Çıktısında Satır Sayısı"), {}),
            QStringLiteral("60"));
        // Choosing Excel sets the session's list output mode to 2.
        QCOMPARE(t.sys().options().listOutputMode, 2);
        // Only for the session: nothing stored for the list output type.
        QCOMPARE(t.sys().config().ReadComputerConfig(
                     QStringLiteral("Printer"),
                     QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML "
                                    "9:Yazici)"),
                     QStringLiteral("?")),
                 QStringLiteral("0"));

        ui::TFLCTuru chooser(t.sys());
        // The chooser opens on the session's current mode, 2. report() writes the new choice, 4,
        // back to the session.
        QCOMPARE(chooser.choice(), 2);
        chooser.setChoice(4);
        chooser.report();
        QCOMPARE(t.sys().options().listOutputMode, 4);
    }

    void pagePrintingWritesPagesWithRepeatedHeads()
    {
        TestSystem t;
        QStringList lines{QStringLiteral("SATIŞ RAPORU"), QStringLiteral("Ürün        Tutar"),
                          QStringLiteral("----------  -----")};
        for (int i = 0; i < 150; ++i)
            lines << QStringLiteral("Ürün %1      %2,00").arg(i).arg(i * 3);
        lines << QStringLiteral("==========  =====");
        OutputPagePrinter pages(t.sys());
        // Options come from two strings; the first is 75. These 154 lines are the title, the
        // column heads, the ruler, 150 items and a closing rule.
        OutputPagePrinter::Options o = pages.options(QStringLiteral("75"), QStringLiteral("9"));
        const QString path = QDir(t.home()).filePath(QStringLiteral("rapor.pdf"));
        QString error;
        QVERIFY2(pages.writePdf(lines, o, path, &error), qPrintable(error));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // 154 lines, 75 on the first page and 72 on the next: three pages.
        QCOMPARE(bytes.count("/Type /Page\n"), 3);

        // A wide text offers landscape.
        t.ui().queueAnswer(QStringLiteral("yes"));
        // A 120-character line makes the printer ask about landscape. The queued "yes" turns it
        // on, and the question starts with the width.
        pages.askOrientation({QString(120, QLatin1Char('x'))}, o);
        QVERIFY(o.landscape);
        QVERIFY(t.ui().shownTexts().last().startsWith(QStringLiteral("120 : Rapor genişliği")));
    }
};

QTEST_MAIN(TestOutputWindow)
#include "tst_outputwindow.moc"
