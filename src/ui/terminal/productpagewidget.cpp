/*
 * Builds the product page: a tool row with the search field, a clear key and the quantity key,
 * then the tile grid fed from a TileListModel, then the check summary. Touches leave as signals
 * (productTapped, searchTyped, quantityTyped), and the owner pushes its state back through
 * showProducts, showQuantity and showCheck. An entry state picks which of the summary, the numeric
 * keypad or the keyboard sits under the grid; the keypad and the keyboard are made on first use
 * and appended to the layout. applyGrid recomputes the grid size, row limit and tile font from the
 * layout options, the scale and that state.
 */
#include "ui/terminal/productpagewidget.h"

#include "terminal/productmenu.h"
#include "terminal/productsearch.h"
#include "ui/terminal/checksummarypanel.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/tilelistmodel.h"
#include "ui/touch/touchtile.h"
#include "ui/touch/turkishkeyboard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kavro {

namespace {

// The rows of tiles left while the keypad or the keyboard takes the room
// below them.
constexpr int kRowsBesideEntry = 3;

// Shown on the quantity key while no quantity waits; showQuantity goes back to it when given an
// empty label.
const QString kQuantityCaption = QStringLiteral("Adet");

} // namespace

ProductPageWidget::ProductPageWidget(QWidget* parent)
    : QWidget(parent)
    , m_grid(new TileGrid(this))
    , m_model(new TileListModel(this))
    , m_summary(new CheckSummaryPanel(this))
    , m_search(new QLineEdit(this))
    , m_clear(new TouchTile(QStringLiteral("×"), this))
    , m_quantity(new TouchTile(kQuantityCaption, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(3);
    m_search->setPlaceholderText(QStringLiteral("Ürün Ara"));
    m_search->setMinimumHeight(TerminalStyle::TouchSize);
    m_search->setFocusPolicy(Qt::ClickFocus);
    m_search->installEventFilter(this);
    TerminalStyle::apply(m_clear, TerminalStyle::Role::Plain);
    m_clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TerminalStyle::apply(m_quantity, TerminalStyle::Role::Plain);
    m_quantity->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tools->addWidget(m_search, 1);
    tools->addWidget(m_clear);
    tools->addWidget(m_quantity);
    layout->addLayout(tools);

    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);

    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::idClicked, this,
            [this](const QVariant& id) { Q_EMIT productTapped(id.toString()); });
    connect(m_search, &QLineEdit::textEdited, this, &ProductPageWidget::searchTyped);
    // Clearing the field in code does not emit textEdited, so the empty search is sent by hand
    // once the entry is put away.
    connect(m_clear, &TouchTile::clicked, this, [this] {
        m_search->clear();
        showEntry(Entry::None);
        Q_EMIT searchTyped(QString());
    });
    // A second touch on the quantity key while the keypad is up closes it; otherwise the keypad
    // opens empty each time.
    connect(m_quantity, &TouchTile::clicked, this, [this] {
        if (m_entry == Entry::Keypad) {
            showEntry(Entry::None);
            return;
        }
        makeKeypad();
        m_keypad->clear();
        showEntry(Entry::Keypad);
    });
    fitFonts();
}

void ProductPageWidget::makeKeypad()
{
    // Few touches ever need them: the keypad and the keyboard are made when
    // first wanted, and the page has fewer widgets to show until then.
    if (m_keypad)
        return;
    m_keypad = new NumericKeypad(this);
    m_keypad->setDecimalComma(true);
    m_keypad->setConfirmCaption(QStringLiteral("Tamam"));
    m_keypad->setVisible(false);
    // Appended after the summary, so the keypad fills the bottom slot the summary leaves when it
    // is hidden.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_keypad);
    // The keypad is closed before the text is sent, so pendingQuantity is already empty when a
    // receiver asks for it.
    connect(m_keypad, &NumericKeypad::confirmed, this, [this](const QString& text) {
        showEntry(Entry::None);
        Q_EMIT quantityTyped(text);
    });
}

void ProductPageWidget::makeKeyboard()
{
    if (m_keyboard)
        return;
    m_keyboard = new TurkishKeyboard(this);
    m_keyboard->setTarget(m_search);
    m_keyboard->setVisible(false);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_keyboard);
    connect(m_keyboard, &TurkishKeyboard::confirmed, this, [this] { showEntry(Entry::None); });
}

QAbstractButton* ProductPageWidget::clearSearchButton() const
{
    return m_clear;
}

QAbstractButton* ProductPageWidget::quantityButton() const
{
    return m_quantity;
}

void ProductPageWidget::setLayoutOptions(int columns, int rows, int fontSize)
{
    m_columns = columns;
    m_rows = rows;
    m_fontSize = fontSize;
    applyGrid();
}

void ProductPageWidget::setScale(const TerminalStyle::Scale& scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    applyGrid();
}

void ProductPageWidget::applyGrid()
{
    // The scale turns the configured columns and rows into the grid's; setGridSize is skipped when
    // neither changed.
    const int columns = m_scale.columns(m_columns);
    const int rows = m_scale.rows(m_rows);
    if (columns != m_grid->columns() || rows != m_grid->rows())
        m_grid->setGridSize(columns, rows);
    // With an entry open the grid keeps at most kRowsBesideEntry rows, e.g. 6 rows with the keypad
    // up gives qMin(6, 3) = 3; with no entry 0 is passed.
    m_grid->setRowLimit(m_entry == Entry::None ? 0 : qMin(rows, kRowsBesideEntry));
    // E.g. font size 9 at a factor of 1.5 gives qRound(13.5) = 14.
    m_grid->setTileFontSize(qRound(m_fontSize * m_scale.factor));
}

void ProductPageWidget::fitFonts()
{
    const QFont base = font();
    const int height = TerminalStyle::touchHeight(base);
    m_summary->setFont(base);
    m_search->setFont(TerminalStyle::scaled(base, 1.2));
    m_search->setMinimumHeight(height);
    m_clear->setFont(TerminalStyle::scaled(base, 1.4, true));
    m_clear->setFixedSize(height, height);
    m_quantity->setFont(TerminalStyle::scaled(base, 1.2, true));
    // Wide enough for a waiting label such as "999,5 ×" plus 16 pixels, and never narrower than
    // two touch heights.
    m_quantity->setFixedSize(
        qMax(height * 2,
             QFontMetrics(m_quantity->font()).horizontalAdvance(QStringLiteral("999,5 ×")) + 16),
        height);
}

void ProductPageWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Runs whenever the page's font changes, so the tools and the summary follow it and the key
    // sizes are worked out again.
    if (event->type() == QEvent::FontChange)
        fitFonts();
}

void ProductPageWidget::showEntry(Entry entry)
{
    if (entry == m_entry)
        return;
    m_entry = entry;
    // The keypad or the keyboard takes the place of the summary below the
    // tiles, which give up rows to make room.
    if (entry == Entry::Keypad)
        makeKeypad();
    if (entry == Entry::Keyboard)
        makeKeyboard();
    m_summary->setVisible(entry == Entry::None);
    if (m_keypad)
        m_keypad->setVisible(entry == Entry::Keypad);
    if (m_keyboard)
        m_keyboard->setVisible(entry == Entry::Keyboard);
    applyGrid();
}

bool ProductPageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The finger on the field brings the keyboard up; the field taking the
    // focus alone (the window shown again) does not.
    if (watched == m_search && event->type() == QEvent::MouseButtonPress)
        showEntry(Entry::Keyboard);
    return QWidget::eventFilter(watched, event);
}

QString ProductPageWidget::pendingQuantity() const
{
    // Empty unless the keypad is the open entry, so a number left on a keypad that was closed
    // without confirming is not used.
    return m_entry == Entry::Keypad && m_keypad ? m_keypad->text() : QString();
}

void ProductPageWidget::closeEntry()
{
    if (m_entry == Entry::Keypad)
        showEntry(Entry::None);
}

void ProductPageWidget::showProducts(const ProductMenu& menu, const ProductSearch& search)
{
    // A non-empty search text wins over the group; with no search and no product list open, the
    // grid is emptied.
    const bool searching = !search.text().isEmpty();
    const QList<ProductTile>& products =
        searching ? search.found()
                  : (menu.productListOpen() ? menu.products() : QList<ProductTile>());
    QList<TileItem> items;
    items.reserve(products.size());
    for (const ProductTile& p : products) {
        TileItem item;
        item.id = p.code;
        item.caption = p.name.left(45);
        item.background = QColor(0xFF, 0xFF, 0xFF);
        item.foreground = QColor(0x10, 0x2A, 0x43);
        items << item;
    }
    m_model->setItems(std::move(items));
    // Set only when it differs, so text the user is typing is not reset under them.
    if (m_search->text() != search.text())
        m_search->setText(search.text());
    // A new group, or a new search, starts on its first page.
    const QString shown = searching ? QString() : menu.currentGroup();
    // The grid goes back to its first page only when the group or the search text changed, so
    // redrawing the same list keeps the page shown.
    if (shown != m_shownGroup || search.text() != m_shownSearch) {
        m_shownGroup = shown;
        m_shownSearch = search.text();
        m_grid->setPage(0);
    }
}

void ProductPageWidget::showQuantity(const QString& label)
{
    m_quantity->setText(label.isEmpty() ? kQuantityCaption : label);
    TerminalStyle::apply(m_quantity, label.isEmpty() ? TerminalStyle::Role::Plain
                                                     : TerminalStyle::Role::Primary);
}

void ProductPageWidget::showCheck(const TFDM& bill, int selected, int decimals)
{
    m_summary->showCheck(bill, selected, decimals);
}

} // namespace kavro
