/*
 * Lays a plain-grid form's record page out from its field list, or decides that none is built. A
 * page that already carries any control besides the sample controls is kept as it is; otherwise
 * four fields or fewer mark the page for removal, and more fields are placed as a label and an
 * editor each, two to a row of 25 pixels. The block of rows is centred in 400 pixels, since the
 * shown fields fill shown × 12.5 pixels of height.
 */
#include "forms/recordpagelayout.h"

#include <cmath>

namespace kavro {

RecordPageLayout::Result RecordPageLayout::build(const QList<Field>& fields,
                                                 const QStringList& ownControls)
{
    static const QStringList samples = {QStringLiteral("RDBD"),
                                        QStringLiteral("PAltToplam"),
                                        QStringLiteral("LOrnek"),
                                        QStringLiteral("EnabledEditOrnek"),
                                        QStringLiteral("DisabledEditOrnek"),
                                        QStringLiteral("SCB")};
    Result result;
    // The names are matched without regard to case; one control of the page's own leaves both
    // flags false.
    for (const QString& c : ownControls) {
        if (!samples.contains(c, Qt::CaseInsensitive))
            return result;
    }
    // This is checked only after the controls, so a page with controls of its own is kept even
    // when it has few fields.
    if (fields.size() <= 4) {
        result.removePage = true;
        return result;
    }
    int shown = 0;
    for (const Field& f : fields)
        shown += f.tag != 99;
    // Rounded half away from zero: ten fields start at 138.
    int top = qMax(15, int(std::lround((400.0 - shown * 12.5) / 2.0)));
    int left = 15;
    for (const Field& f : fields) {
        if (f.tag == 99)
            continue;
        // At a group start `left` is either 15 (the row is empty, so the gap is 10) or 385 (one
        // field is on the row, which is closed with 35).
        if (f.tag == 98) {
            top += left <= 100 ? 10 : 35;
            left = 15;
        }
        Placed p;
        p.name = f.name;
        p.caption = f.label + QLatin1Char(' ');
        p.kind = f.editor;
        p.label = QRect(left, top + 3, kLabelWidth, kLabelHeight);
        left += kLabelWidth;
        switch (f.editor) {
        case Editor::Check:
            p.editor = QRect(left, top + 3, kCheckWidth, kLabelHeight);
            break;
        case Editor::Lookup:
        case Editor::Edit:
            p.editor = QRect(left, top, kEditorWidth, kEditorHeight);
            break;
        }
        // Each field takes 110 + 260 = 370 pixels, so the second starts at 385 and ends past 500,
        // and the row wraps after it.
        left += 260;
        result.fields << p;
        if (left > 500) {
            top += 25;
            left = 15;
        }
    }
    result.built = true;
    return result;
}

} // namespace kavro
