#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace kavro {

// A month of days to tap, in Turkish, Monday first: every day, the month's
// arrows and the year's arrows a fingertip wide and high.
class TouchDatePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumKeySize = 44;

    explicit TouchDatePicker(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    // Shows the month of `date` with that day marked.
    void setDate(const QDate& date);

    // The month on the page; it may differ from the marked day's.
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    void showMonth(int year, int month);
    // "Mart 2026".
    QString monthTitle() const;

    // The button of a day of the month shown; nullptr for a day it has not.
    QPushButton* dayButton(int day) const;
    QList<QPushButton*> dayButtons() const { return m_days; }
    // "<" and ">" turn the month, "«" and "»" the year.
    QPushButton* navigationButton(const QString& caption) const;

    static QLocale turkish() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

Q_SIGNALS:
    void dateChanged(const QDate& date);

private:
    void refresh();
    QPushButton* addNavigation(const QString& caption, int months);

    QDate m_date;
    int m_year = 2000;
    int m_month = 1;
    QLabel* m_title = nullptr;
    QList<QPushButton*> m_navigation;
    QList<QPushButton*> m_days; // 6 weeks of 7 cells
    QButtonGroup* m_group = nullptr;
};

} // namespace kavro
