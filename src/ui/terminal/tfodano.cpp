/*
 * Runs the terminal's room-charge payment dialog over the PaymentDesk taken from the terminal
 * controller. Three tab-selected pages let the waiter name the payer (card, room and person
 * numbers, search, discount), split the amount between cash and card, and read the guest's
 * details. Every touch that calls the desk goes through act, which runs it under guardedCall,
 * closes the dialog when the bill has no check and nothing was posted, and otherwise redraws from
 * the desk with showDesk. Typing a payer number marks the form stale and blocks posting until
 * readPayer runs; setField fills fields without that effect. done closes the door-card reader and
 * dismisses the desk unless a posting succeeded.
 */
#include "ui/terminal/tfodano.h"

#include "bill/checkmodule.h"
#include "data/configstore.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "tables/doorcardreader.h"
#include "terminal/terminalcontroller.h"
#include "ui/common/guardedcall.h"
#include "ui/terminal/roomsearchdialog.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/terminal/tfindsec.h"
#include "ui/touch/numerickeypad.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavro {

namespace {

// The summary and the details are read, not touched: smaller than the keys.
constexpr int kSummaryPointSize = 10;
// Joins the parts of one summary line, and the document number to the net total.
const QString kSeparator = QStringLiteral("  ·  ");

// The order matches the values built in showDetails, which pairs them by index; "CIn / Cout "
// keeps its trailing space in the accessible name and is trimmed for display.
const QStringList& detailLabels()
{
    static const QStringList labels = {
        QStringLiteral("OdaNo"),       QStringLiteral("KişiNo"),     QStringLiteral("Rez.Sahibi"),
        QStringLiteral("Kart Sahibi"), QStringLiteral("VIP Durumu"), QStringLiteral("Repeat"),
        QStringLiteral("Statu"),       QStringLiteral("Acenta"),     QStringLiteral("Uyruğu"),
        QStringLiteral("CIn / Cout "), QStringLiteral("Cout Saati"), QStringLiteral("Limiti"),
        QStringLiteral("Türü"),        QStringLiteral("Pansiyon"),   QStringLiteral("Cari"),
        QStringLiteral("KNo")};
    return labels;
}

// An amount as it is typed on the keypad: a decimal comma, no grouping.
// Nothing stands for zero, so that the first key starts a new amount.
QString typedAmount(Decimal amount, int decimals)
{
    // Example: 12.5 with two decimals, written as "12.50", becomes "12,50"; zero leaves the field
    // empty so its "0,00" placeholder shows.
    if (amount.isZero())
        return {};
    return amount.toString(decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QPushButton* bodyButton(const QString& caption, QWidget* parent, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setMinimumHeight(height);
    b->setAutoDefault(false);
    // A button must not take the focus from the field the keypad types into.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QString TFOdaNo::pageCaption(Page page)
{
    switch (page) {
    case Page::Payer:
        return QStringLiteral("OdaSeç");
    case Page::Tender:
        return QStringLiteral("Ödeme");
    case Page::Details:
        return QStringLiteral("Detay Bilgi");
    }
    return {};
}

TFOdaNo::TFOdaNo(TFSDM& sys, TerminalController& terminal, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_sys(sys)
    , m_terminal(terminal)
    , m_desk(terminal.payment())
{
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(scaled(4));
    m_pages = new QButtonGroup(this);
    m_pages->setExclusive(true);
    // Tab ids are the Page values, and the pages are added to the stack below in the same order,
    // so a tab id, a stack index and a Page convert into each other directly.
    for (const Page p : {Page::Payer, Page::Tender, Page::Details}) {
        QPushButton* tab = bodyButton(pageCaption(p), this, scaled(TouchSize));
        tab->setCheckable(true);
        tabs->addWidget(tab);
        m_pages->addButton(tab, int(p));
        registerButton(tab->text(), tab);
    }
    body()->addLayout(tabs);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(buildPayerPage());
    m_stack->addWidget(buildTenderPage());
    m_stack->addWidget(buildDetailsPage());
    body()->addWidget(m_stack);
    connect(m_pages, &QButtonGroup::idClicked, this, [this](int id) { showPage(Page(id)); });

    // The message line, and on its right what is to be paid.
    auto* line = new QHBoxLayout;
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setFont(touchFont(FontPointSize, true));
    m_net = new QLabel(this);
    m_net->setObjectName(QStringLiteral("net"));
    m_net->setFont(touchFont(FontPointSize, true));
    m_net->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(m_message, 1);
    line->addWidget(m_net);
    body()->addLayout(line);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFont(touchFont(kSummaryPointSize));
    body()->addWidget(m_summary);

    // The keypad starts bound to the room field; bindKeypad moves it as the focus moves.
    m_keypad = addKeypad(m_room, readCaption());
    m_keypad->setDoubleZero(false);
    registerButton(amountCaption(), m_keypad->key(QStringLiteral("OK")));
    connect(m_keypad, &NumericKeypad::confirmed, this, &TFOdaNo::keypadConfirmed);

    // Where the outlet wants it, posting can end the waiter's turn.
    ConfigStore& config = m_sys.config();
    const bool withExit =
        config.readSwitch(QStringLiteral("Gorunum"), QStringLiteral("Odeme Alda Yazdir Cik Aktif"),
                          QStringLiteral("0"));
    // Kept in the store only: the card field follows the button's key.
    config.ReadConfig(QStringLiteral("Odeme"), QStringLiteral("Kart No Kullan"),
                      QStringLiteral("1"));
    const bool roomShown = config.readSwitch(QStringLiteral("Odeme"),
                                             QStringLiteral("Oda No Kullan"), QStringLiteral("1"));
    const bool cardShown = config.readSwitch(
        QStringLiteral("Odeme"), QStringLiteral("Tanımlama Butonu Kullan"), QStringLiteral("1"));

    QPushButton* cancel = addButton(cancelCaption(), Role::Reject);
    m_post = addButton(postCaption(), Role::Plain, Look::Primary);
    m_postAndExit = addButton(postAndExitCaption(), Role::Plain, Look::Primary);
    // The cast gives the initializer list a single element type.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(cancel), m_post, m_postAndExit})
        b->setFocusPolicy(Qt::NoFocus);
    m_postAndExit->setVisible(withExit);
    connect(m_post, &QAbstractButton::clicked, this, [this] { post(false); });
    connect(m_postAndExit, &QAbstractButton::clicked, this, [this] { post(true); });

    // Finds the labels by the object names set in buildPayerPage; a name changed there must change
    // here too.
    const auto label = [this](const char* name) -> QWidget* {
        return findChild<QLabel*>(QString::fromLatin1(name));
    };
    // Room and person hide together; readPayer then sends empty strings for them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_room, label("roomLabel"), m_person,
                                                      label("personLabel")})
        w->setVisible(roomShown);
    for (QWidget* w : std::initializer_list<QWidget*>{m_card, label("cardLabel")})
        w->setVisible(cardShown);

    // A card on the door-card reader is read as a typed one (by the desk,
    // which got it first); the dialog shows its number masked.
    DoorCardReader& reader = m_desk.reader();
    connect(&reader, &DoorCardReader::cardRead, this, &TFOdaNo::cardFromReader);
    // The reader is opened only when a serial port is configured, under guardedCall like the desk
    // calls.
    guardedCall(m_sys, [&reader, &sys] {
        if (DoorCardReader::serialConfigured(sys))
            reader.open();
    });

    // Opened on a desk that already knows its payer: the room it was read by.
    if (m_desk.payer().isKnown() && roomShown)
        setField(m_room, m_desk.payer().room);
    showPage(Page::Payer);
    // Repeats the binding showPage just made, except that it binds nothing when neither the room
    // nor the card field is shown.
    bindKeypad(roomShown ? m_room : cardShown ? m_card : nullptr);
    if (m_keypad->target())
        m_keypad->target()->setFocus();
    // Fills message, buttons, amounts, summary and details from the desk before the first show.
    showDesk();
}

QLineEdit* TFOdaNo::addNumberField(const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setMinimumHeight(scaled(TouchSize));
    // The filter lets a focus change rebind the keypad; see eventFilter.
    edit->installEventFilter(this);
    // Every text change reaches fieldTyped, including ones made by the code, which m_filling then
    // ignores.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { fieldTyped(edit); });
    return edit;
}

QWidget* TFOdaNo::buildPayerPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(scaled(4));
    grid->setVerticalSpacing(scaled(4));
    const auto label = [this, page](const QString& text, const QString& name) {
        auto* l = new QLabel(text, page);
        l->setObjectName(name);
        return l;
    };

    m_card = addNumberField(QStringLiteral("cardNo"), 30);
    // The card number stays masked whether typed or read.
    m_card->setEchoMode(QLineEdit::Password);
    grid->addWidget(label(QStringLiteral("Kart No"), QStringLiteral("cardLabel")), 0, 0);
    grid->addWidget(m_card, 0, 1, 1, 3);
    // Enter after a card (a reader that types the number) reads it at once.
    connect(m_card, &QLineEdit::returnPressed, this, [this] {
        setField(m_room, QString());
        readPayer();
    });

    m_room = addNumberField(QStringLiteral("roomNo"), 10);
    m_person = addNumberField(QStringLiteral("personNo"), 3);
    grid->addWidget(label(QStringLiteral("Oda No"), QStringLiteral("roomLabel")), 1, 0);
    grid->addWidget(m_room, 1, 1);
    grid->addWidget(label(QStringLiteral("Kişi"), QStringLiteral("personLabel")), 1, 2);
    grid->addWidget(m_person, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    connect(m_room, &QLineEdit::returnPressed, this, &TFOdaNo::readPayer);
    connect(m_person, &QLineEdit::returnPressed, this, &TFOdaNo::readPayer);

    auto* row = new QHBoxLayout;
    row->setSpacing(scaled(4));
    QPushButton* search = bodyButton(searchCaption(), page, scaled(TouchSize));
    QPushButton* discount = bodyButton(discountCaption(), page, scaled(TouchSize));
    row->addWidget(search, 3);
    row->addWidget(discount, 1);
    registerButton(searchCaption(), search);
    registerButton(discountCaption(), discount);
    connect(search, &QAbstractButton::clicked, this, &TFOdaNo::search);
    connect(discount, &QAbstractButton::clicked, this, &TFOdaNo::chooseDiscount);
    grid->addLayout(row, 2, 0, 1, 4);
    return page;
}

QWidget* TFOdaNo::buildTenderPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(scaled(4));
    grid->setVerticalSpacing(scaled(4));

    m_cash = addNumberField(QStringLiteral("cash"), 15);
    m_cardAmount = addNumberField(QStringLiteral("cardAmount"), 15);
    for (QLineEdit* e : {m_cash, m_cardAmount}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setPlaceholderText(QStringLiteral("0,00"));
    }
    QPushButton* allCash = bodyButton(allCashCaption(), page, scaled(TouchSize));
    QPushButton* allCard = bodyButton(allCardCaption(), page, scaled(TouchSize));
    grid->addWidget(new QLabel(QStringLiteral("Nakit"), page), 0, 0);
    grid->addWidget(m_cash, 0, 1);
    grid->addWidget(allCash, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kart"), page), 1, 0);
    grid->addWidget(m_cardAmount, 1, 1);
    grid->addWidget(allCard, 1, 2);
    grid->setColumnStretch(1, 1);

    QPushButton* kind = bodyButton(cardKindCaption(), page, scaled(TouchSize));
    m_cardKind = kind;
    m_open = new QLabel(page);
    m_open->setObjectName(QStringLiteral("open"));
    m_open->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_open->setFont(touchFont(FontPointSize, true));
    grid->addWidget(kind, 2, 0, 1, 2);
    grid->addWidget(m_open, 2, 2);

    registerButton(allCashCaption(), allCash);
    registerButton(allCardCaption(), allCard);
    registerButton(cardKindCaption(), kind);
    connect(allCash, &QAbstractButton::clicked, this, &TFOdaNo::allCash);
    connect(allCard, &QAbstractButton::clicked, this, &TFOdaNo::allCard);
    connect(kind, &QAbstractButton::clicked, this, &TFOdaNo::chooseCardKind);
    for (QLineEdit* e : {m_cash, m_cardAmount})
        connect(e, &QLineEdit::returnPressed, this, &TFOdaNo::applyAmounts);
    return page;
}

QWidget* TFOdaNo::buildDetailsPage()
{
    auto* page = new QWidget(this);
    m_detailGrid = new QGridLayout(page);
    m_detailGrid->setContentsMargins(0, 0, 0, 0);
    m_detailGrid->setHorizontalSpacing(scaled(6));
    m_detailGrid->setVerticalSpacing(scaled(2));
    const QFont small = touchFont(kSummaryPointSize);
    const QFont value = touchFont(kSummaryPointSize, true);
    const QStringList& labels = detailLabels();
    // Labels fill the left column pair first, then the right: 16 labels give 8 rows, so label 10
    // lands in row 2, columns 2 and 3.
    const int rows = int((labels.size() + 1) / 2);
    for (int i = 0; i < labels.size(); ++i) {
        auto* name = new QLabel(labels[i].trimmed(), page);
        name->setFont(small);
        auto* shown = new QLabel(page);
        shown->setFont(value);
        shown->setTextFormat(Qt::PlainText);
        shown->setAccessibleName(labels[i]);
        const int column = i < rows ? 0 : 2;
        m_detailGrid->addWidget(name, i % rows, column);
        m_detailGrid->addWidget(shown, i % rows, column + 1);
        m_details.append({labels[i], shown});
    }
    m_detailGrid->setColumnStretch(1, 1);
    m_detailGrid->setColumnStretch(3, 1);
    return page;
}

// --- pages and the keypad --------------------------------------------------------------

void TFOdaNo::showPage(Page page)
{
    // The stack index is the Page value, since the pages were added in enum order.
    m_stack->setCurrentIndex(int(page));
    if (QAbstractButton* tab = m_pages->button(int(page)))
        tab->setChecked(true);
    // The keypad types the amounts on the tender page and the numbers of
    // the payer elsewhere; the details need no keys.
    m_keypad->setVisible(page != Page::Details);
    if (page == Page::Tender) {
        bindKeypad(m_cash);
        m_cash->setFocus();
    } else if (page == Page::Payer) {
        // When configuration hides the room field, the card field takes the keys.
        QLineEdit* field = m_room->isVisibleTo(this) ? m_room : m_card;
        bindKeypad(field);
        field->setFocus();
    }
    // While the dialog is not yet shown, as during construction, it is not resized.
    if (isVisible())
        fitToTerminal();
}

TFOdaNo::Page TFOdaNo::page() const
{
    return Page(m_stack->currentIndex());
}

QAbstractButton* TFOdaNo::pageButton(Page page) const
{
    return m_pages->button(int(page));
}

void TFOdaNo::bindKeypad(QLineEdit* field)
{
    // Fields exist and carry the event filter before addKeypad runs, so this can be reached with
    // no keypad yet.
    if (!m_keypad)
        return;
    m_keypad->bindTo(field);
    // Amount fields get a decimal comma and the amount confirm caption; payer fields get the read
    // caption.
    const bool amount = field == m_cash || field == m_cardAmount;
    m_keypad->setDecimalComma(amount);
    // Room numbers may carry a letter: the cash room is "T9999".
    m_keypad->setLetterKey(field == m_room ? QStringLiteral("T") : QString());
    m_keypad->setConfirmCaption(amount ? amountCaption() : readCaption());
}

bool TFOdaNo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // A field gaining focus, by touch or from code, becomes the keypad's target, so the keys
        // type into the field last focused.
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            bindKeypad(field);
    }
    return TouchDialog::eventFilter(watched, event);
}

void TFOdaNo::keypadConfirmed()
{
    // The OK key acts on the bound field: amounts are applied, and any other field reads the
    // payer.
    QLineEdit* field = m_keypad->target();
    if (field == m_cash || field == m_cardAmount)
        applyAmounts();
    else
        readPayer();
}

void TFOdaNo::setField(QLineEdit* field, const QString& text)
{
    // The flag is raised only around setText, so fieldTyped ignores the textChanged that setText
    // emits at once.
    m_filling = true;
    field->setText(text);
    m_filling = false;
}

void TFOdaNo::fieldTyped(QLineEdit* field)
{
    if (m_filling)
        return;
    // A number typed after the lookup may name another payer: nothing is
    // posted until it is read. Amounts count once confirmed.
    if (field == m_card || field == m_room || field == m_person) {
        // Only readPayer, a search pick or a card from the reader clears this; while it holds,
        // showDesk keeps the buttons disabled too.
        m_stale = true;
        m_post->setEnabled(false);
        m_postAndExit->setEnabled(false);
    }
}

// --- the touches ------------------------------------------------------------------------

void TFOdaNo::act(const std::function<void()>& action)
{
    // m_posted is read after the action, so a successful posting that leaves no check is not
    // rejected; post's accept follows instead.
    guardedCall(m_sys, action);
    // A check the desk had to let go (a failed posting could not read it
    // again) leaves nothing to pay here.
    if (!m_posted && !m_terminal.bill().hasCheck()) {
        // reject goes through done, which dismisses the desk since nothing was posted.
        reject();
        return;
    }
    showDesk();
}

void TFOdaNo::readPayer()
{
    // Fields hidden by configuration count as empty, so text in a hidden field is never sent.
    const QString card = m_card->isVisibleTo(this) ? m_card->text().trimmed() : QString();
    const QString room = m_room->isVisibleTo(this) ? m_room->text().trimmed() : QString();
    const QString person = m_person->isVisibleTo(this) ? m_person->text().trimmed() : QString();
    // A card comes first: the room typed beside it is not looked at.
    if (!card.isEmpty())
        setField(m_room, QString());
    // Example: card "123" with room "105" sends ("123", "", person); with no card it sends ("",
    // "105", person).
    act([&] { m_desk.ReadPayer(card, card.isEmpty() ? room : QString(), person); });
    m_stale = false;
    // A failed lookup clears the card so its masked number is not reused; the room is cleared only
    // when it was the key, since after a card it is already empty.
    if (!m_desk.payer().isKnown()) {
        setField(m_card, QString());
        if (card.isEmpty())
            setField(m_room, QString());
    }
    showDesk();
}

void TFOdaNo::search()
{
    // The desk asks the right and makes the first search: every guest.
    bool opened = false;
    // Anything that keeps Search from returning true leaves opened false, and no search dialog
    // opens.
    act([&] { opened = m_desk.Search(TFodaSor2::Page::Guest, QString()); });
    if (!opened)
        return;
    RoomSearchDialog dialog(m_sys, m_desk, this);
    dialog.exec();
    if (const std::optional<TFodaSor2::Pick>& pick = dialog.picked()) {
        setField(m_card, pick->cardNo);
        setField(m_room, pick->room);
        setField(m_person, pick->person);
        // The picked numbers come from the desk's own search and count as read, so posting is not
        // blocked.
        m_stale = false;
    }
    showPage(Page::Payer);
    // An empty action still runs act's check that a check exists, then redraws from the desk.
    act([] {});
}

void TFOdaNo::chooseDiscount()
{
    // The desk asks the right when a rule is chosen or removed, and reads
    // the payer again so that the rules apply anew.
    {
        // Scoped so the dialog is destroyed before act redraws.
        TFIndSec dialog(m_sys, m_desk, this);
        dialog.exec();
    }
    act([] {});
}

void TFOdaNo::applyAmounts()
{
    const int decimals = m_terminal.bill().decimals();
    const auto typed = [](QLineEdit* e) {
        // An empty field means zero; text that does not parse gives no value.
        return e->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal())
                                             : Decimal::parse(e->text());
    };
    const std::optional<Decimal> cash = typed(m_cash);
    const std::optional<Decimal> card = typed(m_cardAmount);
    // Amounts are rounded to the bill's decimals; if either does not parse nothing is set, and
    // showTender below writes the desk's amounts back over the typed text.
    if (cash && card)
        act([&] { m_desk.SetTender(cash->rounded(decimals), card->rounded(decimals)); });
    showTender();
}

void TFOdaNo::allCash()
{
    // The whole total goes to cash and the card amount is cleared; allCard does the reverse.
    act([this] { m_desk.SetTender(m_desk.total(), Decimal()); });
}

void TFOdaNo::allCard()
{
    act([this] { m_desk.SetTender(Decimal(), m_desk.total()); });
}

void TFOdaNo::chooseCardKind()
{
    act([this] {
        const QList<PaymentDesk::CardKind> kinds = m_desk.cardKinds();
        Interaction* ui = m_sys.interaction();
        if (kinds.isEmpty() || !ui)
            return;
        QStringList names;
        // current is the index of the kind the desk holds, or -1 when none matches, and is passed
        // as the preselected row.
        int current = -1;
        for (const PaymentDesk::CardKind& k : kinds) {
            if (k.code == m_desk.cardKind())
                current = int(names.size());
            names << k.name;
        }
        const std::optional<int> chosen =
            ui->chooseItem(QStringLiteral("Kredi Kartını Seçiniz"), names, current);
        // The range check keeps the answer inside kinds; the amounts are passed back unchanged, so
        // only the card kind changes.
        if (chosen && *chosen >= 0 && *chosen < kinds.size())
            m_desk.SetTender(m_desk.cash(), m_desk.card(), kinds[*chosen].code);
    });
}

void TFOdaNo::post(bool thenLogin)
{
    // Checked here as well as through the disabled buttons.
    if (m_stale || !m_desk.postEnabled())
        return;
    // thenLogin decides whether posting also ends the waiter's turn; m_posted is set before act's
    // check runs.
    act([&] { m_posted = m_terminal.PostPayment(thenLogin); });
    if (m_posted)
        accept();
}

void TFOdaNo::cardFromReader(const QString& number)
{
    // The number is shown only when the desk found a payer from it; the room is cleared because
    // the card now names the payer.
    setField(m_card, m_desk.payer().isKnown() ? number : QString());
    setField(m_room, QString());
    m_stale = false;
    showDesk();
}

void TFOdaNo::done(int result)
{
    // The reader closes on every way out: posted, cancelled, or rejected by act.
    m_desk.reader().close();
    // "&Vazgeç": the payer written so far stays on the check.
    if (!m_posted)
        guardedCall(m_sys, [this] { m_desk.Dismiss(); });
    TouchDialog::done(result);
}

// --- what the desk holds ----------------------------------------------------------------

void TFOdaNo::showDesk()
{
    const bool payer = m_desk.payer().isKnown();
    m_message->setText(m_desk.message());
    m_message->setStyleSheet(payer ? QStringLiteral("color: #8B0000;")
                                   : QStringLiteral("color: #BA2525;"));
    // Posting needs both the desk's consent and a fresh read of the typed numbers.
    const bool enabled = m_desk.postEnabled() && !m_stale;
    m_post->setEnabled(enabled);
    m_postAndExit->setEnabled(enabled);
    showTender();
    showSummary();
    showDetails();
}

void TFOdaNo::showTender()
{
    const int decimals = m_terminal.bill().decimals();
    // Writing through setField keeps the refill from counting as typing.
    setField(m_cash, typedAmount(m_desk.cash(), decimals));
    setField(m_cardAmount, typedAmount(m_desk.card(), decimals));
    m_open->setText(QStringLiteral("Açık ") + TerminalStyle::money(m_desk.open(), decimals));
    QString kind;
    // The button shows the kind's name, its code when no name is found or the lookup fails, and
    // the bare caption when there is no kind.
    if (!m_desk.cardKind().isEmpty()) {
        kind = m_desk.cardKind();
        guardedCall(m_sys, [&] {
            for (const PaymentDesk::CardKind& k : m_desk.cardKinds())
                if (k.code == m_desk.cardKind())
                    kind = k.name;
        });
    }
    m_cardKind->setText(kind.isEmpty() ? cardKindCaption()
                                       : cardKindCaption() + QStringLiteral(": ") + kind);
}

void TFOdaNo::showSummary()
{
    TFDM& bill = m_terminal.bill();
    // Without a check there is nothing to sum, so both labels are emptied.
    if (!bill.hasCheck()) {
        m_summary->clear();
        m_net->clear();
        return;
    }
    const int decimals = bill.decimals();
    const CheckRow& check = bill.check();
    const PaymentPayer& p = m_desk.payer();
    const PayerLookup::Details& d = m_desk.details();
    QStringList lines;
    const QString documentNo = check.text(QStringLiteral("ADISYONNO")).trimmed();
    // Example: document "42" and a total of 150 give "ENo 42  ·  Net " followed by the money text
    // of 150.
    m_net->setText(
        (documentNo.isEmpty() ? QString() : QStringLiteral("ENo ") + documentNo + kSeparator) +
        QStringLiteral("Net ") + TerminalStyle::money(m_desk.total(), decimals));
    // Always four lines: the dialog keeps its size, and the buttons stay
    // where the finger expects them, whoever is found.
    switch (p.kind) {
    case PaymentPayer::Kind::None:
        lines << QStringLiteral("Ödeyen seçilmedi") << QString() << QString();
        break;
    case PaymentPayer::Kind::Account:
        lines << QStringLiteral("Cari") + kSeparator + p.name << QString();
        break;
    case PaymentPayer::Kind::CashRoom:
    case PaymentPayer::Kind::Guest:
        lines << QStringLiteral("OdaNo ") + p.room + kSeparator + QStringLiteral("Adı Soyadı ") +
                     p.roomName;
        lines << QStringLiteral("CIn / Cout ") + d.arrivalDeparture + kSeparator +
                     QStringLiteral("Cout Saati ") + d.departureTime;
        break;
    }
    // Only a found payer adds the limit line, which stands in for the third blank line the None
    // case adds.
    if (p.isKnown())
        lines << QStringLiteral("Limit ") + TerminalStyle::money(p.limit, decimals) +
                     QStringLiteral(" / ") + TerminalStyle::money(p.upperLimit, decimals);
    lines << QStringLiteral("Nakit ") + TerminalStyle::money(m_desk.cash(), decimals) + kSeparator +
                 QStringLiteral("Kart ") + TerminalStyle::money(m_desk.card(), decimals) +
                 kSeparator + QStringLiteral("Açık ") +
                 TerminalStyle::money(m_desk.open(), decimals);
    m_summary->setText(lines.join(QLatin1Char('\n')));
}

void TFOdaNo::showDetails()
{
    const PaymentPayer& p = m_desk.payer();
    const PayerLookup::Details& d = m_desk.details();
    const int decimals = m_terminal.bill().decimals();
    const bool account = p.kind == PaymentPayer::Kind::Account;
    const bool known = p.isKnown();
    // The order matches detailLabels index by index; limit, account id and stay stay blank where
    // they do not apply.
    const QStringList values = {p.room,
                                p.person,
                                p.roomName,
                                d.cardHolder,
                                d.vip,
                                d.repeats,
                                d.status,
                                d.agency,
                                d.nationality,
                                d.arrivalDeparture,
                                d.departureTime,
                                known ? TerminalStyle::money(p.limit, decimals) : QString(),
                                p.tur,
                                d.board,
                                account ? QString::number(p.accountId) : QString(),
                                known && !account ? QString::number(p.stay) : QString()};
    // values.value(i) gives an empty string past the end of the list.
    for (int i = 0; i < m_details.size(); ++i)
        m_details[i].second->setText(values.value(i));
}

QString TFOdaNo::detail(const QString& label) const
{
    // Both names are trimmed, so "CIn / Cout" finds the label stored as "CIn / Cout ".
    for (const auto& [name, shown] : m_details)
        if (name.trimmed() == label.trimmed())
            return shown->text();
    return {};
}

} // namespace kavro
