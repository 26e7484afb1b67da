/*
 * Builds a Monday-first month of 6×7 checkable day buttons below the month and year arrows and the
 * Turkish weekday names. setDate marks a day and shows its month, showMonth only turns the page,
 * and refresh relabels, hides and checks the 42 cells for the shown year and month. A tapped day
 * builds its date from the shown month and the button's text, so the text must hold the day
 * number. dateChanged fires only when the marked date really changes.
 */
#include "ui/touch/touchdatepicker.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kavro {

namespace {
constexpr int kColumns = 7;
constexpr int kWeeks = 6;
} // namespace

TouchDatePicker::TouchDatePicker(QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);

    // The months argument is added to the first of the shown month: ±1 for the month arrows and
    // ±12 for the year arrows.
    grid->addWidget(addNavigation(QStringLiteral("«"), -12), 0, 0);
    grid->addWidget(addNavigation(QStringLiteral("<"), -1), 0, 1);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    grid->addWidget(m_title, 0, 2, 1, 3);
    grid->addWidget(addNavigation(QStringLiteral(">"), 1), 0, 5);
    grid->addWidget(addNavigation(QStringLiteral("»"), 12), 0, 6);

    const QLocale tr = turkish();
    for (int column = 0; column < kColumns; ++column) {
        // QLocale::dayName counts 1 for Monday through 7 for Sunday, so column 0 is Monday, as
        // refresh expects.
        auto* name = new QLabel(tr.dayName(column + 1, QLocale::ShortFormat), this);
        name->setAlignment(Qt::AlignCenter);
        grid->addWidget(name, 1, column);
    }
    m_group->setExclusive(true);
    for (int cell = 0; cell < kColumns * kWeeks; ++cell) {
        auto* day = new QPushButton(this);
        day->setCheckable(true);
        day->setAutoDefault(false);
        day->setFocusPolicy(Qt::NoFocus);
        day->setMinimumSize(MinimumKeySize, MinimumKeySize);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Days outside the month keep their room: the grid does not jump
        // from month to month.
        policy.setRetainSizeWhenHidden(true);
        day->setSizePolicy(policy);
        // Rows 0 and 1 hold the arrows and the day names, so cell 0 lands at row 2, column 0 and
        // cell 41 at row 7, column 6.
        grid->addWidget(day, 2 + cell / kColumns, cell % kColumns);
        m_group->addButton(day);
        connect(day, &QPushButton::clicked, this, [this, day] {
            // The year and month come from the shown page, not from m_date: tapping 5 while March
            // 2026 is shown marks 5 March 2026, even if the marked day was in January.
            const QDate picked(m_year, m_month, day->text().toInt());
            if (picked == m_date)
                return;
            m_date = picked;
            Q_EMIT dateChanged(m_date);
        });
        m_days << day;
    }
    for (int row = 2; row < 2 + kWeeks; ++row)
        grid->setRowStretch(row, 1);
    // m_date starts invalid, so this call always emits dateChanged, at a time when no receiver can
    // be connected yet.
    setDate(QDate::currentDate());
}

QPushButton* TouchDatePicker::addNavigation(const QString& caption, int months)
{
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(MinimumKeySize, MinimumKeySize);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this, months] {
        // Stepping from day 1 means no day is ever clamped: December 2025 plus 1 gives January
        // 2026, and January 2026 minus 12 gives January 2025.
        const QDate first = QDate(m_year, m_month, 1).addMonths(months);
        showMonth(first.year(), first.month());
    });
    m_navigation << b;
    return b;
}

QPushButton* TouchDatePicker::navigationButton(const QString& caption) const
{
    for (QPushButton* b : m_navigation)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TouchDatePicker::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // Compared before the assignment, so setting the same date again re-shows its month without
    // emitting.
    const bool changed = date != m_date;
    m_date = date;
    showMonth(date.year(), date.month());
    if (changed)
        Q_EMIT dateChanged(m_date);
}

void TouchDatePicker::showMonth(int year, int month)
{
    // An impossible month, such as 13, leaves the page and the fields as they were.
    if (!QDate(year, month, 1).isValid())
        return;
    m_year = year;
    m_month = month;
    refresh();
}

QString TouchDatePicker::monthTitle() const
{
    return turkish().standaloneMonthName(m_month) + QLatin1Char(' ') + QString::number(m_year);
}

QPushButton* TouchDatePicker::dayButton(int day) const
{
    // Hidden cells have empty text, and the isHidden test keeps them from ever matching.
    for (QPushButton* b : m_days)
        if (!b->isHidden() && b->text().toInt() == day)
            return b;
    return nullptr;
}

void TouchDatePicker::refresh()
{
    m_title->setText(monthTitle());
    const QDate first(m_year, m_month, 1);
    // dayOfWeek is 1 for Monday, so lead counts the blank cells before day 1. A month that starts
    // on a Wednesday has lead 2, so cell 2 shows day 1 and cells 0 and 1 are hidden.
    const int lead = first.dayOfWeek() - 1; // Monday first
    const int days = first.daysInMonth();
    // The exclusive group keeps one button checked; a month without the
    // marked day shows none.
    m_group->setExclusive(false);
    for (int cell = 0; cell < m_days.size(); ++cell) {
        QPushButton* b = m_days.at(cell);
        const int day = cell - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        b->setVisible(inMonth);
        b->setText(inMonth ? QString::number(day) : QString());
        b->setChecked(inMonth && QDate(m_year, m_month, day) == m_date);
    }
    m_group->setExclusive(true);
}

} // namespace kavro
