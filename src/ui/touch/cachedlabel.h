#pragma once

#include <QColor>
#include <QList>
#include <QStaticText>
#include <QWidget>

namespace kavro {

// A line or two of text that a touch screen redraws often: laid out once per
// text, font and width, painted without the style, and of a height that the
// text does not change, so that a new text never lays the page out again.
// Too long a line ends in "…".
class CachedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CachedLabel(QWidget* parent = nullptr);
    explicit CachedLabel(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // How many lines the label is high; more lines of text are cut.
    void setLineCount(int lines);
    void setAlignment(Qt::Alignment alignment);
    void setColors(const QColor& foreground, const QColor& background = {});
    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QString m_text;
    int m_lineCount = 1;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_foreground;
    QColor m_background;
    bool m_laidOut = false;
    QList<QStaticText> m_lines;
    int m_lineHeight = 0;
};

} // namespace kavro
