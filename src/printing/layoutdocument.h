#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

namespace kavro {

// One object placed on a band. Positions and sizes are millimetres from the
// band's top left corner; font sizes are points.
struct LayoutObject
{
    enum class Kind { Text, Line, Frame, Picture };
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;  // a line runs from the top left to the bottom right corner
    QString text; // literal text with [expressions]; for a picture, its file
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    QString fontFamily;  // empty: the layout's font
    double fontSize = 0; // 0: the layout's font size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool wrap = false;        // break long text into lines
    bool stretch = false;     // grow the band when the wrapped text needs it
    bool hideIfEmpty = false; // left out when its fields are all empty
    QString frameSides;       // "l", "t", "r", "b" in any order, or "all"
    double lineWidth = 0.2;   // mm, for lines, frames and text frames
    QColor color = Qt::black;
    QColor background;      // invalid: transparent
    bool keepAspect = true; // pictures
};

struct LayoutBand
{
    enum class Kind {
        Title,
        PageHeader,
        Header,
        GroupHeader,
        Data,
        Detail,
        GroupFooter,
        Footer,
        PageFooter
    };

    Kind kind = Kind::Data;
    QString name;
    double height = 0;              // mm
    QString dataset;                // data and detail bands: the rows they repeat over
    QString condition;              // group header: the expression whose change starts a group
    QString masterFields;           // detail band: fields of the data band's row ...
    QString detailFields;           // ... that the detail rows must match (";" separated)
    bool repeatOnEveryPage = false; // header and group header bands
    bool newPageAfter = false;      // group footer: each group on its own page
    QList<LayoutObject> objects;
};

// A designed layout: the page, the bands and the report variables. Read from
// our XML layout file; the renderer turns it into pages.
class LayoutDocument
{
public:
    static constexpr double kAutoHeight = 0; // page height that grows with the content

    // Parses a layout file. On failure `ok()` is false and `error()` says why
    // (with the line number for malformed XML); nothing throws.
    static LayoutDocument load(const QString& path);
    static LayoutDocument parse(const QByteArray& xml, const QString& sourceName = {});
    // The layout a new layout file starts from.
    static LayoutDocument defaultLayout();

    QByteArray toXml() const;
    bool save(const QString& path, QString* error = nullptr) const;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString sourceName() const { return m_sourceName; }

    double pageWidth = 210;  // mm
    double pageHeight = 297; // mm; kAutoHeight: one page as long as its content
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QString locale = QStringLiteral("tr_TR");
    QMap<QString, QString> variables; // report variables stored with the layout
    QList<LayoutBand> bands;

    bool autoHeight() const { return pageHeight <= kAutoHeight; }
    double contentWidth() const { return pageWidth - marginLeft - marginRight; }
    const LayoutBand* band(LayoutBand::Kind kind) const;
    QList<const LayoutBand*> bandsOf(LayoutBand::Kind kind) const;
    // The object with this name (case-insensitive), or nullptr.
    LayoutObject* object(const QString& name);
    bool hasObject(const QString& name) const;

private:
    QString m_error;
    QString m_sourceName;
};

} // namespace kavro
