#pragma once

#include "ui/forms/tfstdado.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kavro {

// The programme's help pages (MANUAL): topics in the order of their index
// text, each with its page number, text and a picture pasted from the
// clipboard.
class TFManual : public TFStdAdo
{
    Q_OBJECT

public:
    explicit TFManual(TFSDM& system, QWidget* parent = nullptr);

    static StdFormDefinition definition();
    // The "Manual" entry of every standard form: the pages, modal.
    static int showModal(TFSDM& system, QWidget* parent);

    void buildRecordPage(QWidget* page) override;

    QLabel* picture() const { return m_picture; }
    QPushButton* pasteButton() const { return m_paste; }
    // "Hafızadan Al": the clipboard's picture into the current topic.
    bool pastePicture();
    bool clearPicture();

protected:
    void recordLoaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QPushButton* m_paste = nullptr;
};

} // namespace kavro
