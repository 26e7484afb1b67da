#include "ui/terminal/checkpagewidget.h"

#include "bill/checkmodule.h"
#include "data/terminalstate.h"
#include "ui/terminal/checklinesmodel.h"
#include "ui/terminal/terminalstyle.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kavro {

namespace {

QString dateText(const QVariant& value)
{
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
    return stamp.isValid() ? stamp.time().toString(QStringLiteral("HH:mm")) : text.left(5);
}

} // namespace

CheckPageWidget::CheckPageWidget(QWidget* parent)
    : QWidget(parent)
    , m_account(new QPushButton(QStringLiteral("Hesap"), this))
    , m_kind(new QLabel(this))
    , m_customer(new QLabel(this))
    , m_waiter(new QLabel(this))
    , m_opened(new QLabel(this))
    , m_table(new QLabel(this))
    , m_happyHour(new QLabel(QStringLiteral("Happy Hour Devrede"), this))
    , m_grid(new QTableView(this))
    , m_model(new CheckLinesModel(this))
    , m_total(new QLabel(this))
    , m_hold(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);

    // Who and what: the label "Hesap" (a touch target of its own), the kind,
    // the customer; then the waiter, the table and when it was opened.
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(8);
    head->setVerticalSpacing(0);
    m_account->setProperty("role", QStringLiteral("heading"));
    m_account->setFlat(true);
    m_account->setMinimumHeight(TerminalStyle::TouchSize - 14);
    m_kind->setProperty("role", QStringLiteral("caption"));
    m_customer->setProperty("role", QStringLiteral("caption"));
    m_happyHour->setProperty("role", QStringLiteral("happyHour"));
    m_happyHour->setVisible(false);
    head->addWidget(m_account, 0, 0);
    head->addWidget(m_table, 0, 1);
    head->addWidget(m_kind, 0, 2);
    head->addWidget(m_happyHour, 0, 3, Qt::AlignRight);
    head->addWidget(m_waiter, 1, 0, 1, 2);
    head->addWidget(m_opened, 1, 2);
    head->addWidget(m_customer, 1, 3, Qt::AlignRight);
    head->setColumnStretch(3, 1);
    layout->addLayout(head);
    connect(m_account, &QPushButton::clicked, this, &CheckPageWidget::accountLabelTapped);

    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setMinimumSectionSize(TerminalStyle::TouchSize - 8);
    m_grid->horizontalHeader()->setSectionResizeMode(CheckLinesModel::Product,
                                                     QHeaderView::Stretch);
    m_grid->setWordWrap(true);
    // Rows and number columns fit their contents, but only the rows a touch
    // changed are measured again: a long check is not measured whole at
    // every tap, as a header that sizes itself would do.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitAll(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitRows(first, last, true); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                fitRows(from.row(), to.row(), from.column() == CheckLinesModel::Product);
            });
    // A wider or narrower product column wraps the names anew.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldSize, int newSize) {
                if (column == CheckLinesModel::Product && oldSize != newSize)
                    m_grid->resizeRowsToContents();
            });
    fitAll();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT lineTapped(index.row()); });
    connect(m_grid, &QTableView::customContextMenuRequested, this, &CheckPageWidget::showLineMenu);
    layout->addWidget(m_grid, 1);

    auto* totalRow = new QHBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("Toplam"), this);
    totalCaption->setProperty("role", QStringLiteral("caption"));
    m_total->setProperty("role", QStringLiteral("total"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(totalCaption);
    totalRow->addWidget(m_total, 1);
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
            QString role;
            if (caption == u"Ara Hesap" || caption == u"Çek &Kapat" || caption == u"Adisyon")
                role = QStringLiteral("primary");
            else if (caption == u"Vazgeç")
                role = QStringLiteral("danger");
            row->addWidget(addButton(caption, role));
        }
        layout->addLayout(row);
    }
    QFont big = m_buttons.value(QStringLiteral("+"))->font();
    big.setPointSize(big.pointSize() + 6);
    m_buttons.value(QStringLiteral("+"))->setFont(big);
    m_buttons.value(QStringLiteral("−"))->setFont(big);
}

void CheckPageWidget::fitAll()
{
    for (int c = CheckLinesModel::Quantity; c < CheckLinesModel::ColumnCount; ++c)
        m_grid->resizeColumnToContents(c);
    m_grid->resizeRowsToContents();
}

void CheckPageWidget::fitRows(int first, int last, bool heights)
{
    const QFontMetrics metrics = m_grid->fontMetrics();
    for (int row = first; row <= last; ++row) {
        // A number wider than its column widens it; columns do not shrink
        // until the next check. The plain width of the text tells whether
        // the cell needs measuring at all.
        for (int c = CheckLinesModel::Quantity; c < CheckLinesModel::ColumnCount; ++c) {
            const QModelIndex cell = m_model->index(row, c);
            const int width = m_grid->columnWidth(c);
            if (metrics.horizontalAdvance(cell.data().toString()) + 16 <= width)
                continue;
            const int wanted = m_grid->sizeHintForIndex(cell).width();
            if (wanted > width)
                m_grid->setColumnWidth(c, wanted);
        }
        if (heights)
            m_grid->resizeRowToContents(row);
    }
}

QPushButton* CheckPageWidget::addButton(const QString& caption, const QString& role)
{
    auto* button = new QPushButton(caption, this);
    button->setMinimumHeight(TerminalStyle::TouchSize);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!role.isEmpty())
        button->setProperty("role", role);
    m_buttons.insert(caption, button);
    return button;
}

void CheckPageWidget::setPriceTyping(std::function<void(int row, const QString& text)> typed)
{
    const bool editable = bool(typed);
    if (editable == m_model->pricesEditable())
        return;
    m_model->setPriceTyping(std::move(typed));
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                           QAbstractItemView::SelectedClicked |
                                           QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void CheckPageWidget::setAvailable(const QString& caption, bool available)
{
    m_available.insert(caption, available);
}

void CheckPageWidget::showCheck(const TFDM& bill, const TerminalState& state, int selected,
                                int decimals)
{
    const bool hasCheck = bill.hasCheck();
    const CheckRow& check = bill.check();
    m_model->setLines(hasCheck ? bill.lines() : QList<CheckLine>(), decimals);
    if (selected >= 0 && selected < m_model->rowCount())
        m_grid->selectRow(selected);
    else
        m_grid->clearSelection();

    m_table->setText(hasCheck ? QStringLiteral("Masa %1").arg(check.tableNo()) : QString());
    m_kind->setText(hasCheck ? check.text(QStringLiteral("TUR")) : QString());
    const QString customer = hasCheck
                                 ? (check.text(QStringLiteral("MUSTERIKODU")) + QLatin1Char(' ') +
                                    check.text(QStringLiteral("MUSTERIADI")))
                                       .trimmed()
                                 : QString();
    m_customer->setText(customer);
    m_waiter->setText(hasCheck ? check.text(QStringLiteral("GADI")) : QString());
    m_opened->setText(hasCheck
                          ? (dateText(check.value(QStringLiteral("TARIH"))) + QLatin1Char(' ') +
                             timeText(check.value(QStringLiteral("ASAATI"))))
                                .trimmed()
                          : QString());
    m_happyHour->setVisible(state.happyHourLabelVisible);
    m_total->setText(hasCheck
                         ? TerminalStyle::money(check.amount(QStringLiteral("TOPLAM")), decimals)
                         : QString());

    // "Vazgeç", "Ara Hesap", "Adisyon" and "Çek Kapat" work exactly when a
    // check is open; the line buttons need a line.
    const bool hasLine = hasCheck && selected >= 0 && selected < bill.lineCount();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const QString& caption = it.key();
        bool enabled = hasCheck;
        if (caption == u"Sil / İade" || caption == u"−" || caption == u"+" || caption == u"Ek" ||
            caption == u"Satır Sil")
            enabled = hasLine;
        it.value()->setEnabled(enabled && m_available.value(caption, true));
    }
}

void CheckPageWidget::showLineMenu(const QPoint& position)
{
    const QModelIndex index = m_grid->indexAt(position);
    if (!index.isValid())
        return;
    Q_EMIT lineTapped(index.row());
    QMenu menu(this);
    QAction* complimentary = menu.addAction(QStringLiteral("İkram Et"));
    if (menu.exec(m_grid->viewport()->mapToGlobal(position)) == complimentary)
        Q_EMIT complimentaryChosen();
}

bool CheckPageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                m_holdPoint = press->position().toPoint();
                m_hold->start();
            }
            break;
        }
        case QEvent::MouseMove:
            if ((static_cast<QMouseEvent*>(event)->position().toPoint() - m_holdPoint)
                    .manhattanLength() > 12)
                m_hold->stop();
            break;
        case QEvent::MouseButtonRelease:
            m_hold->stop();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString CheckPageWidget::totalText() const
{
    return m_total->text();
}

bool CheckPageWidget::happyHourShown() const
{
    return !m_happyHour->isHidden();
}

} // namespace kavro
