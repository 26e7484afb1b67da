/*
 * Builds the reprint dialog: a card field filled by typing on the keypad or by the door-card
 * reader, and reprint(), which runs the controller's ReprintByCard through the given Runner. The
 * reader is opened only when a serial reader is configured, and it is closed in the destructor.
 */
#include "ui/terminal/tfadsyazdir.h"

#include "tables/doorcardreader.h"
#include "terminal/checkreprint.h"
#include "terminal/terminalcontroller.h"
#include "ui/common/guardedcall.h"
#include "ui/touch/numerickeypad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFAdsYazdir::TFAdsYazdir(TFSDM& sys, TerminalController& terminal, Runner run, QWidget* parent)
    : TouchDialog(CheckReprint::caption(), parent)
    , m_terminal(terminal)
    , m_run(std::move(run))
{
    addText(CheckReprint::prompt());
    m_card = new QLineEdit(this);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setMinimumHeight(scaled(TouchSize));
    m_card->setFont(touchFont(PromptPointSize, true));
    body()->addWidget(m_card);
    m_keys = addKeypad(m_card, QStringLiteral("&Tekrar Yazdır"));
    m_keys->setDoubleZero(true);
    connect(m_keys, &NumericKeypad::confirmed, this, &TFAdsYazdir::reprint);
    connect(m_card, &QLineEdit::returnPressed, this, &TFAdsYazdir::reprint);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);

    // A card on the door-card reader lands in the field.
    m_reader = new DoorCardReader(sys, this);
    connect(m_reader, &DoorCardReader::cardRead, m_card, &QLineEdit::setText);
    guardedCall(sys, [this, &sys] {
        if (DoorCardReader::serialConfigured(sys))
            m_reader->open();
    });
}

TFAdsYazdir::~TFAdsYazdir()
{
    m_reader->close();
}

void TFAdsYazdir::reprint()
{
    // Both the keypad's confirm and Return in the field call reprint. A disabled OK key means a
    // reprint is already running, so the second call returns at once. Without an "OK" key there is
    // no such guard.
    QAbstractButton* confirm = m_keys->key(QStringLiteral("OK"));
    if (confirm && !confirm->isEnabled())
        return;
    if (confirm)
        confirm->setEnabled(false);
    // Failed is the starting value. If the Runner never calls the step, the outcome is not
    // WrongCard and the dialog still closes.
    CheckReprint::Outcome outcome = CheckReprint::Outcome::Failed;
    const QString card = m_card->text();
    m_run([&] { outcome = m_terminal.ReprintByCard(card); });
    if (outcome != CheckReprint::Outcome::WrongCard) {
        accept();
        return;
    }
    // After a wrong card, the OK key is enabled again and the text is selected, so the next typing
    // or card read replaces it.
    if (confirm)
        confirm->setEnabled(true);
    m_card->selectAll();
}

} // namespace kavro
