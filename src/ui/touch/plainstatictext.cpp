/*
 * Returns plain-text static text prepared with an identity transform for the given font.
 */
#include "ui/touch/plainstatictext.h"

#include <QTransform>

namespace kavro {

QStaticText PlainStaticText::make(const QString& text, const QFont& font)
{
    QStaticText s(text);
    s.setTextFormat(Qt::PlainText);
    s.setPerformanceHint(QStaticText::AggressiveCaching);
    s.prepare(QTransform(), font);
    return s;
}

} // namespace kavro
