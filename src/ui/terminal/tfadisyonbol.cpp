/*
 * Builds and drives the split dialog over the controller's SplitDesk. It shows two line lists with
 * headers and totals, arrow buttons and taps that ask the desk to move units between the old and
 * new check, and Böl and Vazgeç. Every action calls the desk and then settle(), which closes the
 * dialog once the desk is no longer open and otherwise redraws both sides with refresh(). While
 * the dialog exists, the desk's payment window is a modal TFOdaNo over it, and the destructor
 * removes that again.
 */
#include "ui/terminal/tfadisyonbol.h"

#include "bill/checkline.h"
#include "bill/checkmodule.h"
#include "terminal/splitdesk.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/terminal/tfodano.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavro {

namespace {

// A counter of 0 and an invalid opening time both give empty text, so a new check that has no
// number yet shows blank fields.
QString header(const SplitDesk::Side& side)
{
    const QString opened =
        side.opened.isValid() ? side.opened.toString(QStringLiteral("HH:mm")) : QString();
    const QString number = side.fisCounter == 0 ? QString() : QString::number(side.fisCounter);
    return QStringLiteral("ÇekNo: %1   Masano: %2   Garson: %3   Açılış : %4")
        .arg(number, side.tableNo, side.waiter, opened);
}

} // namespace

TFAdisyonBol::TFAdisyonBol(TFSDM& sys, TerminalController& terminal, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_sys(sys)
    , m_terminal(terminal)
{
    // Each label goes into body() as it is made. The order of the calls below is therefore the
    // order on screen, top to bottom: old header, list and total, the arrows, then new header,
    // list and total.
    auto label = [this](const QString& name, int points, bool bold) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(touchFont(points, bold));
        body()->addWidget(l);
        return l;
    };
    m_oldHeader = label(QStringLiteral("oldHeader"), 10, false);
    m_oldLines = addLineList(QStringLiteral("oldLines"));
    m_oldTotal = label(QStringLiteral("oldTotal"), 12, true);
    m_oldTotal->setAlignment(Qt::AlignRight);

    auto* arrows = new QHBoxLayout;
    for (const QString& c : {unitDown(), wholeDown(), unitUp(), wholeUp()}) {
        auto* b = new QPushButton(c, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(scaled(TouchSize));
        b->setFont(touchFont(FontPointSize, true));
        // The arrows are registered under their captions, and the connects below find them again
        // through button(caption).
        registerButton(c, b);
        arrows->addWidget(b);
    }
    body()->addLayout(arrows);
    // The down arrows act on the current row of the old list, and the up arrows on the current row
    // of the new list.
    connect(button(unitDown()), &QAbstractButton::clicked, this,
            [this] { moveDown(m_oldLines->currentRow(), false); });
    connect(button(wholeDown()), &QAbstractButton::clicked, this,
            [this] { moveDown(m_oldLines->currentRow(), true); });
    connect(button(unitUp()), &QAbstractButton::clicked, this,
            [this] { moveUp(m_newLines->currentRow(), false); });
    connect(button(wholeUp()), &QAbstractButton::clicked, this,
            [this] { moveUp(m_newLines->currentRow(), true); });

    m_newHeader = label(QStringLiteral("newHeader"), 10, false);
    m_newLines = addLineList(QStringLiteral("newLines"));
    m_newTotal = label(QStringLiteral("newTotal"), 12, true);
    m_newTotal->setAlignment(Qt::AlignRight);
    // A tap on a line moves one unit of it across.
    connect(m_oldLines, &QTableWidget::cellClicked, this,
            [this](int row) { moveDown(row, false); });
    connect(m_newLines, &QTableWidget::cellClicked, this, [this](int row) { moveUp(row, false); });

    QPushButton* split = addButton(splitCaption(), Role::Plain, Look::Primary);
    QPushButton* leave = addButton(cancelCaption());
    connect(split, &QAbstractButton::clicked, this, &TFAdisyonBol::split);
    connect(leave, &QAbstractButton::clicked, this, &TFAdisyonBol::cancel);

    // The payment of a new check (or of the emptied old one) is the payment
    // dialog, over this one, until the waiter is done with it.
    m_terminal.split().setPaymentWindow([this] {
        // exec blocks until the payment dialog is closed, so the desk's call returns only after
        // that.
        TFOdaNo payment(m_sys, m_terminal, this);
        payment.exec();
    });
    refresh();
}

TFAdisyonBol::~TFAdisyonBol()
{
    // Clears the callable set in the constructor, because that callable captures this dialog.
    m_terminal.split().setPaymentWindow({});
}

QTableWidget* TFAdisyonBol::addLineList(const QString& name)
{
    auto* list = new QTableWidget(0, 3, this);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels(
        {QStringLiteral("Ürün"), QStringLiteral("Adet"), QStringLiteral("Tutar")});
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of the scaled touch size, so each line is a finger target.
    list->verticalHeader()->setDefaultSectionSize(scaled(TouchSize));
    list->horizontalHeader()->setSectionsClickable(false);
    list->setShowGrid(false);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(touchFont(FontPointSize));
    makeRowsTouchSized(list, scale());
    // Three lines show on each side at least (the rest scrolls); what
    // room the terminal has left goes to the lists.
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The height is three rows plus the header plus two frame widths. At scale 1, with a 30 px
    // header and a 1 px frame, that is 132 + 30 + 2 = 164.
    list->setMinimumHeight(scaled(TouchSize) * 3 + list->horizontalHeader()->sizeHint().height() +
                           2 * list->frameWidth());
    // Both lists take stretch 1 and the labels and arrows take none, so the two lists share any
    // spare height equally.
    body()->addWidget(list, 1);
    return list;
}

void TFAdisyonBol::fill(QTableWidget* list, const QList<CheckLine>& lines)
{
    // The current row is read before setRowCount drops rows. If it was 4 and only 3 lines remain,
    // qBound puts it on row 2, and -1 (none) becomes row 0.
    const int current = list->currentRow();
    const int decimals = m_terminal.bill().decimals();
    list->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const CheckLine& l = lines.at(i);
        const QString name =
            l.note.isEmpty() ? l.shortName() : l.shortName() + QStringLiteral(" ") + l.note;
        const QStringList cells = {name, TerminalStyle::quantity(l.quantity),
                                   TerminalStyle::money(l.amount() - l.discountAmount(), decimals)};
        for (int c = 0; c < cells.size(); ++c) {
            // Fresh items are made on every fill, and setItem replaces whatever item that cell
            // held before.
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(i, c, item);
        }
    }
    // The line worked on stays current, so its arrows go on with it.
    if (!lines.isEmpty())
        list->setCurrentCell(qBound(0, current, int(lines.size()) - 1), 0);
}

void TFAdisyonBol::refresh()
{
    const SplitDesk& desk = m_terminal.split();
    const int decimals = m_terminal.bill().decimals();
    m_oldHeader->setText(header(desk.oldCheck()));
    fill(m_oldLines, desk.oldCheck().lines);
    m_oldTotal->setText(QStringLiteral("Çek Toplamı : ") +
                        TerminalStyle::money(desk.oldCheck().total, decimals));
    m_newHeader->setText(header(desk.newCheck()));
    fill(m_newLines, desk.newCheck().lines);
    m_newTotal->setText(QStringLiteral("Yeni Çek Toplamı : ") +
                        TerminalStyle::money(desk.newCheck().total, decimals));
    // Böl can be pressed only while the new check has at least one line.
    button(splitCaption())->setEnabled(!desk.newCheck().lines.isEmpty());
}

void TFAdisyonBol::moveDown(int row, bool whole)
{
    // With no current row (-1) the step acts on row 0, so an arrow pressed without a selection
    // takes the first line.
    if (row < 0)
        row = 0;
    m_terminal.split().MoveRight(row, whole);
    settle();
}

void TFAdisyonBol::moveUp(int row, bool whole)
{
    if (row < 0)
        row = 0;
    m_terminal.split().MoveBack(row, whole);
    settle();
}

void TFAdisyonBol::split()
{
    m_terminal.split().Split();
    settle();
}

void TFAdisyonBol::cancel()
{
    m_terminal.split().Cancel();
    settle();
}

void TFAdisyonBol::settle()
{
    if (!m_terminal.split().isOpen()) {
        // Closing always uses done(QDialog::Rejected), so the exec result does not tell a split
        // apart from a cancel.
        done(QDialog::Rejected);
        return;
    }
    refresh();
}

void TFAdisyonBol::keyPressEvent(QKeyEvent* event)
{
    // Escape is "&Vazgeç", with its question: the dialog never closes on a
    // half-made new check.
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through cancel() and the desk rather than the dialog's default close. Every
        // other key is passed on.
        cancel();
        return;
    }
    TouchDialog::keyPressEvent(event);
}

} // namespace kavro
