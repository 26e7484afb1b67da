#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace kavro {

class TFSDM;

// The frame of the small desk dialogs: a header with the dialog's caption
// and "&Help", the dialog's own fields in the content panel, and a footer
// with "&Kaydet" (OK) and "&Vazgeç" (Cancel). Enter walks the fields (a grid
// keeps Enter for itself). When the simple-dialog rights are switched on the
// logged-in group's right to add decides, on every show, whether the dialog
// may save; its data fields and grids follow the save button. The help
// button opens the shared help window on the dialog's name (its object
// name, else "F" + its class name without the "T").
class TFSimple : public QDialog
{
    Q_OBJECT

public:
    TFSimple(TFSDM& system, const QString& caption, QWidget* parent = nullptr);
    ~TFSimple() override;

    // The panel the dialog's fields go into.
    QWidget* content() const { return m_content; }
    QLabel* header() const { return m_header; }
    QPushButton* postButton() const { return m_post; }
    QPushButton* cancelButton() const { return m_cancel; }
    QToolButton* helpButton() const { return m_help; }

    // A field that edits data: enabled only while the dialog may save.
    static void setDataAware(QWidget* widget, bool dataAware = true);
    static bool isDataAware(const QWidget* widget);

    // The name of the help files.
    QString dialogName() const;

public Q_SLOTS:
    void openHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    TFSDM& system() const { return m_system; }

private:
    void applyRights();

    TFSDM& m_system;
    QLabel* m_header = nullptr;
    QToolButton* m_help = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_post = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_limited = false; // the last show took the right to save away
};

} // namespace kavro
