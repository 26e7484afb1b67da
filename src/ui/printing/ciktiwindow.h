#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace kavro {
class TFCikti;
}

namespace kavro::ui {

// The report output window: the text of a TFCikti with its function keys.
class CiktiWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CiktiWindow(TFCikti& model, QWidget* parent = nullptr);

    // Makes every routed output window appear as this dialog.
    static void install();

    QPlainTextEdit* view() const { return m_view; }
    void reloadSettings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void save();
    void changeFont();
    void open();
    void printPages();
    void printText();
    void email();
    void settings();
    void syncModel();

    TFCikti& m_model;
    QPlainTextEdit* m_view;
    QLineEdit* m_lines;
    QLineEdit* m_fontSize;
};

} // namespace kavro::ui
