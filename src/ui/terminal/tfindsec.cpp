/*
 * Lets a waiter pick a manual discount rule from tiles and type a reason, then applies it through
 * PaymentDesk, with every desk call run inside guardedCall on the system module. The rule list is
 * read once at construction, and a tile row indexes m_list directly. Both the screen keyboard's
 * confirm and the "İndirimi Seç" button call choose(), which closes the dialog only when the desk
 * reports the discount chosen. remove() calls the desk and keeps the dialog open.
 */
#include "ui/terminal/tfindsec.h"

#include "terminal/paymentdesk.h"
#include "ui/common/guardedcall.h"
#include "ui/touch/choicetilemodel.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/turkishkeyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFIndSec::TFIndSec(TFSDM& sys, PaymentDesk& desk, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_sys(sys)
    , m_desk(desk)
{
    // The rules are read once, so changes made while the dialog is open are not shown.
    guardedCall(m_sys, [this] { m_list = m_desk.manualDiscounts(); });
    QStringList names;
    for (const auto& rule : m_list)
        names << rule.name;
    m_model = new ChoiceTileModel(names, this);
    m_grid = new TileGrid(this);
    m_grid->setGridSize(Columns, Rows);
    m_grid->setTileFontSize(qRound(12 * scale()));
    m_grid->setModel(m_model);
    // The minimum height fits both rows of touch-sized tiles: Rows (2) times the scaled touch
    // size, plus a 4-point gap.
    m_grid->setMinimumHeight(scaled(TouchSize) * Rows + scaled(4));
    connect(m_grid, &TileGrid::tileClicked, this, &TFIndSec::select);
    body()->addWidget(m_grid, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(scaled(4));
    row->addWidget(new QLabel(QStringLiteral("Sebep"), this));
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("reason"));
    // The reason is limited to 50 characters, whether typed on the screen keyboard or elsewhere.
    m_reason->setMaxLength(50);
    m_reason->setMinimumHeight(scaled(TouchSize));
    row->addWidget(m_reason, 1);
    body()->addLayout(row);

    TurkishKeyboard* keys = addKeyboard(KeyboardMode::Shown);
    keys->setTarget(m_reason);
    keys->setShift(true);
    keys->setConfirmCaption(chooseCaption());
    // The keyboard's confirm key does the same as the choose button, so the waiter can finish
    // without leaving the keyboard.
    connect(keys, &TurkishKeyboard::confirmed, this, &TFIndSec::choose);

    m_choose = addButton(chooseCaption(), Role::Plain, Look::Primary);
    QPushButton* remove = addButton(removeCaption());
    addButton(cancelCaption(), Role::Reject);
    connect(m_choose, &QAbstractButton::clicked, this, &TFIndSec::choose);
    connect(remove, &QAbstractButton::clicked, this, &TFIndSec::remove);
    // The mark is set from the model before any tap, which also sets the choose button's enabled
    // state.
    select(-1);
    m_reason->setFocus();
}

void TFIndSec::select(int index)
{
    m_selected = m_model->mark(index);
    m_choose->setEnabled(m_selected >= 0);
}

void TFIndSec::choose()
{
    // The keyboard's confirm can arrive while the choose button is disabled, so nothing-marked is
    // checked here too.
    if (m_selected < 0)
        return;
    bool chosen = false;
    guardedCall(
        m_sys, [&] { chosen = m_desk.ChooseDiscount(m_list.at(m_selected).id, m_reason->text()); });
    if (chosen) {
        accept();
        return;
    }
    // On a refusal the dialog stays open and focus returns to the reason, so the waiter can change
    // it and try again.
    m_reason->setFocus();
}

void TFIndSec::remove()
{
    // The dialog stays open after removing, so another rule can be chosen at once.
    guardedCall(m_sys, [this] { m_desk.RemoveDiscount(); });
}

} // namespace kavro
