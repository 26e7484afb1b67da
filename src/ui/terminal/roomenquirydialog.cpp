/*
 * Puts the room and card enquiry behind a touch dialog: two fields, a numeric keypad that types
 * into whichever field last took the focus, a label listing the enquiry's details, and a door-card
 * reader. Each lookup (the keypad's confirm, Enter in the card field, or a card read) runs through
 * the supplied runner. Each lookup ends by copying the enquiry's card and room numbers back into
 * the fields and redrawing the details.
 */
#include "ui/terminal/roomenquirydialog.h"

#include "tables/doorcardreader.h"
#include "tables/tfodanosorgu.h"
#include "ui/common/guardedcall.h"
#include "ui/touch/numerickeypad.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

RoomEnquiryDialog::RoomEnquiryDialog(TFSDM& sys, TFOdaNoSorgu& enquiry, Runner run, QWidget* parent)
    : TouchDialog(TFOdaNoSorgu::caption(), parent)
    , m_enquiry(enquiry)
    , m_run(std::move(run))
{
    auto* fields = new QFormLayout;
    m_card = new QLineEdit(this);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setEchoMode(QLineEdit::Password);
    m_room = new QLineEdit(this);
    m_room->setObjectName(QStringLiteral("room"));
    for (QLineEdit* field : {m_card, m_room}) {
        field->setMinimumHeight(scaled(TouchSize));
        field->setFont(touchFont(PromptPointSize, true));
        field->installEventFilter(this);
    }
    fields->addRow(QStringLiteral("Kart No"), m_card);
    fields->addRow(QStringLiteral("Oda No"), m_room);
    body()->addLayout(fields);

    auto* work = new QHBoxLayout;
    m_keys = new NumericKeypad(this);
    m_keys->setDisplayShown(false);
    m_keys->setLetterKey(QStringLiteral("T"));
    m_keys->setConfirmCaption(QStringLiteral("OdaBul"));
    // The keypad starts bound to the room field; eventFilter rebinds it on each focus change.
    m_keys->bindTo(m_room);
    // The keypad's confirm key, captioned "OdaBul", runs find with whatever both fields hold.
    connect(m_keys, &NumericKeypad::confirmed, this, &RoomEnquiryDialog::find);
    work->addWidget(m_keys, 1);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setFont(touchFont(9));
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    work->addWidget(m_details, 1);
    body()->addLayout(work, 1);

    // Enter in the card field looks the card up, not the room.
    connect(m_card, &QLineEdit::returnPressed, this, [this] {
        // The room field is emptied first, so only the card number reaches the enquiry.
        m_room->clear();
        find();
    });
    QPushButton* again = addButton(QStringLiteral("Yeniden"));
    connect(again, &QAbstractButton::clicked, this, &RoomEnquiryDialog::clear);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);

    m_reader = new DoorCardReader(sys, this);
    connect(m_reader, &DoorCardReader::cardRead, this, [this](const QString& number) {
        // The read number goes to the enquiry, not into the field; the field then shows the
        // enquiry's cardNo.
        m_run([&] { m_enquiry.ReaderCard(number); });
        m_card->setText(m_enquiry.cardNo);
        m_room->setText(m_enquiry.roomNo);
        showDetails();
    });
    // The reader is opened only when a serial port is configured, and both the check and the open
    // run inside guardedCall.
    guardedCall(sys, [this, &sys] {
        if (DoorCardReader::serialConfigured(sys))
            m_reader->open();
    });
    // Draws the details once at start, from whatever the enquiry already holds.
    showDetails();
}

RoomEnquiryDialog::~RoomEnquiryDialog()
{
    m_reader->close();
}

bool RoomEnquiryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The keypad types into the field last touched.
    if (event->type() == QEvent::FocusIn && (watched == m_card || watched == m_room))
        m_keys->bindTo(static_cast<QLineEdit*>(watched));
    return TouchDialog::eventFilter(watched, event);
}

void RoomEnquiryDialog::find()
{
    // Trimmed texts go in, and the fields are rewritten from the enquiry afterwards so they show
    // what Find left there.
    m_enquiry.cardNo = m_card->text().trimmed();
    m_enquiry.roomNo = m_room->text().trimmed();
    m_run([this] { m_enquiry.Find(); });
    m_card->setText(m_enquiry.cardNo);
    m_room->setText(m_enquiry.roomNo);
    showDetails();
}

void RoomEnquiryDialog::clear()
{
    // The enquiry is cleared as well, so showDetails draws what it holds after Clear.
    m_enquiry.Clear();
    m_card->clear();
    m_room->clear();
    showDetails();
}

void RoomEnquiryDialog::showDetails()
{
    const TFOdaNoSorgu::Details& d = m_enquiry.details();
    QStringList lines;
    const QList<std::pair<QString, QString>> labels = {
        {QStringLiteral("OdaNo"), d.room},
        {QStringLiteral("Kişi"), d.person},
        {QStringLiteral("Rez.Sahibi"), d.reservationHolder},
        {QStringLiteral("Kart Sahibi"), d.cardHolder},
        {QStringLiteral("VIP Durumu"), d.vip},
        {QStringLiteral("Repeat"), d.repeat},
        {QStringLiteral("Statu"), d.status},
        {QStringLiteral("Acenta"), d.agency},
        {QStringLiteral("Uyruğu"), d.nationality},
        {QStringLiteral("CIn / Cout "), d.stayDates},
        {QStringLiteral("Cout Saati"), d.checkoutTime},
        {QStringLiteral("Hesap Limiti"), d.limitText},
        {QStringLiteral("Bakiye"), d.balance}};
    // The kind line, when there is one, heads the list; every label is listed even when its value
    // is empty, e.g. "Bakiye : ".
    if (!d.kind.isEmpty())
        lines << d.kind;
    for (const auto& [label, value] : labels)
        lines << label + QStringLiteral(" : ") + value;
    m_details->setText(lines.join(QLatin1Char('\n')));
}

} // namespace kavro
