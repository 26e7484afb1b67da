/*
 * Reads and writes layout documents as XML. parse walks the root's page, variable and band
 * elements, and readBand reads each band's line, frame, picture and text objects. Every attribute
 * passes through Attributes, which throws LayoutError tagged with the reader's line number. parse
 * catches that error, clears the bands and keeps the message in m_error, so callers check the
 * error instead of catching anything. toXml writes the same element names and leaves out many
 * values equal to what the reader assumes when they are absent. band, bandsOf and object look up
 * parts of an already loaded document.
 */
#include "printing/layoutdocument.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <stdexcept>

namespace kavro {

namespace {

// parse requires the first element to have this name, and toXml writes it as the root.
const QString kRootElement = QStringLiteral("kavro-layout");

struct BandName
{
    LayoutBand::Kind kind;
    const char* name;
};

// Used in both directions: bandTypeName looks up the type name when writing, and readBand matches
// type names to kinds when reading.
constexpr BandName kBandNames[] = {
    {LayoutBand::Kind::Title, "title"},
    {LayoutBand::Kind::PageHeader, "page-header"},
    {LayoutBand::Kind::Header, "header"},
    {LayoutBand::Kind::GroupHeader, "group-header"},
    {LayoutBand::Kind::Data, "data"},
    {LayoutBand::Kind::Detail, "detail"},
    {LayoutBand::Kind::GroupFooter, "group-footer"},
    {LayoutBand::Kind::Footer, "footer"},
    {LayoutBand::Kind::PageFooter, "page-footer"},
};

// A kind missing from the table gives an empty name, which readBand would reject as an unknown
// type.
QString bandTypeName(LayoutBand::Kind kind)
{
    for (const auto& b : kBandNames)
        if (b.kind == kind)
            return QString::fromLatin1(b.name);
    return {};
}

// A parse failure: the message already names what is wrong.
struct LayoutError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Throws and never returns, so code after a call does not run; alignOf and valignOf rely on this
// and have no return after it.
[[noreturn]] void fail(const QXmlStreamReader& xml, const QString& text)
{
    throw LayoutError(QStringLiteral("satır %1: %2").arg(xml.lineNumber()).arg(text).toStdString());
}

// A snapshot of the current element's attributes. It keeps the reader so that a bad value reports
// the element's line.
class Attributes
{
public:
    explicit Attributes(const QXmlStreamReader& xml)
        : m_xml(xml)
        , m_attributes(xml.attributes())
    {
    }

    bool has(const char* name) const { return m_attributes.hasAttribute(QLatin1String(name)); }
    // The fallback applies only when the attribute is absent; an attribute that is present but
    // empty gives an empty string.
    QString text(const char* name, const QString& fallback = {}) const
    {
        return has(name) ? m_attributes.value(QLatin1String(name)).toString() : fallback;
    }
    // A present value must parse as a finite number no larger than 100000 in magnitude. For
    // example, "abc" and "1e6" fail, while "-5" passes, so callers check the sign themselves.
    double number(const char* name, double fallback = 0) const
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double value = m_attributes.value(QLatin1String(name)).toDouble(&ok);
        if (!ok || !std::isfinite(value) || std::abs(value) > 100000)
            fail(m_xml, QStringLiteral("\"%1\" bir sayı olmalı").arg(QLatin1String(name)));
        return value;
    }
    // Only "1", "true" and "yes" are true, after trimming and ignoring case. Any other present
    // value, such as "on" or "no", is false; the fallback applies only when the attribute is
    // absent.
    bool flag(const char* name, bool fallback = false) const
    {
        if (!has(name))
            return fallback;
        const QString v = text(name).trimmed().toLower();
        return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
    }
    // An unparsable colour fails the whole parse rather than falling back.
    QColor colour(const char* name, const QColor& fallback) const
    {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(text(name));
        if (!c.isValid())
            fail(m_xml, QStringLiteral("\"%1\" geçerli bir renk değil").arg(text(name)));
        return c;
    }

private:
    const QXmlStreamReader& m_xml;
    QXmlStreamAttributes m_attributes;
};

// Empty means left, which matches toXml leaving the attribute out for left-aligned text.
LayoutObject::Align alignOf(const QXmlStreamReader& xml, const QString& value)
{
    if (value.isEmpty() || value == QLatin1String("left"))
        return LayoutObject::Align::Left;
    if (value == QLatin1String("center"))
        return LayoutObject::Align::Center;
    if (value == QLatin1String("right"))
        return LayoutObject::Align::Right;
    fail(xml, QStringLiteral("bilinmeyen hizalama \"%1\"").arg(value));
}

LayoutObject::VAlign valignOf(const QXmlStreamReader& xml, const QString& value)
{
    if (value.isEmpty() || value == QLatin1String("top"))
        return LayoutObject::VAlign::Top;
    if (value == QLatin1String("center"))
        return LayoutObject::VAlign::Center;
    if (value == QLatin1String("bottom"))
        return LayoutObject::VAlign::Bottom;
    fail(xml, QStringLiteral("bilinmeyen dikey hizalama \"%1\"").arg(value));
}

// The name, line width and colours are read for every kind before the element name decides the
// rest. Each branch leaves the reader at the element's end tag, so readBand's loop continues at
// the next sibling.
LayoutObject readObject(QXmlStreamReader& xml)
{
    const Attributes a(xml);
    LayoutObject o;
    const auto element = xml.name();
    o.name = a.text("name");
    o.lineWidth = a.number("line-width", 0.2);
    o.color = a.colour("color", Qt::black);
    o.background = a.colour("background", QColor());
    if (element == QLatin1String("line")) {
        o.kind = LayoutObject::Kind::Line;
        // A line keeps its two points as given. The rectangle may have negative width or height
        // (for example, x2 < x1), so lines return before the sign check below.
        o.rect = QRectF(QPointF(a.number("x1"), a.number("y1")),
                        QPointF(a.number("x2"), a.number("y2")));
        // Any child elements of a line are skipped unread.
        xml.skipCurrentElement();
        return o;
    }
    o.rect = QRectF(a.number("x"), a.number("y"), a.number("w"), a.number("h"));
    // Zero size is allowed; only negative sizes fail.
    if (o.rect.width() < 0 || o.rect.height() < 0)
        fail(xml, QStringLiteral("genişlik ve yükseklik eksi olamaz"));
    if (element == QLatin1String("frame")) {
        o.kind = LayoutObject::Kind::Frame;
        o.frameSides = a.text("sides", QStringLiteral("all"));
        xml.skipCurrentElement();
    } else if (element == QLatin1String("picture")) {
        o.kind = LayoutObject::Kind::Picture;
        o.text = a.text("file");
        // Pictures keep their aspect ratio unless the file turns it off.
        o.keepAspect = a.flag("keep-aspect", true);
        xml.skipCurrentElement();
    } else if (element == QLatin1String("text")) {
        o.kind = LayoutObject::Kind::Text;
        o.align = alignOf(xml, a.text("align"));
        o.valign = valignOf(xml, a.text("valign"));
        o.fontFamily = a.text("font");
        o.fontSize = a.number("size", 0);
        // A size of 0 comes from an absent attribute; the range check still allows it.
        if (o.fontSize < 0 || o.fontSize > 200)
            fail(xml, QStringLiteral("yazı boyu 0 ile 200 arasında olmalı"));
        o.bold = a.flag("bold");
        o.italic = a.flag("italic");
        o.underline = a.flag("underline");
        o.wrap = a.flag("wrap");
        o.stretch = a.flag("stretch");
        o.hideIfEmpty = a.flag("hide-if-empty");
        o.hideIfZero = a.flag("hide-if-zero");
        o.frameSides = a.text("frame");
        // A child element inside a text element sets a reader error rather than throwing. The
        // error ends the enclosing loops and is reported by parse's final hasError check.
        o.text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    } else {
        fail(xml, QStringLiteral("bilinmeyen nesne <%1>").arg(element.toString()));
    }
    return o;
}

// Reads the band's own attributes, validates its type, height and group condition, then reads
// objects until the band's end tag.
LayoutBand readBand(QXmlStreamReader& xml)
{
    const Attributes a(xml);
    LayoutBand band;
    const QString type = a.text("type");
    bool known = false;
    for (const auto& b : kBandNames)
        if (type == QLatin1String(b.name)) {
            band.kind = b.kind;
            known = true;
        }
    if (!known)
        fail(xml, QStringLiteral("bilinmeyen bant türü \"%1\"").arg(type));
    band.name = a.text("name");
    band.height = a.number("height");
    if (band.height < 0)
        fail(xml, QStringLiteral("bant yüksekliği eksi olamaz"));
    band.dataset = a.text("dataset");
    band.condition = a.text("condition");
    band.masterFields = a.text("master-fields");
    band.detailFields = a.text("detail-fields");
    band.repeatOnEveryPage = a.flag("repeat");
    band.newPageAfter = a.flag("new-page-after");
    // A group header needs a condition; defaultLayout sets one on its group header for this
    // reason.
    if (band.kind == LayoutBand::Kind::GroupHeader && band.condition.isEmpty())
        fail(xml, QStringLiteral("grup başlığının koşulu yok"));
    while (xml.readNextStartElement())
        band.objects << readObject(xml);
    return band;
}

// Attributes start from the document's current values, so a page element that is absent or partial
// keeps the defaults. The checks run only after every attribute is read, so margins count toward
// the width check.
void readPage(QXmlStreamReader& xml, LayoutDocument& doc)
{
    const Attributes a(xml);
    doc.pageWidth = a.number("width", doc.pageWidth);
    const QString height = a.text("height");
    // "auto" selects kAutoHeight and skips the height checks; any other text must be a number.
    doc.pageHeight = height == QLatin1String("auto") ? LayoutDocument::kAutoHeight
                                                     : a.number("height", doc.pageHeight);
    const double margin = a.number("margin", -1);
    // The general margin is applied first and the per-side margins override it. For example,
    // margin="10" margin-left="20" gives left 20 and top, right and bottom 10.
    if (margin >= 0)
        doc.marginLeft = doc.marginTop = doc.marginRight = doc.marginBottom = margin;
    doc.marginLeft = a.number("margin-left", doc.marginLeft);
    doc.marginTop = a.number("margin-top", doc.marginTop);
    doc.marginRight = a.number("margin-right", doc.marginRight);
    doc.marginBottom = a.number("margin-bottom", doc.marginBottom);
    doc.fontFamily = a.text("font", doc.fontFamily);
    doc.fontSize = a.number("font-size", doc.fontSize);
    doc.locale = a.text("locale", doc.locale);
    if (doc.pageWidth < 10 || doc.pageWidth > 2000 || doc.contentWidth() <= 0)
        fail(xml, QStringLiteral("sayfa genişliği geçersiz"));
    if (!doc.autoHeight() && (doc.pageHeight < 10 || doc.pageHeight > 5000 ||
                              doc.pageHeight - doc.marginTop - doc.marginBottom <= 0))
        fail(xml, QStringLiteral("sayfa yüksekliği geçersiz"));
    if (doc.fontSize <= 0 || doc.fontSize > 200)
        fail(xml, QStringLiteral("yazı boyu 0 ile 200 arasında olmalı"));
    xml.skipCurrentElement();
}

// Uses up to 10 significant digits: 0.2 is written "0.2", 210 as "210" and 1/3 as "0.3333333333".
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// Line, frame and picture are written as empty elements. Text uses a start element so that its
// content can follow as characters.
void writeObject(QXmlStreamWriter& w, const LayoutObject& o)
{
    const auto common = [&] {
        if (!o.name.isEmpty())
            w.writeAttribute(QStringLiteral("name"), o.name);
    };
    const auto box = [&] {
        w.writeAttribute(QStringLiteral("x"), number(o.rect.x()));
        w.writeAttribute(QStringLiteral("y"), number(o.rect.y()));
        w.writeAttribute(QStringLiteral("w"), number(o.rect.width()));
        w.writeAttribute(QStringLiteral("h"), number(o.rect.height()));
    };
    switch (o.kind) {
    case LayoutObject::Kind::Line:
        w.writeEmptyElement(QStringLiteral("line"));
        common();
        // Writes the rectangle's left, top, right and bottom, which are the two points readObject
        // built it from.
        w.writeAttribute(QStringLiteral("x1"), number(o.rect.left()));
        w.writeAttribute(QStringLiteral("y1"), number(o.rect.top()));
        w.writeAttribute(QStringLiteral("x2"), number(o.rect.right()));
        w.writeAttribute(QStringLiteral("y2"), number(o.rect.bottom()));
        w.writeAttribute(QStringLiteral("line-width"), number(o.lineWidth));
        return;
    case LayoutObject::Kind::Frame:
        w.writeEmptyElement(QStringLiteral("frame"));
        common();
        box();
        w.writeAttribute(QStringLiteral("sides"), o.frameSides);
        w.writeAttribute(QStringLiteral("line-width"), number(o.lineWidth));
        return;
    case LayoutObject::Kind::Picture:
        w.writeEmptyElement(QStringLiteral("picture"));
        common();
        box();
        w.writeAttribute(QStringLiteral("file"), o.text);
        return;
    case LayoutObject::Kind::Text:
        break;
    }
    w.writeStartElement(QStringLiteral("text"));
    common();
    box();
    // Alignment, vertical alignment and size are written only when they differ from what the
    // reader assumes when they are absent.
    if (o.align != LayoutObject::Align::Left)
        w.writeAttribute(QStringLiteral("align"), o.align == LayoutObject::Align::Center
                                                      ? QStringLiteral("center")
                                                      : QStringLiteral("right"));
    if (o.valign != LayoutObject::VAlign::Top)
        w.writeAttribute(QStringLiteral("valign"), o.valign == LayoutObject::VAlign::Center
                                                       ? QStringLiteral("center")
                                                       : QStringLiteral("bottom"));
    if (!o.fontFamily.isEmpty())
        w.writeAttribute(QStringLiteral("font"), o.fontFamily);
    if (o.fontSize > 0)
        w.writeAttribute(QStringLiteral("size"), number(o.fontSize));
    const auto flag = [&](const char* name, bool on) {
        if (on)
            w.writeAttribute(QLatin1String(name), QStringLiteral("1"));
    };
    flag("bold", o.bold);
    flag("italic", o.italic);
    flag("underline", o.underline);
    flag("wrap", o.wrap);
    flag("stretch", o.stretch);
    flag("hide-if-empty", o.hideIfEmpty);
    flag("hide-if-zero", o.hideIfZero);
    if (!o.frameSides.isEmpty())
        w.writeAttribute(QStringLiteral("frame"), o.frameSides);
    // Colour is written only when it is not black, and background only when valid; these match the
    // reader's fallbacks for text.
    if (o.color != QColor(Qt::black))
        w.writeAttribute(QStringLiteral("color"), o.color.name());
    if (o.background.isValid())
        w.writeAttribute(QStringLiteral("background"), o.background.name());
    w.writeCharacters(o.text);
    w.writeEndElement();
}

} // namespace

// Each early failure returns a document that has its source name and error set but no bands.
LayoutDocument LayoutDocument::load(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        LayoutDocument doc;
        doc.m_sourceName = path;
        doc.m_error = QStringLiteral("Tasarım dosyası bulunamadı: %1").arg(path);
        return doc;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        LayoutDocument doc;
        doc.m_sourceName = path;
        doc.m_error = QStringLiteral("Tasarım dosyası açılamadı: %1").arg(path);
        return doc;
    }
    // Layouts are small; a file far beyond that is not a layout.
    if (file.size() > 16 * 1024 * 1024) {
        LayoutDocument doc;
        doc.m_sourceName = path;
        doc.m_error = QStringLiteral("Tasarım dosyası çok büyük: %1").arg(path);
        return doc;
    }
    return parse(file.readAll(), path);
}

// Never throws: any LayoutError ends in m_error. Children of the root may come in any order, and
// repeated page elements apply one after another.
LayoutDocument LayoutDocument::parse(const QByteArray& data, const QString& sourceName)
{
    LayoutDocument doc;
    doc.m_sourceName = sourceName;
    QXmlStreamReader xml(data);
    try {
        // readNextStartElement skips the XML declaration. The root's own attributes, including
        // version, are not read.
        if (!xml.readNextStartElement() || xml.name() != kRootElement) {
            if (xml.hasError())
                fail(xml, xml.errorString());
            fail(xml, QStringLiteral("<%1> ile başlamıyor").arg(kRootElement));
        }
        while (xml.readNextStartElement()) {
            const auto element = xml.name();
            if (element == QLatin1String("page")) {
                readPage(xml, doc);
            } else if (element == QLatin1String("variable")) {
                const QString name = Attributes(xml).text("name");
                if (name.isEmpty())
                    fail(xml, QStringLiteral("adsız değişken"));
                doc.variables.insert(name, xml.readElementText());
            } else if (element == QLatin1String("band")) {
                doc.bands << readBand(xml);
            } else {
                fail(xml, QStringLiteral("bilinmeyen öğe <%1>").arg(element.toString()));
            }
        }
        // Reports errors the reader found without a throw, such as malformed XML or an element
        // inside a text object.
        if (xml.hasError())
            fail(xml, xml.errorString());
    } catch (const LayoutError& e) {
        // Only the bands are dropped; page settings and variables read before the failure stay in
        // the document.
        doc.bands.clear();
        doc.m_error = QStringLiteral("Tasarım dosyası okunamadı (%1), %2")
                          .arg(sourceName.isEmpty() ? QStringLiteral("?") : sourceName,
                               QString::fromStdString(e.what()));
    }
    return doc;
}

// The page element is always written with every attribute. Variables come before bands, and bands
// are written in list order.
QByteArray LayoutDocument::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(kRootElement);
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("width"), number(pageWidth));
    w.writeAttribute(QStringLiteral("height"),
                     autoHeight() ? QStringLiteral("auto") : number(pageHeight));
    w.writeAttribute(QStringLiteral("margin-left"), number(marginLeft));
    w.writeAttribute(QStringLiteral("margin-top"), number(marginTop));
    w.writeAttribute(QStringLiteral("margin-right"), number(marginRight));
    w.writeAttribute(QStringLiteral("margin-bottom"), number(marginBottom));
    w.writeAttribute(QStringLiteral("font"), fontFamily);
    w.writeAttribute(QStringLiteral("font-size"), number(fontSize));
    w.writeAttribute(QStringLiteral("locale"), locale);
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        w.writeStartElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), it.key());
        w.writeCharacters(it.value());
        w.writeEndElement();
    }
    for (const LayoutBand& band : bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("type"), bandTypeName(band.kind));
        if (!band.name.isEmpty())
            w.writeAttribute(QStringLiteral("name"), band.name);
        w.writeAttribute(QStringLiteral("height"), number(band.height));
        if (!band.dataset.isEmpty())
            w.writeAttribute(QStringLiteral("dataset"), band.dataset);
        if (!band.condition.isEmpty())
            w.writeAttribute(QStringLiteral("condition"), band.condition);
        if (!band.masterFields.isEmpty())
            w.writeAttribute(QStringLiteral("master-fields"), band.masterFields);
        if (!band.detailFields.isEmpty())
            w.writeAttribute(QStringLiteral("detail-fields"), band.detailFields);
        if (band.repeatOnEveryPage)
            w.writeAttribute(QStringLiteral("repeat"), QStringLiteral("1"));
        if (band.newPageAfter)
            w.writeAttribute(QStringLiteral("new-page-after"), QStringLiteral("1"));
        for (const LayoutObject& o : band.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// QSaveFile replaces the target only when commit succeeds, so a failed write leaves any existing
// file as it was. error is optional and is set only on failure.
bool LayoutDocument::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(toXml()) >= 0 && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Tasarım dosyası yazılamadı: %1").arg(path);
    return false;
}

// Returns the first band of the kind, or nullptr. The pointer points into bands and becomes
// invalid when that list changes.
const LayoutBand* LayoutDocument::band(LayoutBand::Kind kind) const
{
    for (const LayoutBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QList<const LayoutBand*> LayoutDocument::bandsOf(LayoutBand::Kind kind) const
{
    QList<const LayoutBand*> found;
    for (const LayoutBand& b : bands)
        if (b.kind == kind)
            found << &b;
    return found;
}

// Matches names case-insensitively and in band order, and returns the first hit. Unnamed objects
// never match, so an empty name returns nullptr.
LayoutObject* LayoutDocument::object(const QString& name)
{
    for (LayoutBand& b : bands)
        for (LayoutObject& o : b.objects)
            if (!o.name.isEmpty() && o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

bool LayoutDocument::hasObject(const QString& name) const
{
    // Reuses the non-const lookup only to test for a result; nothing is modified.
    return const_cast<LayoutDocument*>(this)->object(name) != nullptr;
}

} // namespace kavro
