/*
 * Turns a LayoutDocument and its input datasets into a PageModel of pages holding positioned
 * items. render builds one Pass, which walks the data band's rows: it places group headers where
 * groups begin, then the data band and its matching detail rows, then closes groups with their
 * footers, innermost first, and ends with the footer bands and the last page footer. Pass is also
 * the LayoutValues that expressions read, so m_band, m_scope and m_current, set while a band is
 * built, decide which row fields come from and which rows aggregates cover. place measures each
 * band through build and breaks to a new page when it overflows; the page total is patched into
 * the texts at the end.
 */
#include "printing/layoutrenderer.h"

#include "printing/layoutexpression.h"

#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace kavro {

// Slots 0 and 1 both give "frDB"; slot 3 gives "frDB3".
QString LayoutDataSet::slotName(int slot)
{
    return slot <= 1 ? QStringLiteral("frDB") : QStringLiteral("frDB%1").arg(slot);
}

double LayoutRenderer::textHeight(const QString& text, const QFont& font, double widthMm, bool wrap)
{
    // Measured at a fixed, fine resolution so that the result does not
    // depend on the screen the programme happens to run on.
    static constexpr double kDotsPerMm = 600 / 25.4;
    // A 1x1 image at 600 dots per inch: the width is converted to dots, the box height is
    // practically unbounded (1e7 dots), and the measured height is converted back to millimetres.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(kDotsPerMm * 1000)));
        image.setDotsPerMeterY(int(std::lround(kDotsPerMm * 1000)));
        return image;
    }();
    const QFontMetricsF metrics(font, &device);
    const int flags = wrap ? int(Qt::TextWordWrap) : 0;
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, widthMm * kDotsPerMm, 1e7), flags,
                                               text.isEmpty() ? QStringLiteral(" ") : text);
    return needed.height() / kDotsPerMm;
}

namespace {

// Stands in for @PAGES while the total is unknown; run replaces it in every item once all pages
// exist.
const QString kPagesMarker = QStringLiteral("\u0001PAGES\u0001");

using Kind = LayoutBand::Kind;

struct Range
{
    int from = 0;
    // Ranges are half-open: {2, 5} covers rows 2, 3 and 4.
    int to = 0; // exclusive
};

class Pass : public LayoutValues
{
public:
    Pass(const LayoutDocument& layout, const LayoutInput& input)
        : m_layout(layout)
        , m_input(input)
        , m_locale(layout.locale)
    {
        m_data = m_layout.band(Kind::Data);
        m_detail = m_layout.band(Kind::Detail);
        m_dataSet = m_data ? dataset(m_data->dataset) : nullptr;
        m_detailSet = m_detail ? dataset(m_detail->dataset) : nullptr;
        m_groupHeaders = m_layout.bandsOf(Kind::GroupHeader);
        // Footers close the innermost group first: the last footer written
        // belongs to the first (outermost) header.
        const auto footers = m_layout.bandsOf(Kind::GroupFooter);
        // With headers H0, H1 and footers F0, F1, H0 gets F1 and H1 gets F0; with only F0, H0 gets
        // F0 and the inner H1 gets no footer.
        for (int g = 0; g < m_groupHeaders.size(); ++g) {
            const qsizetype f = footers.size() - 1 - g;
            m_groupFooters << (f >= 0 ? footers[f] : nullptr);
        }
    }

    PageModel run()
    {
        m_model.title = m_layout.sourceName();
        const int rows = m_dataSet ? m_dataSet->rows.size() : 0;
        const QList<QList<Range>> groups = groupRanges(rows);
        startPage(true);
        for (int i = 0; i < rows; ++i) {
            // Rows before i count as done; startPage reads this as the first row of a new page and
            // as the page header's scope.
            m_rowsDone = i;
            for (int g = 0; g < groups.size(); ++g)
                if (groups[g][i].from == i) {
                    m_current[m_dataSet] = i;
                    m_openGroups.resize(g);
                    m_openGroups << groups[g][i];
                    place(*m_groupHeaders[g], groups[g][i]);
                }
            m_current[m_dataSet] = i;
            // The data band's aggregates cover rows 0..i, so SUM in a data band is a running
            // total.
            place(*m_data, Range{0, i + 1});
            m_rowsDone = i + 1;
            if (m_detail)
                placeDetails(i);
            // Innermost level first, and only where row i is a group's last row; resize(g) then
            // closes that level and any deeper one.
            for (int g = int(groups.size()) - 1; g >= 0; --g) {
                const Range group = groups[g][i];
                if (group.to != i + 1)
                    continue;
                m_current[m_dataSet] = i;
                if (const LayoutBand* footer = m_groupFooters[g]) {
                    place(*footer, group);
                    // Breaks only when rows remain and the page has a fixed height.
                    if (footer->newPageAfter && i + 1 < rows && !m_layout.autoHeight()) {
                        finishPage();
                        startPage(false);
                    }
                }
                m_openGroups.resize(g);
            }
        }
        m_rowsDone = rows;
        // Footer bands read fields from the last row and aggregate over all rows.
        if (rows > 0)
            m_current[m_dataSet] = rows - 1;
        for (const LayoutBand* footer : m_layout.bandsOf(Kind::Footer))
            place(*footer, Range{0, rows});
        finishPage();
        // PAGE is the number of pages at evaluation time, so here it is the total that replaces
        // the marker.
        const QString count = QString::number(m_model.pageCount());
        for (Page& page : m_model.pages)
            for (PageItem& item : page.items)
                item.text.replace(kPagesMarker, count);
        return m_model;
    }

    QVariant field(const QString& datasetName, const QString& name) const override
    {
        const LayoutDataSet* set = datasetName.isEmpty() ? bandSet() : dataset(datasetName);
        if (!set)
            return {};
        // A dataset with no current row yet reads row 0; a missing column gives an invalid value,
        // which formats as empty.
        const int row = m_current.value(set, 0);
        if (row < 0 || row >= set->rows.size() || !set->rows.hasColumn(name))
            return {};
        return set->rows.value(row, name);
    }

    QVariant variable(const QString& name) const override
    {
        // Input variables are checked first, case-insensitively, so an input variable named PAGE
        // hides the page number.
        for (auto it = m_input.variables.cbegin(); it != m_input.variables.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        const QString n = name.toUpper();
        if (n == QLatin1String("PAGE"))
            return m_model.pageCount();
        if (n == QLatin1String("PAGES"))
            return kPagesMarker;
        if (n == QLatin1String("DATE"))
            return QDate::currentDate();
        if (n == QLatin1String("TIME"))
            return QTime::currentTime();
        // LINE is the 1-based current row of the dataset that bandSet chooses.
        if (n == QLatin1String("LINE")) {
            const LayoutDataSet* set = bandSet();
            return set ? m_current.value(set, 0) + 1 : QVariant();
        }
        return {};
    }

    QVariant aggregate(const QString& function, const QString& datasetName,
                       const QString& name) const override
    {
        const LayoutDataSet* set =
            datasetName.isEmpty() ? (m_dataSet ? m_dataSet : bandSet()) : dataset(datasetName);
        if (!set)
            return {};
        // Datasets other than the main one are aggregated over all their rows; the main one over
        // the scope of the band being built.
        Range range{0, set->rows.size()};
        if (set == m_dataSet)
            range = m_scope;
        if (!name.isEmpty() && !set->rows.hasColumn(name))
            return {};
        int count = 0;
        double sum = 0, low = 0, high = 0;
        for (int row = std::max(0, range.from); row < std::min(range.to, set->rows.size()); ++row) {
            // With no field, every row counts; with a field, null values are skipped, so 2, null,
            // 4 gives COUNT 2, SUM 6 and AVG 3.
            if (name.isEmpty()) {
                ++count;
                continue;
            }
            const QVariant v = set->rows.value(row, name);
            if (v.isNull())
                continue;
            const double x = v.toDouble();
            low = count == 0 ? x : std::min(low, x);
            high = count == 0 ? x : std::max(high, x);
            sum += x;
            ++count;
        }
        // COUNT and SUM give 0 over no rows; MIN, MAX and AVG give an invalid value, and any other
        // function name gives the average.
        if (function == QLatin1String("COUNT"))
            return count;
        if (function == QLatin1String("SUM"))
            return sum;
        if (count == 0)
            return {};
        if (function == QLatin1String("MIN"))
            return low;
        if (function == QLatin1String("MAX"))
            return high;
        return sum / count;
    }

private:
    const LayoutDataSet* dataset(const QString& name) const
    {
        if (name.isEmpty())
            return nullptr;
        // The first dataset with any name matching case-insensitively wins.
        for (const LayoutDataSet& set : m_input.datasets)
            for (const QString& n : set.names)
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    return &set;
        return nullptr;
    }

    // The dataset a field without a dataset name comes from.
    const LayoutDataSet* bandSet() const
    {
        // Detail bands use the detail dataset, then any band its own named dataset, then the main
        // dataset, then the first input dataset.
        if (m_band && m_band->kind == Kind::Detail && m_detailSet)
            return m_detailSet;
        if (m_band && !m_band->dataset.isEmpty())
            if (const LayoutDataSet* set = dataset(m_band->dataset))
                return set;
        if (m_dataSet)
            return m_dataSet;
        return m_input.datasets.isEmpty() ? nullptr : &m_input.datasets.first();
    }

    // For each group level and row: the rows of the group the row is in.
    QList<QList<Range>> groupRanges(int rows)
    {
        QList<QList<Range>> ranges;
        if (!m_data || !m_dataSet)
            return ranges;
        // keys[i] holds one condition text per level; level g compares the first g+1 keys, so a
        // change at an outer level also starts every inner group. Rows [A,x], [A,y], [B,y] give
        // level 0 ranges {0,2}, {0,2}, {2,3} and level 1 ranges {0,1}, {1,2}, {2,3}.
        QList<QStringList> keys(rows);
        for (const LayoutBand* header : m_groupHeaders) {
            // Set so that fields in a condition without a dataset name resolve through the
            // header's own dataset.
            m_band = header;
            const LayoutExpression condition = LayoutExpression::parse(header->condition);
            for (int i = 0; i < rows; ++i) {
                m_current[m_dataSet] = i;
                keys[i] << condition.evaluate(*this, m_locale);
            }
        }
        m_band = nullptr;
        for (int g = 0; g < m_groupHeaders.size(); ++g) {
            QList<Range> level(rows);
            int start = 0;
            // Runs to rows inclusive so that the last group is closed too.
            for (int i = 1; i <= rows; ++i) {
                if (i < rows && keys[i].mid(0, g + 1) == keys[i - 1].mid(0, g + 1))
                    continue;
                for (int r = start; r < i; ++r)
                    level[r] = Range{start, i};
                start = i;
            }
            ranges << level;
        }
        return ranges;
    }

    void placeDetails(int masterRow)
    {
        if (!m_detailSet)
            return;
        const QStringList masterFields =
            m_detail->masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList detailFields =
            m_detail->detailFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Pairs are compared as text; names beyond the shorter list are ignored, and with no pairs
        // every detail row matches.
        const qsizetype links = std::min(masterFields.size(), detailFields.size());
        for (int j = 0; j < m_detailSet->rows.size(); ++j) {
            bool match = true;
            for (qsizetype k = 0; k < links && match; ++k)
                match = m_dataSet->rows.value(masterRow, masterFields[k].trimmed()).toString() ==
                        m_detailSet->rows.value(j, detailFields[k].trimmed()).toString();
            if (!match)
                continue;
            m_current[m_detailSet] = j;
            // A detail band's aggregates over the main dataset cover rows up to and including the
            // master row.
            place(*m_detail, Range{0, masterRow + 1});
        }
    }

    double bodyBottom() const
    {
        const LayoutBand* footer = m_layout.band(Kind::PageFooter);
        // Measured from the top margin, like m_y.
        return m_layout.pageHeight - m_layout.marginTop - m_layout.marginBottom -
               (footer ? footer->height : 0);
    }

    void startPage(bool first)
    {
        Page page;
        page.size = QSizeF(m_layout.pageWidth, m_layout.pageHeight);
        m_model.pages << page;
        m_y = 0;
        m_pageFirstRow = m_rowsDone;
        // Title, page header, headers and repeated group headers are placed in that order with
        // mayBreak false, so they never start another page.
        if (first)
            if (const LayoutBand* title = m_layout.band(Kind::Title))
                place(*title, Range{0, m_dataSet ? m_dataSet->rows.size() : 0}, false);
        if (const LayoutBand* header = m_layout.band(Kind::PageHeader))
            place(*header, Range{0, m_pageFirstRow}, false);
        for (const LayoutBand* header : m_layout.bandsOf(Kind::Header))
            if (first || header->repeatOnEveryPage)
                place(*header, Range{0, m_dataSet ? m_dataSet->rows.size() : 0}, false);
        if (!first) {
            const QList<Range> open = m_openGroups;
            for (int g = 0; g < open.size(); ++g)
                if (m_groupHeaders[g]->repeatOnEveryPage)
                    place(*m_groupHeaders[g], open[g], false);
        }
        // Where content begins; place never breaks a page that holds nothing below this.
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        Page& page = m_model.pages.last();
        const LayoutBand* footer = m_layout.band(Kind::PageFooter);
        // With a fixed height the page footer sits at the bottom of the body; with auto height it
        // follows the content and the page becomes margins plus content tall.
        double y = m_layout.autoHeight() ? m_y : bodyBottom();
        if (footer) {
            m_y = y;
            // The page footer aggregates over the rows placed on this page.
            place(*footer, Range{m_pageFirstRow, m_rowsDone}, false);
            y = m_y;
        }
        if (m_layout.autoHeight())
            page.size.setHeight(m_layout.marginTop + y + m_layout.marginBottom);
    }

    // Lays out one band at the current position, starting a new page first
    // when it does not fit and the page already holds something below its
    // headers (a band taller than a page is placed anyway and clipped).
    void place(const LayoutBand& band, Range scope, bool mayBreak = true)
    {
        QList<PageItem> items;
        double height = build(band, scope, items);
        // The 1e-6 tolerance keeps a band that exactly fills the body from breaking.
        if (mayBreak && !m_layout.autoHeight() && m_y + height > bodyBottom() + 1e-6 &&
            m_y > m_bodyTop + 1e-6) {
            finishPage();
            startPage(false);
            items.clear();
            // Built again after the break because values such as PAGE differ on the new page.
            height = build(band, scope, items);
        }
        Page& page = m_model.pages.last();
        for (PageItem& item : items) {
            // Items are built relative to the band; this moves them to page coordinates.
            item.rect.translate(m_layout.marginLeft, m_layout.marginTop + m_y);
            page.items << item;
        }
        m_y += height;
    }

    double build(const LayoutBand& band, Range scope, QList<PageItem>& items)
    {
        // The caller's band and scope are restored on return, so values read after a build see the
        // same state as before it.
        const LayoutBand* outerBand = m_band;
        const Range outerScope = m_scope;
        m_band = &band;
        m_scope = scope;
        double height = band.height;
        for (const LayoutObject& o : band.objects) {
            PageItem item;
            item.name = o.name;
            item.rect = o.rect;
            item.color = o.color;
            item.background = o.background;
            item.lineWidth = o.lineWidth;
            item.frameSides = o.frameSides;
            switch (o.kind) {
            case LayoutObject::Kind::Line:
                item.kind = PageItem::Kind::Line;
                break;
            case LayoutObject::Kind::Frame:
                item.kind = PageItem::Kind::Frame;
                break;
            case LayoutObject::Kind::Picture:
                item.kind = PageItem::Kind::Picture;
                item.picture = picture(o.text);
                item.keepAspect = o.keepAspect;
                // A picture that cannot be resolved or loaded adds no item.
                if (item.picture.isNull())
                    continue;
                break;
            case LayoutObject::Kind::Text: {
                item.kind = PageItem::Kind::Text;
                bool empty = false, zero = false;
                item.text = expression(o).evaluate(*this, m_locale, &empty, &zero);
                // A hidden object adds no item and cannot stretch the band.
                if ((o.hideIfEmpty && empty) || (o.hideIfZero && zero))
                    continue;
                item.fontFamily = o.fontFamily.isEmpty() ? m_layout.fontFamily : o.fontFamily;
                item.fontSize = o.fontSize > 0 ? o.fontSize : m_layout.fontSize;
                item.bold = o.bold;
                item.italic = o.italic;
                item.underline = o.underline;
                item.wrap = o.wrap;
                item.alignment = alignment(o);
                // The band never shrinks below its designed height: a 6 mm band with an object at
                // y 1, 4 mm high, whose text needs 9 mm, becomes 10 mm.
                if (o.stretch) {
                    const double needed =
                        LayoutRenderer::textHeight(item.text, item.font(), o.rect.width(), o.wrap);
                    if (needed > item.rect.height())
                        item.rect.setHeight(needed);
                    height = std::max(height, item.rect.bottom());
                }
                break;
            }
            }
            items << item;
        }
        m_band = outerBand;
        m_scope = outerScope;
        return height;
    }

    static int alignment(const LayoutObject& o)
    {
        // Anything not Center or Right aligns left; anything not Center or Bottom aligns top.
        int flags = o.align == LayoutObject::Align::Center  ? Qt::AlignHCenter
                    : o.align == LayoutObject::Align::Right ? Qt::AlignRight
                                                            : Qt::AlignLeft;
        flags |= o.valign == LayoutObject::VAlign::Center   ? Qt::AlignVCenter
                 : o.valign == LayoutObject::VAlign::Bottom ? Qt::AlignBottom
                                                            : Qt::AlignTop;
        return flags;
    }

    const LayoutExpression& expression(const LayoutObject& o)
    {
        // Parsed once per object, keyed by its address in the layout, which the pass only reads
        // for its whole life.
        auto it = m_expressions.find(&o);
        if (it == m_expressions.end())
            it = m_expressions.insert(&o, LayoutExpression::parse(o.text));
        return it.value();
    }

    QImage picture(const QString& stored)
    {
        if (stored.isEmpty())
            return {};
        // Failures are cached as null images too, so each stored name is resolved and loaded once
        // per pass.
        auto it = m_pictures.find(stored);
        if (it == m_pictures.end()) {
            QString path = stored;
            try {
                if (m_input.resolveFile)
                    path = m_input.resolveFile(stored);
            } catch (const std::exception&) {
                path.clear(); // a name that would leave the programme folder
            }
            it = m_pictures.insert(stored, path.isEmpty() ? QImage() : QImage(path));
        }
        return it.value();
    }

    const LayoutDocument& m_layout;
    const LayoutInput& m_input;
    QLocale m_locale;
    PageModel m_model;

    const LayoutBand* m_data = nullptr;
    const LayoutBand* m_detail = nullptr;
    const LayoutDataSet* m_dataSet = nullptr;
    const LayoutDataSet* m_detailSet = nullptr;
    QList<const LayoutBand*> m_groupHeaders;
    QList<const LayoutBand*> m_groupFooters;
    QList<Range> m_openGroups;

    // The current row of each dataset; a dataset not yet entered reads as row 0.
    QHash<const LayoutDataSet*, int> m_current;
    const LayoutBand* m_band = nullptr;
    // The rows aggregates over the main dataset cover while a band is built.
    Range m_scope;
    int m_rowsDone = 0;
    int m_pageFirstRow = 0;
    // Offset from the top margin at which the next band goes on the current page.
    double m_y = 0;
    double m_bodyTop = 0;

    QHash<const LayoutObject*, LayoutExpression> m_expressions;
    QHash<QString, QImage> m_pictures;
};

} // namespace

PageModel LayoutRenderer::render(const LayoutDocument& layout, const LayoutInput& input)
{
    // A layout that failed to load gives an empty PageModel.
    if (!layout.ok())
        return {};
    Pass pass(layout, input);
    return pass.run();
}

} // namespace kavro
