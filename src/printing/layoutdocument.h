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
    bool hideIfZero = false;  // ... or all empty or 0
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
// our XML layout file; the renderer turns it into pages. The file:
//
//   <kavro-layout version="1">
//     <page width="80" height="auto" margin="3" font="DejaVu Sans" font-size="8"/>
//     <variable name="SQLD">SELECT ...</variable>
//     <band type="title|page-header|header|group-header|data|detail|group-footer|
//                 footer|page-footer" height="6" dataset="frDB2" condition="[GRUP]"
//           repeat="1" new-page-after="1" master-fields="A;B" detail-fields="C;D">
//       <text name="Toplam" x="0" y="0" w="74" h="5" align="right" valign="center"
//             font="..." size="10" bold="1" italic="1" underline="1" wrap="1"
//             stretch="1" hide-if-empty="1" hide-if-zero="1" frame="all|ltrb" color="#000"
//             background="#eee">[frDB.TOPLAM|N2]</text>
//       <line x1="0" y1="1" x2="74" y2="1" line-width="0.3"/>
//       <frame x="0" y="0" w="74" h="20" sides="all"/>
//       <picture name="PictureLogo" x="0" y="0" w="30" h="15" file="LOGO\LOGO.JPG"/>
//     </band>
//   </kavro-layout>
//
// Lengths are millimetres; height="auto" makes one page as long as its
// content (a receipt). Group headers pair with group footers from the outside
// in: the first header with the last footer.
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
