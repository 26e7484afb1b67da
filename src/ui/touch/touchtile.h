#pragma once

#include <QAbstractButton>
#include <QColor>

namespace kavro {

// One button of a touch screen: a flat coloured face with a caption that wraps
// at word boundaries and ends in "…" when it does not fit, so a long product
// name never loses its beginning or gets cut through the middle of a line.
class TouchTile : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int MinimumSize = 44;

    explicit TouchTile(QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& foreground);
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The caption as painted into a box of the given size: one entry per line,
    // the last one elided when the text needs more lines than fit.
    static QStringList wrappedLines(const QString& text, const QFont& font, const QSize& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QColor m_foreground;
    // The caption's lines for the last text, font and box painted: a tile is
    // painted again on every press, its caption rarely changes.
    QString m_linesFor;
    QStringList m_lines;
};

} // namespace kavro
