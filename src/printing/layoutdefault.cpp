/*
 * Builds the starting layout in code rather than from a file. Two local helpers make text objects
 * and bands. defaultLayout stacks eight bands in print order, sizes their objects from the
 * document's content width, then patches the group header, data band and page footer through their
 * list positions.
 */
#include "printing/layoutdocument.h"

namespace kavro {

namespace {

// A size of 0 leaves the font size unset, and toXml then leaves it out of the file.
LayoutObject text(const QString& name, QRectF rect, const QString& content, double size = 0,
                  bool bold = false)
{
    LayoutObject o;
    o.kind = LayoutObject::Kind::Text;
    o.name = name;
    o.rect = rect;
    o.text = content;
    o.fontSize = size;
    o.bold = bold;
    return o;
}

LayoutBand makeBand(LayoutBand::Kind kind, const QString& name, double height,
                    QList<LayoutObject> objects)
{
    LayoutBand b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

} // namespace

// A plain A4 list over the first dataset, with the named objects that the
// report runs fill in. Every new layout file starts as this one.
LayoutDocument LayoutDocument::defaultLayout()
{
    using Kind = LayoutBand::Kind;
    LayoutDocument doc;
    doc.m_sourceName = QStringLiteral("Page1");
    // Read after the document is made, so it follows the default page width and margins.
    const double w = doc.contentWidth();
    // Built apart from the band list so that its alignment can be set before it is copied in.
    LayoutObject title = text(QStringLiteral("Memo1"), {0, 8, w, 8}, {}, 14, true);
    title.align = LayoutObject::Align::Center;
    // With a content width of 180, the footer's halves start at 0 and 90 and the page footer's
    // thirds at 0, 60 and 120.
    doc.bands << makeBand(Kind::Title, QStringLiteral("ReportTitle1"), 18,
                          {text(QStringLiteral("Unvan1"), {0, 0, w, 7}, {}, 10, true), title})
              << makeBand(Kind::PageHeader, QStringLiteral("PageHeader1"), 7,
                          {text(QStringLiteral("Kosullar"), {0, 0, w, 6}, {}, 8)})
              << makeBand(Kind::Header, QStringLiteral("Header1"), 6, {})
              << makeBand(Kind::GroupHeader, QStringLiteral("GroupHeader1"), 6,
                          {text(QStringLiteral("GMemo"), {0, 0, w, 5}, {}, 0, true)})
              << makeBand(Kind::Data, QStringLiteral("MasterData1"), 5,
                          {text(QStringLiteral("Memo4"), {0, 0, w, 5}, {})})
              << makeBand(Kind::GroupFooter, QStringLiteral("GroupFooter1"), 6,
                          {text(QStringLiteral("Memo2"), {0, 0, w, 5}, {})})
              << makeBand(Kind::Footer, QStringLiteral("Footer1"), 6,
                          {text(QStringLiteral("Memo3"), {0, 0, w / 2, 5}, {}),
                           text(QStringLiteral("Memo5"), {w / 2, 0, w / 2, 5}, {})})
              << makeBand(Kind::PageFooter, QStringLiteral("PageFooter1"), 8,
                          {text(QStringLiteral("Memo36"), {0, 2, w / 3, 5},
                                QStringLiteral("[@DATE]"), 7),
                           text(QStringLiteral("Yetkili"), {w / 3, 2, w / 3, 5}, {}, 7),
                           text(QStringLiteral("Memo34"), {2 * w / 3, 2, w / 3, 5},
                                QStringLiteral("Sayfa [@PAGE] / [@PAGES]"), 7)});
    // Index 3 is the group header in the order above. readBand rejects a group header without a
    // condition, so without this a saved default layout would not load again.
    doc.bands[3].condition = QStringLiteral("1");
    // Index 4 is the data band; "frDB" is the name the first dataset is bound under.
    doc.bands[4].dataset = QStringLiteral("frDB");
    // The last band is the page footer and its last object is the page counter, which is set flush
    // right.
    doc.bands.last().objects.last().align = LayoutObject::Align::Right;
    return doc;
}

} // namespace kavro
