#pragma once

#include "bill/checkline.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace kavro {

// The lines of the current check as the line grid shows them: product (with
// its extras or note), quantity, unit price and amount. New lines are dark,
// sent ones blue, printed ones grey, returns red; the state of a line (for
// its mark) is StateRole.
class CheckLinesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Product, Quantity, Price, Amount, ColumnCount };
    enum LineState { New, Sent, Printed, Comment };
    static constexpr int StateRole = Qt::UserRole;
    static constexpr int NoteRole = Qt::UserRole + 1; // the extras or note alone
    static constexpr int NameRole = Qt::UserRole + 2; // the product's name alone

    using QAbstractTableModel::QAbstractTableModel;

    // Where prices may be typed by hand the price cells are editable; what
    // is typed goes to `typed` (row and text), which changes the line.
    using PriceTyped = std::function<void(int row, const QString& text)>;
    void setPriceTyping(PriceTyped typed) { m_priceTyped = std::move(typed); }
    bool pricesEditable() const { return bool(m_priceTyped); }

    void setLines(const QList<CheckLine>& lines, int decimals);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const CheckLine& line, int column) const;

    QList<CheckLine> m_lines;
    int m_decimals = 2;
    PriceTyped m_priceTyped;
};

} // namespace kavro
