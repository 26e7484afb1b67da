#pragma once

#include "ui/common/helpfiles.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace kavro {

class TFSDM;

// "Help": the manual of a dialog and the user's own notes on it, on two
// pages. One window serves every dialog; it is not modal, so the dialog it
// explains stays usable. The manual is read-only until "Yazılabilir Yap";
// "Kaydet" writes both texts, "&Close" the notes (after a question when
// they changed), Escape nothing.
class TFHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TFHelp(TFSDM& system, QWidget* parent = nullptr);
    ~TFHelp() override;

    // The one help window, made on first use. It belongs to the window of
    // `opener` (so it can be used beside a modal dialog) and goes with it.
    static TFHelp* shared(TFSDM& system, QWidget* opener = nullptr);
    // Loads the texts of the dialog and shows the window. False, with a
    // message, when the name is not a plain file name.
    bool showFor(const QString& dialogName);

    QLabel* fileLabel() const { return m_file; }
    QTabWidget* pages() const { return m_pages; }
    QTextEdit* manualText() const { return m_manual; }
    QTextEdit* notesText() const { return m_notes; }
    QPushButton* closeButton() const { return m_close; }
    QAction* saveAction() const { return m_save; }
    QAction* writableAction() const { return m_writable; }

public Q_SLOTS:
    // "Kaydet": both texts, after a question.
    void save();
    // "Yazılabilir Yap".
    void makeWritable();
    // "&Close": the notes are written, unless the person declines the
    // question about changed notes; then the window stays.
    void closeKeepingNotes();

private:
    void load();
    void showMenu(QTextEdit* edit, const QPoint& at);
    QString textOf(QTextEdit* edit, bool rich) const;

    TFSDM& m_system;
    std::unique_ptr<HelpFiles> m_files;
    bool m_manualRich = false;
    bool m_notesRich = false;
    QLabel* m_file = nullptr;
    QTabWidget* m_pages = nullptr;
    QTextEdit* m_manual = nullptr;
    QTextEdit* m_notes = nullptr;
    QPushButton* m_close = nullptr;
    QAction* m_save = nullptr;
    QAction* m_writable = nullptr;
};

} // namespace kavro
