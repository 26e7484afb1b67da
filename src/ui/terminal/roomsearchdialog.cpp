/*
 * Builds the room and account search over one of two sources: a payment desk, whose found()
 * results it shows and which takes a chosen row, or a standalone TFodaSor2 used only to look up.
 * Three checkable tabs select the page, each with the page's enum value as its id. A tab touch,
 * the search key, Return and the keyboard's confirm all go through runSearch. runSearch searches
 * the checked page with the trimmed text and rebuilds the list through showRows. The choose key
 * stays disabled until a row is current.
 */
#include "ui/terminal/roomsearchdialog.h"

#include "terminal/paymentdesk.h"
#include "ui/common/guardedcall.h"
#include "ui/touch/turkishkeyboard.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

QString dayOf(const QDate& date)
{
    // An invalid date gives an empty string rather than a placeholder.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// One row of the grid on one line: who, which person, where, how long.
QString rowText(const TFodaSor2::Row& r, TFodaSor2::Page page)
{
    QStringList parts{r.name};
    // Account rows carry only the name and the kind; guest and room rows add the person, room,
    // stay and agency.
    if (page == TFodaSor2::Page::Account) {
        parts << r.kind;
    } else {
        parts << QStringLiteral("Kişi %1").arg(r.person) << QStringLiteral("Oda ") + r.room
              << dayOf(r.arrival) + QStringLiteral("–") + dayOf(r.departure) << r.kind;
        if (!r.agency.trimmed().isEmpty())
            parts << r.agency.trimmed();
    }
    // Empty parts are dropped before joining, so no empty segment sits between separators; e.g. an
    // account row with no kind is just its name.
    parts.removeAll(QString());
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace

RoomSearchDialog::RoomSearchDialog(TFSDM& sys, PaymentDesk& desk, QWidget* parent)
    : RoomSearchDialog(sys, &desk, nullptr, parent)
{
}

RoomSearchDialog::RoomSearchDialog(TFSDM& sys, TFodaSor2& search, QWidget* parent)
    : RoomSearchDialog(sys, nullptr, &search, parent)
{
    // Without a desk there is nothing to hand a row to, so the choose key is hidden, and the first
    // search runs at once.
    m_choose->hide();
    runSearch();
}

RoomSearchDialog::RoomSearchDialog(TFSDM& sys, PaymentDesk* desk, TFodaSor2* search,
                                   QWidget* parent)
    : TouchDialog(TFodaSor2::caption(), parent)
    , m_sys(sys)
    , m_desk(desk)
    , m_search(search)
{
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(scaled(4));
    m_pages = new QButtonGroup(this);
    m_pages->setExclusive(true);
    for (const TFodaSor2::Page p :
         {TFodaSor2::Page::Guest, TFodaSor2::Page::Room, TFodaSor2::Page::Account}) {
        auto* tab = new QPushButton(TFodaSor2::pageCaption(p), this);
        tab->setCheckable(true);
        tab->setAutoDefault(false);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setMinimumHeight(scaled(TouchSize));
        tabs->addWidget(tab);
        // The button id is the page's enum value, which runSearch and found().page() map back to a
        // page.
        m_pages->addButton(tab, int(p));
        registerButton(tab->text(), tab);
    }
    body()->addLayout(tabs);
    connect(m_pages, &QButtonGroup::idClicked, this,
            [this](int id) { showPage(TFodaSor2::Page(id)); });

    auto* row = new QHBoxLayout;
    row->setSpacing(scaled(4));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_text->setMaxLength(40);
    m_text->setMinimumHeight(scaled(TouchSize));
    row->addWidget(m_text, 1);
    auto* find = new QPushButton(searchCaption(), this);
    find->setAutoDefault(false);
    find->setFocusPolicy(Qt::NoFocus);
    find->setMinimumSize(scaled(TouchSize) * 2, scaled(TouchSize));
    row->addWidget(find);
    registerButton(searchCaption(), find);
    body()->addLayout(row);
    connect(find, &QAbstractButton::clicked, this, &RoomSearchDialog::runSearch);
    connect(m_text, &QLineEdit::returnPressed, this, &RoomSearchDialog::runSearch);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("results"));
    m_list->setFocusPolicy(Qt::NoFocus);
    makeRowsTouchSized(m_list, scale());
    // Four rows in view with the keyboard up; the list scrolls for more.
    m_list->setMinimumHeight(scaled(TouchSize) * 4 + 4);
    body()->addWidget(m_list, 1);

    TurkishKeyboard* keys = addKeyboard(KeyboardMode::Toggled);
    keys->setTarget(m_text);
    keys->setShift(true);
    keys->setConfirmCaption(searchCaption());
    connect(keys, &TurkishKeyboard::confirmed, this, &RoomSearchDialog::runSearch);

    m_choose = addButton(chooseCaption(), Role::Plain, Look::Primary);
    addButton(cancelCaption(), Role::Reject);
    connect(m_choose, &QAbstractButton::clicked, this, &RoomSearchDialog::choose);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int r) { m_choose->setEnabled(r >= 0); });

    // The keyboard starts up, and the tab checked is the page of the results already held.
    setKeyboardShown(true);
    if (QAbstractButton* tab = m_pages->button(int(found().page())))
        tab->setChecked(true);
    showRows();
}

QAbstractButton* RoomSearchDialog::pageButton(TFodaSor2::Page page) const
{
    return m_pages->button(int(page));
}

void RoomSearchDialog::showPage(TFodaSor2::Page page)
{
    if (QAbstractButton* tab = m_pages->button(int(page)))
        tab->setChecked(true);
    runSearch();
}

void RoomSearchDialog::runSearch()
{
    // With no tab checked, checkedId is -1, which qMax turns into page 0.
    const auto page = TFodaSor2::Page(qMax(0, m_pages->checkedId()));
    guardedCall(m_sys, [&] {
        if (m_desk)
            m_desk->Search(page, m_text->text().trimmed());
        else
            m_search->Search(page, m_text->text().trimmed());
    });
    showRows();
}

void RoomSearchDialog::showRows()
{
    const TFodaSor2& rows = found();
    m_list->clear();
    for (const TFodaSor2::Row& r : rows.rows())
        m_list->addItem(rowText(r, rows.page()));
    // The list is rebuilt, so no row is current and the choose key stays disabled until one is
    // tapped.
    m_choose->setEnabled(false);
}

void RoomSearchDialog::choose()
{
    const int row = m_list->currentRow();
    // Nothing happens without a pick for the current row, or without a desk to take it.
    const std::optional<TFodaSor2::Pick> pick = found().pick(row);
    if (!pick || !m_desk)
        return;
    bool taken = false;
    // taken stays false unless PickFound returns true.
    guardedCall(m_sys, [&] { taken = m_desk->PickFound(row); });
    // The search closes with the pick, whatever the lookup found; the
    // payment dialog shows what the desk made of it.
    if (!taken) {
        reject();
        return;
    }
    // The pick is kept only when the desk took the row, so picked() is empty after a reject.
    m_picked = pick;
    accept();
}

} // namespace kavro
