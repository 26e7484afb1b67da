/*
 * Builds the check page: a header with the "Hesap" tile, a two-line heading and a Happy Hour
 * label; the CheckLinesView over a CheckLinesModel; the total; and three rows of TouchTile buttons
 * kept in m_buttons by caption. showCheck refreshes it all. It loads the lines into the model,
 * selects a line, writes the heading and total, and enables each button from whether a check and a
 * line exist, together with the flags from setAvailable. Taps and holds on the list come out as
 * lineTapped, and a hold also pops the line menu inside the window. fitFonts sizes every text and
 * tile from the page font, at construction and on each font change.
 */
#include "ui/terminal/checkpagewidget.h"

#include "bill/checkmodule.h"
#include "data/terminalstate.h"
#include "ui/terminal/checklinesmodel.h"
#include "ui/terminal/checklinesview.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/touch/cachedlabel.h"
#include "ui/touch/touchtile.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace kavro {

namespace {

QString dateText(const QVariant& value)
{
    // Accepts a date or a date-time; any other value that gives no valid date is shown as its
    // plain text.
    const QDate date =
        value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
}

QString timeText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time().toString(QStringLiteral("HH:mm"));
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    // Stored as text by older programmes: "HH:MM[:SS]", possibly after a date.
    const QString text = value.toString();
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text that is not a full ISO stamp keeps its first five characters, so "14:30:15" becomes
    // "14:30".
    return stamp.isValid() ? stamp.time().toString(QStringLiteral("HH:mm")) : text.left(5);
}

QString joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts) {
        // Parts that are empty once trimmed are dropped, so a check without a kind or customer
        // shows no stray separators.
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(QStringLiteral("  ·  "));
}

const QStringList& lineButtons()
{
    // Captions of the buttons that act on one line; showCheck enables these only while a line is
    // selected, and the other buttons whenever a check is open.
    static const QStringList captions{QStringLiteral("Sil / İade"), QStringLiteral("−"),
                                      QStringLiteral("+"), QStringLiteral("Ek"),
                                      QStringLiteral("Satır Sil")};
    return captions;
}

} // namespace

CheckPageWidget::CheckPageWidget(QWidget* parent)
    : QWidget(parent)
    , m_account(new TouchTile(QStringLiteral("Hesap"), this))
    , m_heading(new CachedLabel(this))
    , m_happyHour(new CachedLabel(QStringLiteral("Happy Hour Devrede"), this))
    , m_lines(new CheckLinesView(this))
    , m_model(new CheckLinesModel(this))
    , m_totalCaption(new CachedLabel(QStringLiteral("Toplam"), this))
    , m_total(new CachedLabel(this))
    , m_lineMenu(new QMenu(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);

    // Who and what: the label "Hesap" (a touch target of its own), then the
    // table, the kind and the customer, the waiter and when it was opened.
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(0);
    TerminalStyle::apply(m_account, TerminalStyle::Role::Heading);
    m_account->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_heading->setLineCount(2);
    m_heading->setColors(TerminalStyle::ink());
    m_happyHour->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_happyHour->setColors(Qt::white, QColor(0xD6, 0x45, 0x45));
    m_happyHour->setVisible(false);
    // The tile and the heading each span both grid rows, the Happy Hour label sits at the top
    // right, and only the heading's column stretches.
    head->addWidget(m_account, 0, 0, 2, 1);
    head->addWidget(m_heading, 0, 1, 2, 1);
    head->addWidget(m_happyHour, 0, 2, Qt::AlignRight | Qt::AlignTop);
    head->setColumnStretch(1, 1);
    layout->addLayout(head);
    connect(m_account, &TouchTile::clicked, this, &CheckPageWidget::accountLabelTapped);

    m_lines->setModel(m_model);
    connect(m_lines, &CheckLinesView::rowTapped, this, &CheckPageWidget::lineTapped);
    connect(m_lines, &CheckLinesView::rowHeld, this, &CheckPageWidget::showLineMenu);
    // Stretch 1 gives the list all free height, since the other rows keep their own heights.
    layout->addWidget(m_lines, 1);

    auto* totalRow = new QHBoxLayout;
    m_totalCaption->setColors(TerminalStyle::captionInk());
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setColors(TerminalStyle::ink());
    totalRow->addWidget(m_totalCaption, 1);
    // The caption and the amount share the row 1 to 3.
    totalRow->addWidget(m_total, 3);
    layout->addLayout(totalRow);

    // The line buttons, the check buttons, then the further operations.
    const QList<QStringList> rows = {{QStringLiteral("Sil / İade"), QStringLiteral("−"),
                                      QStringLiteral("+"), QStringLiteral("Ek")},
                                     {QStringLiteral("Ara Hesap"), QStringLiteral("Çek &Kapat"),
                                      QStringLiteral("Vazgeç"), QStringLiteral("Satır Sil"),
                                      QStringLiteral("Adisyon")},
                                     {QStringLiteral("Opsiyonlar"), QStringLiteral("Fatura"),
                                      QStringLiteral("Happy Hour"), QStringLiteral("HH İkram")}};
    for (const QStringList& captions : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        for (const QString& caption : captions) {
            TerminalStyle::Role role = TerminalStyle::Role::Plain;
            // Roles are matched on the exact caption text, including the & in "Çek &Kapat"; these
            // three are Primary, "Vazgeç" is Danger, and the rest are Plain.
            if (caption == u"Ara Hesap" || caption == u"Çek &Kapat" || caption == u"Adisyon")
                role = TerminalStyle::Role::Primary;
            else if (caption == u"Vazgeç")
                role = TerminalStyle::Role::Danger;
            row->addWidget(addButton(caption, role));
        }
        layout->addLayout(row);
    }

    // The line's menu: as large as the buttons, for a finger.
    QAction* complimentary = m_lineMenu->addAction(QStringLiteral("İkram Et"));
    connect(complimentary, &QAction::triggered, this, &CheckPageWidget::complimentaryChosen);
    // Run once here, because changeEvent covers only later font changes.
    fitFonts();
}

TouchTile* CheckPageWidget::addButton(const QString& caption, TerminalStyle::Role role)
{
    auto* button = new TouchTile(caption, this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TerminalStyle::apply(button, role);
    // Tiles are stored under their caption, which is how button(), fitFonts and showCheck find
    // them.
    m_buttons.insert(caption, button);
    return button;
}

void CheckPageWidget::fitFonts()
{
    // The page's own font follows the screen; what stands out is larger.
    const QFont base = font();
    m_lines->setFont(base);
    m_heading->setFont(base);
    m_account->setFont(TerminalStyle::scaled(base, 1.3, true));
    // Wide enough for "Hesap" plus 16 px and at least the touch size, and as tall as the two-line
    // heading.
    m_account->setFixedSize(
        qMax(TerminalStyle::TouchSize,
             QFontMetrics(m_account->font()).horizontalAdvance(QStringLiteral("Hesap")) + 16),
        qMax(TerminalStyle::TouchSize, m_heading->sizeHint().height()));
    m_total->setFont(TerminalStyle::scaled(base, 1.8, true));
    m_totalCaption->setFont(TerminalStyle::scaled(base, 1.1));
    m_happyHour->setFont(TerminalStyle::scaled(base, 1.0, true));
    const int height = TerminalStyle::touchHeight(base);
    for (TouchTile* button : std::as_const(m_buttons)) {
        button->setFont(TerminalStyle::scaled(base, 1.0, true));
        button->setFixedHeight(height);
    }
    const QFont sign = TerminalStyle::scaled(base, 1.6, true);
    // The "+" and "−" tiles get a larger sign font; both captions are created in the constructor.
    m_buttons.value(QStringLiteral("+"))->setFont(sign);
    m_buttons.value(QStringLiteral("−"))->setFont(sign);
    m_lineMenu->setFont(TerminalStyle::scaled(base, 1.3));
}

void CheckPageWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitFonts();
}

QAbstractButton* CheckPageWidget::button(const QString& caption) const
{
    return m_buttons.value(caption);
}

QAbstractButton* CheckPageWidget::accountLabel() const
{
    return m_account;
}

void CheckPageWidget::setPriceTyping(std::function<void(int row, const QString& text)> typed)
{
    // An empty function turns editing off in both the model and the view.
    const bool editable = bool(typed);
    m_model->setPriceTyping(std::move(typed));
    m_lines->setPricesEditable(editable);
}

void CheckPageWidget::setAvailable(const QString& caption, bool available)
{
    // Takes effect at the next showCheck; a caption that was never set counts as available.
    m_available.insert(caption, available);
}

void CheckPageWidget::showCheck(const TFDM& bill, const TerminalState& state, int selected,
                                int decimals)
{
    const bool hasCheck = bill.hasCheck();
    const CheckRow& check = bill.check();
    m_model->setLines(hasCheck ? bill.lines() : QList<CheckLine>(), decimals);
    // A selection outside the new lines becomes none.
    m_lines->setSelectedRow(selected >= 0 && selected < m_model->rowCount() ? selected : -1);

    if (hasCheck) {
        const QString customer = check.text(QStringLiteral("MUSTERIKODU")) + QLatin1Char(' ') +
                                 check.text(QStringLiteral("MUSTERIADI"));
        const QString opened = dateText(check.value(QStringLiteral("TARIH"))) + QLatin1Char(' ') +
                               timeText(check.value(QStringLiteral("ASAATI")));
        m_heading->setText(joined({QStringLiteral("Masa %1").arg(check.tableNo()),
                                   check.text(QStringLiteral("TUR")), customer}) +
                           QLatin1Char('\n') +
                           joined({check.text(QStringLiteral("GADI")), opened}));
        m_total->setText(TerminalStyle::money(check.amount(QStringLiteral("TOPLAM")), decimals));
    } else {
        m_heading->setText(QString());
        m_total->setText(QString());
    }
    m_happyHour->setVisible(state.happyHourLabelVisible);

    // "Vazgeç", "Ara Hesap", "Adisyon" and "Çek Kapat" work exactly when a
    // check is open; the line buttons need a line.
    const bool hasLine = hasCheck && selected >= 0 && selected < bill.lineCount();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const bool enabled = lineButtons().contains(it.key()) ? hasLine : hasCheck;
        // A button is enabled only when both its rule and its setAvailable flag allow it.
        it.value()->setEnabled(enabled && m_available.value(it.key(), true));
    }
}

void CheckPageWidget::showLineMenu(int row, const QPoint& globalPosition)
{
    // The held line is selected first, so the menu's action applies to it.
    Q_EMIT lineTapped(row);
    // The menu opens under the finger, but never beyond the terminal's
    // window: on a small screen that is the edge of the glass.
    const QSize size = m_lineMenu->sizeHint();
    const QWidget* screen = window();
    const QRect bounds(screen->mapToGlobal(QPoint(0, 0)), screen->size());
    // The menu is centred on the finger, then clamped inside the window: in an 800 px wide window
    // at x 0, a 200 px menu starts no further right than 600.
    QPoint at = globalPosition - QPoint(size.width() / 2, size.height() / 2);
    at.setX(qBound(bounds.left(), at.x(), bounds.right() + 1 - size.width()));
    at.setY(qBound(bounds.top(), at.y(), bounds.bottom() + 1 - size.height()));
    m_lineMenu->popup(at);
}

QString CheckPageWidget::totalText() const
{
    return m_total->text();
}

QString CheckPageWidget::headerText() const
{
    return m_heading->text();
}

bool CheckPageWidget::happyHourShown() const
{
    // Reads the label's own hidden flag, so it answers correctly even while the page itself is not
    // on screen.
    return !m_happyHour->isHidden();
}

} // namespace kavro
