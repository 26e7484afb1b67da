/*
 * Shows one shared, non-modal help window with two tabs: a dialog's manual, read-only until it is
 * unlocked, and the user's own notes, both loaded through HelpFiles. shared() creates or reuses
 * the window, and showFor() checks the dialog name and loads its files. The context menu offers
 * saving and unlocking, and Close writes the notes back before hiding the window. Each file is
 * saved as HTML or as plain text, matching how it was loaded.
 */
#include "ui/common/tfhelp.h"

#include "data/messenger.h"
#include "data/systemdatamodule.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kavro {

namespace {

QPointer<TFHelp>& sharedWindow()
{
    // A QPointer, so it becomes null once the window is deleted, whoever deletes it.
    static QPointer<TFHelp> window;
    return window;
}

// The session the shared window was made for, compared by address.
TFSDM* sharedSystem = nullptr;

void fill(QTextEdit* edit, const QString& text, bool rich)
{
    if (rich)
        edit->setHtml(text);
    else
        edit->setPlainText(text);
    // Loading is not an edit, so Close asks before writing only after the person has changed the
    // notes.
    edit->document()->setModified(false);
}

} // namespace

TFHelp::TFHelp(TFSDM& system, QWidget* parent)
    : QDialog(parent)
    , m_system(system)
{
    setWindowTitle(QStringLiteral("Help"));
    setObjectName(QStringLiteral("FHelp"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_file = new QLabel(QStringLiteral("DosyaAdı"), this);
    m_file->setObjectName(QStringLiteral("LDosya"));
    layout->addWidget(m_file);

    m_pages = new QTabWidget(this);
    m_manual = new QTextEdit(m_pages);
    m_manual->setObjectName(QStringLiteral("HelpText"));
    m_notes = new QTextEdit(m_pages);
    m_notes->setObjectName(QStringLiteral("KullaniciText"));
    m_pages->addTab(m_manual, QStringLiteral("Manual"));
    m_pages->addTab(m_notes, QStringLiteral("User Notes"));
    layout->addWidget(m_pages, 1);

    m_save = new QAction(QStringLiteral("Kaydet"), this);
    m_writable = new QAction(QStringLiteral("Yazılabilir Yap"), this);
    connect(m_save, &QAction::triggered, this, &TFHelp::save);
    connect(m_writable, &QAction::triggered, this, &TFHelp::makeWritable);
    for (QTextEdit* edit : {m_manual, m_notes}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint& at) { showMenu(edit, at); });
    }

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("BtnKapat"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &TFHelp::closeKeepingNotes);
    footer->addWidget(m_close);
    layout->addLayout(footer);
    resize(560, 420);
}

TFHelp::~TFHelp() = default;

TFHelp* TFHelp::shared(TFSDM& system, QWidget* opener)
{
    QPointer<TFHelp>& window = sharedWindow();
    // A window of another session (a database switched) is not reused.
    if (window && sharedSystem != &system)
        delete window.data();
    QWidget* owner = opener ? opener->window() : nullptr;
    if (!window) {
        window = new TFHelp(system, owner);
        sharedSystem = &system;
    } else if (window->parentWidget() != owner) {
        // Passing the current flags keeps it a separate window under its new owner, which from now
        // on also deletes it.
        window->setParent(owner, window->windowFlags());
    }
    return window;
}

bool TFHelp::showFor(const QString& dialogName)
{
    if (!HelpFiles::validName(dialogName)) {
        m_system.messages().ShowError(QStringLiteral("Yardım dosyasının adı geçersiz: ") +
                                      dialogName);
        return false;
    }
    m_file->setText(dialogName);
    // A new HelpFiles for every call, so each file's encoding is the one just read.
    m_files = std::make_unique<HelpFiles>(m_system.folder(), dialogName);
    load();
    show();
    raise();
    activateWindow();
    return true;
}

void TFHelp::load()
{
    const QString manual = m_files->readManual();
    const QString notes = m_files->readNotes();
    // Qt's guess from the text decides whether a file is shown, and later saved, as HTML or as
    // plain text.
    m_manualRich = Qt::mightBeRichText(manual);
    m_notesRich = Qt::mightBeRichText(notes);
    fill(m_manual, manual, m_manualRich);
    fill(m_notes, notes, m_notesRich);
    // Every load locks the manual again, even after Yazılabilir Yap.
    m_manual->setReadOnly(true);
    m_notes->setReadOnly(false);
    m_pages->setCurrentIndex(0);
}

QString TFHelp::textOf(QTextEdit* edit, bool rich) const
{
    // A file keeps the form it was written in: plain text stays plain.
    return rich ? edit->toHtml() : edit->toPlainText();
}

void TFHelp::showMenu(QTextEdit* edit, const QPoint& at)
{
    // This method owns the standard menu, which is deleted when exec returns; the two extra
    // actions belong to the window and both tabs share them.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->addSeparator();
    menu->addAction(m_save);
    menu->addAction(m_writable);
    menu->exec(edit->mapToGlobal(at));
}

void TFHelp::makeWritable()
{
    // Whichever tab's menu it came from, only the manual is unlocked; the notes are always
    // editable.
    m_manual->setReadOnly(false);
}

void TFHelp::save()
{
    if (!m_files || !m_system.messages().AskConfirm(
                        QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    // A file that cannot be written leaves the text on screen to try again.
    if (m_files->writeManual(textOf(m_manual, m_manualRich)))
        m_manual->document()->setModified(false);
    // The notes are written even when the manual's write failed.
    if (m_files->writeNotes(textOf(m_notes, m_notesRich)))
        m_notes->document()->setModified(false);
}

void TFHelp::closeKeepingNotes()
{
    // Declining keeps the window open with the notes unsaved; notes that were not changed are
    // written without asking.
    if (m_files && m_notes->document()->isModified() &&
        !m_system.messages().AskConfirm(QStringLiteral(
            "Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    if (m_files)
        m_files->writeNotes(textOf(m_notes, m_notesRich));
    // Hidden rather than deleted, so the shared window is reused by the next showFor.
    hide();
}

} // namespace kavro
