#pragma once

#include "printing/templatefile.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kavro::ui {

// The template editor: a text template of Tsr/ in a fixed-width editor under
// a column ruler, saved in the encoding and with the line ends it came with.
class TemplateEditorWindow : public QDialog
{
    Q_OBJECT

public:
    TemplateEditorWindow(TFSDM& sys, const QString& name, QWidget* parent = nullptr);

    // False when the template could not be read (the reason was shown).
    bool loaded() const { return m_loaded; }
    QPlainTextEdit* editor() const { return m_editor; }
    QPushButton* saveButton() const { return m_save; }
    // "Kaydet": true when written.
    bool save();

    // The ruler above the text: a dot per column, the tens numbered.
    static QString ruler(int columns);

protected:
    void done(int result) override;

private:
    TFSDM& m_sys;
    TemplateFile m_file;
    QPlainTextEdit* m_editor = nullptr;
    QPushButton* m_save = nullptr;
    bool m_loaded = false;
};

} // namespace kavro::ui
