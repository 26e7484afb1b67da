/*
 * Shows a report's text from a TFCikti in an editable plain-text view, with a row of function-key
 * buttons for saving, opening, changing the font, page and raw printing, e-mail and settings;
 * keyPressEvent maps F1 to F9 onto the same actions. The view and the model hold the text
 * separately. syncModel copies the view back into the model's lines before saving or printing,
 * while open and the constructor copy the model into the view. The font, the read-only state and
 * the two print fields come from the model's stored view in reloadSettings, which runs at
 * construction and after the settings dialog is accepted.
 */
#include "ui/printing/ciktiwindow.h"

#include "data/systemdatamodule.h"
#include "printing/outputpageprinter.h"
#include "printing/outputrouter.h"
#include "printing/printerassignments.h"
#include "printing/tfcikti.h"
#include "ui/printing/prnsetupform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kavro::ui {

CiktiWindow::CiktiWindow(TFCikti& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_view(new QPlainTextEdit(this))
    , m_lines(new QLineEdit(this))
    , m_fontSize(new QLineEdit(this))
{
    // The model's own caption wins; an empty one falls back to the common window caption.
    setWindowTitle(model.caption().isEmpty() ? TFCikti::windowCaption() : model.caption());
    auto* tools = new QHBoxLayout;
    // Each caption is paired with the member it triggers, so the loop below builds and wires all
    // seven buttons alike; F6 and F9 are not in this table.
    const QList<QPair<QString, void (CiktiWindow::*)()>> buttons{
        {QStringLiteral("F1 : Kaydet"), &CiktiWindow::save},
        {QStringLiteral("F2 : Büyüt"), &CiktiWindow::changeFont},
        {QStringLiteral("F3 : Aç"), &CiktiWindow::open},
        {QStringLiteral("F4 : Grafik"), &CiktiWindow::printPages},
        {QStringLiteral("F5 : Text"), &CiktiWindow::printText},
        {QStringLiteral("F7 EMail..."), &CiktiWindow::email},
        {QStringLiteral("F8 : Ayarlar"), &CiktiWindow::settings},
    };
    for (const auto& [caption, slot] : buttons) {
        auto* b = new QPushButton(caption, this);
        // The buttons never take focus, so the keyboard stays on the text view.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
    }
    auto* close = new QPushButton(QStringLiteral("F9 : Kapat"), this);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    tools->addWidget(close);

    auto* printing = new QGroupBox(QStringLiteral("Windowsta Yazdirirken"), this);
    auto* box = new QHBoxLayout(printing);
    box->addWidget(new QLabel(QStringLiteral("Satir"), printing));
    box->addWidget(m_lines);
    box->addWidget(new QLabel(QStringLiteral("Font"), printing));
    box->addWidget(m_fontSize);
    tools->addWidget(printing);

    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setPlainText(model.text());
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setToolTip(QStringLiteral("Sag tus menüsü ile fontu degistirebilirsiniz."));
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Fontu Degistir"), this, &CiktiWindow::changeFont);
        menu.exec(m_view->mapToGlobal(at));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_view, 1);
    resize(900, 650);
    // Called last because it writes into m_view, m_lines and m_fontSize, which must already exist.
    reloadSettings();
}

void CiktiWindow::install()
{
    // For each routed output, the presenter builds a window on the stack and blocks in exec until
    // that window is closed.
    OutputRouter::setWindowPresenter([](TFCikti& model) {
        CiktiWindow window(model);
        window.exec();
    });
}

void CiktiWindow::reloadSettings()
{
    const TFCikti::View v = m_model.loadView();
    m_lines->setText(v.linesPerPage);
    m_fontSize->setText(v.printFontSize);
    QFont font(v.fontName, v.fontSize);
    font.setStyleHint(QFont::Monospace);
    m_view->setFont(font);
    m_view->setReadOnly(v.readOnly);
}

void CiktiWindow::syncModel()
{
    // Edits made in the view reach the model only here, one model line for each '\n'-separated
    // line of the view.
    m_model.setLines(m_view->toPlainText().split(QLatin1Char('\n')));
}

void CiktiWindow::keyPressEvent(QKeyEvent* event)
{
    // With Alt held, keys go to the default handling, so Alt combinations are not taken as
    // function keys.
    if (event->modifiers() & Qt::AltModifier)
        return QDialog::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_F1:
        return save();
    case Qt::Key_F2:
        return changeFont();
    case Qt::Key_F3:
        return open();
    case Qt::Key_F4:
        return printPages();
    case Qt::Key_F5:
        return printText();
    case Qt::Key_F6:
        m_model.system().messages().ShowInfo(TFCikti::spreadsheetHint());
        return;
    case Qt::Key_F7:
        // F7 opens an empty mail, unlike the button, which fills the subject and body through
        // email.
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:")));
        return;
    case Qt::Key_F8:
        return settings();
    case Qt::Key_F9:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CiktiWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_model.system().messages().ShowInfo(m_model.pageCountText());
    QDialog::mouseDoubleClickEvent(event);
}

void CiktiWindow::save()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), m_model.textFolder(),
                                                      QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".TXT"; for example, "rapor" becomes "rapor.TXT", while
    // "rapor.txt" is kept as it is.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".TXT") : path;
    Messenger& m = m_model.system().messages();
    // Nothing is written unless the user confirms the full file name.
    if (!m.AskYesNo(file + QLatin1Char(' ') + m.translate(QStringLiteral("Kaydedilsin mi ?"))))
        return;
    syncModel();
    QString error;
    if (!m_model.saveTo(file, &error))
        m.ShowError(error);
}

void CiktiWindow::changeFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_view->font(), this);
    if (!ok)
        return;
    m_view->setFont(font);
    // The model stores the family and point size as the screen font; cancelling the font dialog
    // changes neither the view nor the model.
    m_model.storeScreenFont(font.family(), font.pointSize());
}

void CiktiWindow::open()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), m_model.textFolder());
    if (path.isEmpty())
        return;
    QString error;
    // On failure the error is shown and the view keeps its old text.
    if (!m_model.openFrom(path, &error))
        return m_model.system().messages().ShowError(error);
    m_view->setPlainText(m_model.text());
}

void CiktiWindow::printPages()
{
    syncModel();
    const QStringList printers = PrinterAssignments::pagePrinters();
    // With no page printer there is nothing to choose from, so the user is told and nothing
    // prints.
    if (printers.isEmpty())
        return m_model.system().messages().ShowError(QStringLiteral("Tanımlı sayfa yazıcısı yok"));
    bool ok = false;
    // The printer list is not editable and the first entry is preselected; cancelling returns
    // without printing.
    const QString printer = QInputDialog::getItem(this, QStringLiteral("Yazici Seçimi"), QString(),
                                                  printers, 0, false, &ok);
    if (!ok)
        return;
    OutputPagePrinter pages(m_model.system());
    // The options start from the "Satir" and "Font" fields of this window, exactly as typed.
    OutputPagePrinter::Options options = pages.options(m_lines->text(), m_fontSize->text());
    pages.askOrientation(m_model.lines(), options);
    QString error;
    if (!pages.PrintTextWindows(m_model.lines(), options, printer, m_model.caption(), &error))
        m_model.system().messages().ShowError(error);
}

void CiktiWindow::printText()
{
    syncModel();
    OutputRouter router(m_model.system());
    m_model.printRaw(router);
}

void CiktiWindow::email()
{
    QUrl url(QStringLiteral("mailto:"));
    url.setQuery(QStringLiteral("subject=%1&body=%2")
                     .arg(QString::fromUtf8(QUrl::toPercentEncoding(windowTitle())),
                          QString::fromUtf8(QUrl::toPercentEncoding(m_view->toPlainText()))));
    QDesktopServices::openUrl(url);
}

void CiktiWindow::settings()
{
    TFPrnSetup form(m_model.system(), this);
    // Only an accepted settings dialog reloads, so the view picks up the saved font and print
    // fields; a cancelled one leaves the window as it was.
    if (form.exec() == QDialog::Accepted) {
        reloadSettings();
    }
}

} // namespace kavro::ui
