#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

namespace kavro {

// Text laid out once and drawn many times: the captions of tiles and the
// cells of the check are painted at every redraw, and laying them out again
// each time was most of a touch's painting.
class PlainStaticText
{
public:
    static QStaticText make(const QString& text, const QFont& font);
};

} // namespace kavro
