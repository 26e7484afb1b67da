#include "ui/terminal/tfindsec.h"

#include "terminal/paymentdesk.h"
#include "ui/common/guardedcall.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/turkishkeyboard.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kavro {

namespace {
const QColor kTile(0x33, 0x66, 0x99);
const QColor kMarked(0xFF, 0xCC, 0x33);
} // namespace

TFIndSec::TFIndSec(TFSDM& sys, PaymentDesk& desk, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_sys(sys)
    , m_desk(desk)
    , m_model(new QStandardItemModel(this))
{
    guardedCall(m_sys, [this] { m_list = m_desk.manualDiscounts(); });
    for (int i = 0; i < m_list.size(); ++i) {
        auto* item = new QStandardItem(m_list[i].name);
        item->setData(i, TileGrid::IdRole);
        item->setData(QBrush(kTile), Qt::BackgroundRole);
        item->setData(QBrush(Qt::white), Qt::ForegroundRole);
        m_model->appendRow(item);
    }
    m_grid = new TileGrid(this);
    m_grid->setGridSize(Columns, Rows);
    m_grid->setTileFontSize(qRound(12 * scale()));
    m_grid->setModel(m_model);
    m_grid->setMinimumHeight(scaled(TouchSize) * Rows + scaled(4));
    connect(m_grid, &TileGrid::tileClicked, this, &TFIndSec::select);
    body()->addWidget(m_grid, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(scaled(4));
    row->addWidget(new QLabel(QStringLiteral("Sebep"), this));
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("reason"));
    m_reason->setMaxLength(50);
    m_reason->setMinimumHeight(scaled(TouchSize));
    row->addWidget(m_reason, 1);
    body()->addLayout(row);

    TurkishKeyboard* keys = addKeyboard(KeyboardMode::Shown);
    keys->setTarget(m_reason);
    keys->setShift(true);
    keys->setConfirmCaption(chooseCaption());
    connect(keys, &TurkishKeyboard::confirmed, this, &TFIndSec::choose);

    m_choose = addButton(chooseCaption(), Role::Plain, Look::Primary);
    QPushButton* remove = addButton(removeCaption());
    addButton(cancelCaption(), Role::Reject);
    connect(m_choose, &QAbstractButton::clicked, this, &TFIndSec::choose);
    connect(remove, &QAbstractButton::clicked, this, &TFIndSec::remove);
    select(-1);
    m_reason->setFocus();
}

void TFIndSec::select(int index)
{
    if (index < -1 || index >= m_model->rowCount())
        index = -1;
    const auto paint = [this](int row, const QColor& face, const QColor& text) {
        if (row < 0)
            return;
        m_model->item(row)->setData(QBrush(face), Qt::BackgroundRole);
        m_model->item(row)->setData(QBrush(text), Qt::ForegroundRole);
    };
    paint(m_selected, kTile, Qt::white);
    m_selected = index;
    paint(m_selected, kMarked, Qt::black);
    m_choose->setEnabled(m_selected >= 0);
}

void TFIndSec::choose()
{
    if (m_selected < 0)
        return;
    bool chosen = false;
    guardedCall(
        m_sys, [&] { chosen = m_desk.ChooseDiscount(m_list.at(m_selected).id, m_reason->text()); });
    if (chosen) {
        accept();
        return;
    }
    m_reason->setFocus();
}

void TFIndSec::remove()
{
    guardedCall(m_sys, [this] { m_desk.RemoveDiscount(); });
}

} // namespace kavro
