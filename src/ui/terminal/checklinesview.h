#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

class QLineEdit;
class QTimer;

namespace kavro {

class CheckLinesModel;

// The lines of the check as a finger works them: rows a finger can hit, a
// tap selects a line, a finger held on it selects it and, lifted, asks for
// its menu, a finger drawn up or down scrolls. A mouse does the same with its left button (the
// right one asks for the menu at once). The header names the columns and, once on the page, what
// the marks of new, sent and printed lines mean.
//
// The view paints without the style from texts it lays out only when their
// row changes: a touch that changes one line costs one row, however long
// the check.
class CheckLinesView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HoldMilliseconds = 550;

    explicit CheckLinesView(QWidget* parent = nullptr);

    void setModel(CheckLinesModel* model);
    CheckLinesModel* model() const { return m_model; }

    // The line the buttons act on, -1 for none; it is scrolled into view.
    void setSelectedRow(int row);
    int selectedRow() const { return m_selected; }

    int rowHeight() const { return m_rowHeight; }
    // Where a row or one of its cells is now, in the view's coordinates
    // (outside the view when scrolled away).
    QRect rowRect(int row) const;
    QRect cellRect(int row, int column) const;
    int rowAt(const QPoint& position) const;
    int scrollOffset() const { return m_scroll; }

    // The legend of the header: what each mark stands for.
    static QString legendText();

    // The price cell of the selected line opens an editor when tapped
    // (where prices are typed by hand); what is typed goes to the model.
    void setPricesEditable(bool editable);
    QLineEdit* priceEditor() const;

Q_SIGNALS:
    void rowTapped(int row);
    // A finger (or the left button) held on a row and lifted, or the right
    // button pressed.
    void rowHeld(int row, const QPoint& globalPosition);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // One row as painted: its texts laid out, its look.
    struct Row
    {
        QStaticText product; // elided to `productWidth`
        QString productFull;
        QStaticText note;
        QString noteFull;
        QStaticText quantity, price, amount;
        QColor ink;
        int state = 0; // CheckLinesModel::LineState
        bool italic = false;
        int productWidth = -1;
    };

    void reset();
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    Row rowOf(int row);
    void widenColumns(const Row& row);
    void fitProduct(Row& row, int width);
    void measure();
    int headerHeight() const { return m_headerHeight; }
    int contentHeight() const;
    void scrollBy(int pixels);
    void scrollToRow(int row);
    void press(const QPoint& position);
    void move(const QPoint& position);
    void release(const QPoint& position);
    void held();
    void openEditor(int row);
    void closeEditor(bool commit);
    int columnX(int column) const;
    int columnWidth(int column) const;

    CheckLinesModel* m_model = nullptr;
    QList<Row> m_rows;
    int m_selected = -1;
    int m_scroll = 0;
    int m_rowHeight = 44;
    int m_headerHeight = 20;
    int m_widths[4] = {0, 0, 0, 0}; // the number columns widen, never shrink
    QFont m_noteFont;
    QFont m_italicFont;
    QStaticText m_titles[4];
    QStaticText m_legend[3];
    QStaticText m_marks[3];
    int m_lineHeight = 0;
    int m_noteHeight = 0;

    // A finger or button down: where, on which row, and what it became.
    QTimer* m_hold;
    QPoint m_pressAt;
    QPoint m_lastAt;
    int m_pressRow = -1;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_held = false;

    bool m_pricesEditable = false;
    QPointer<QLineEdit> m_editor;
    int m_editorRow = -1;
};

} // namespace kavro
