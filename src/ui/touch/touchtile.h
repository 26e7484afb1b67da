#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStaticText>

namespace kavro {

// One button of a touch screen: a flat coloured face with a caption that wraps
// at word boundaries and ends in "…" when it does not fit, so a long product
// name never loses its beginning or gets cut through the middle of a line.
// Below the caption a tile may carry a note in a smaller type (a table's open
// total, the page of a paged grid).
//
// A tile paints itself without the style: the terminal redraws many of them
// at every touch, and its caption is laid out once, not at every paint.
class TouchTile : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int MinimumSize = 44;

    explicit TouchTile(QWidget* parent = nullptr);
    explicit TouchTile(const QString& caption, QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& foreground);
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    // The face of a checked tile (a page tab in front); without it a checked
    // tile looks pressed.
    void setCheckedColors(const QColor& background, const QColor& foreground);
    // A flat tile shows only its caption until it is pressed.
    void setFlat(bool flat);

    void setNote(const QString& note);
    QString note() const { return m_note; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The caption as painted into a box of the given size: one entry per line,
    // the last one elided when the text needs more lines than fit.
    static QStringList wrappedLines(const QString& text, const QFont& font, const QSize& box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void paintTile(QPainter& painter, const QColor& face, const QColor& edge, const QColor& ink,
                   bool drawFace) const;

    // What the picture of the tile was painted with.
    struct Look
    {
        QRgb face = 0, edge = 0, ink = 0;
        bool drawFace = false;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };

    QColor m_background;
    QColor m_foreground;
    QColor m_checkedBackground;
    QColor m_checkedForeground;
    QString m_note;
    bool m_flat = false;
    // The caption and the note as laid out for the text, font and size last
    // painted: a tile is painted again on every press, its caption rarely
    // changes.
    bool m_laidOut = false;
    QString m_laidOutText;
    QList<QStaticText> m_lines;
    QStaticText m_noteText;
    QFont m_noteFont;
    int m_lineHeight = 0;
    int m_noteHeight = 0;
    QPixmap m_picture;
    Look m_pictureLook;
};

} // namespace kavro
