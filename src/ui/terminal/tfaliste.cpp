/*
 * Builds the check-list dialog as a view over the controller's CheckList. It has a grid of
 * PageSize tiles, a search field fed by a keypad, three filter boxes and paging buttons. Each
 * action runs a CheckList or controller call through the given Runner and then refresh().
 * refresh() sets every tile, button and box from the list's state, so the list, not the widgets,
 * decides what is checked and enabled. Choosing recalls the current check and closes the dialog
 * only when the recall succeeds.
 */
#include "ui/terminal/tfaliste.h"

#include "terminal/checklist.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/touchtile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

// These captions are also the keys under which the boxes are registered and looked up by box().
const QString kWithReceipt = QStringLiteral("&F");
const QString kClosedIncluded = QStringLiteral("Kapalılar Dahil");
const QString kClosedOnly = QStringLiteral("Sadece Kapalılar");

} // namespace

TFAListe::TFAListe(TerminalController& terminal, Runner run, QWidget* parent)
    : TouchDialog(terminal.checkList().title(), parent)
    , m_terminal(terminal)
    , m_run(std::move(run))
{
    auto* searchRow = new QHBoxLayout;
    m_caption = new QLabel(this);
    m_caption->setFont(touchFont(PromptPointSize, true));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setMinimumHeight(scaled(TouchSize));
    m_search->setFont(touchFont(PromptPointSize, true));
    searchRow->addWidget(m_caption);
    searchRow->addWidget(m_search, 1);
    body()->addLayout(searchRow);

    auto* work = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setSpacing(scaled(2));
    for (int i = 0; i < CheckList::PageSize; ++i) {
        auto* tile = new TouchTile(this);
        TerminalStyle::apply(tile, TerminalStyle::Role::Plain);
        tile->setFont(touchFont(8, true));
        tile->setCheckable(true);
        tile->setMinimumSize(scaled(TouchSize), scaled(TouchSize));
        // The tile's index is captured. A tap selects the check at that index on the current page
        // and ignores tiles beyond it, and refresh then overrides the checked state the click
        // toggled.
        connect(tile, &QAbstractButton::clicked, this, [this, i] {
            const QList<CheckList::Tile>& tiles = m_terminal.checkList().tiles();
            if (i < tiles.size())
                m_terminal.checkList().select(tiles[i].fisCounter);
            refresh();
        });
        // Tiles fill row by row: tile i sits in row i / Columns and column i % Columns, so tile
        // Columns + 1 is row 1, column 1.
        grid->addWidget(tile, i / CheckList::Columns, i % CheckList::Columns);
        m_tiles << tile;
    }
    work->addLayout(grid, 3);

    auto* side = new QVBoxLayout;
    m_keys = new NumericKeypad(this);
    m_keys->setDisplayShown(false);
    m_keys->setLetterKey(QStringLiteral("Z"));
    m_keys->setConfirmCaption(QStringLiteral("Seç"));
    m_keys->bindTo(m_search);
    side->addWidget(m_keys);
    for (const QString& caption : {kWithReceipt, kClosedIncluded, kClosedOnly}) {
        auto* box = new TouchTile(caption, this);
        TerminalStyle::apply(box, TerminalStyle::Role::Plain);
        box->setCheckedColors(TerminalStyle::ink(), Qt::white);
        box->setFont(touchFont(10, true));
        box->setCheckable(true);
        box->setMinimumHeight(scaled(TouchSize));
        connect(box, &QAbstractButton::clicked, this, &TFAListe::boxToggled);
        // Registering a box under its caption is what lets box() and refresh find it again.
        registerButton(caption, box);
        side->addWidget(box);
        m_boxes << box;
    }
    work->addLayout(side, 2);
    body()->addLayout(work, 1);

    // Home, End, Up and Down in the field move through the list.
    m_search->installEventFilter(this);
    // The list follows the typing.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Every change to the text, typed or sent from the keypad, runs Search again before the
        // redraw.
        m_run([this, text] { m_terminal.checkList().Search(text); });
        refresh();
    });
    connect(m_keys, &NumericKeypad::confirmed, this, &TFAListe::choose);

    QPushButton* previous = addButton(QStringLiteral("Önceki"));
    QPushButton* next = addButton(QStringLiteral("Sonraki"));
    QPushButton* choose = addButton(QStringLiteral("&Seç"), Role::Plain, Look::Primary);
    addButton(QStringLiteral("Kapa&t"), Role::Reject);
    connect(previous, &QAbstractButton::clicked, this, [this] {
        m_run([this] { m_terminal.checkList().Previous(); });
        refresh();
    });
    connect(next, &QAbstractButton::clicked, this, [this] {
        m_run([this] { m_terminal.checkList().Next(); });
        refresh();
    });
    connect(choose, &QAbstractButton::clicked, this, &TFAListe::choose);
    refresh();
}

bool TFAListe::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the search field are handled. Home, End, Up and Down are consumed by
    // returning true, so the line edit does not also move its cursor, and every other key falls
    // through.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        CheckList& list = m_terminal.checkList();
        std::function<void()> move;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Home:
            move = [&list] { list.Home(); };
            break;
        case Qt::Key_End:
            move = [&list] { list.End(); };
            break;
        case Qt::Key_Up:
            move = [&list] { list.Up(); };
            break;
        case Qt::Key_Down:
            move = [&list] { list.Down(); };
            break;
        default:
            break;
        }
        if (move) {
            m_run(move);
            refresh();
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}

TouchTile* TFAListe::box(const QString& caption) const
{
    return qobject_cast<TouchTile*>(button(caption));
}

void TFAListe::refresh()
{
    const CheckList& list = m_terminal.checkList();
    setHeading(list.title());
    m_caption->setText(list.searchCaption());
    const QList<CheckList::Tile>& tiles = list.tiles();
    // Tiles past the page's checks are disabled, emptied and unchecked, so a short last page shows
    // blank tiles.
    for (int i = 0; i < m_tiles.size(); ++i) {
        TouchTile* tile = m_tiles[i];
        const bool shown = i < tiles.size();
        tile->setEnabled(shown);
        if (!shown) {
            tile->setText(QString());
            tile->setNote(QString());
            tile->setChecked(false);
            continue;
        }
        const CheckList::Tile& t = tiles[i];
        // The tile shows the table number above the check number, with the total and room as its
        // note.
        tile->setText(t.tableNo + QLatin1Char('\n') + QString::number(t.fisCounter));
        tile->setNote(CheckList::totalText(t.total) + QLatin1Char(' ') + t.room);
        tile->setChecked(t.fisCounter == list.current());
    }
    button(QStringLiteral("Önceki"))->setEnabled(list.hasPrevious());
    button(QStringLiteral("Sonraki"))->setEnabled(list.hasNext());
    box(kWithReceipt)->setChecked(list.withReceipt());
    box(kClosedIncluded)->setChecked(list.closedIncluded());
    box(kClosedOnly)->setChecked(list.closedOnly());
}

void TFAListe::boxToggled()
{
    // All three boxes are read after the click has toggled one, and they are handed to
    // SetCheckBoxes together. The refresh after it sets each box to the list's own flags, so any
    // combination the controller changes is shown as changed.
    const bool withReceipt = box(kWithReceipt)->isChecked();
    const bool included = box(kClosedIncluded)->isChecked();
    const bool only = box(kClosedOnly)->isChecked();
    m_run([&] { m_terminal.SetCheckBoxes(withReceipt, included, only); });
    refresh();
}

void TFAListe::choose()
{
    const CheckList& list = m_terminal.checkList();
    // With no checks listed "&Seç" closes the list.
    if (list.tiles().isEmpty()) {
        reject();
        return;
    }
    bool recalled = false;
    // recalled stays false if the Runner does not call the step, and then the dialog only redraws.
    m_run([&] { recalled = m_terminal.RecallCheck(list.current()); });
    if (recalled)
        accept();
    else
        refresh();
}

} // namespace kavro
