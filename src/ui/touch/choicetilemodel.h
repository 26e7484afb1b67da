#pragma once

#include <QStandardItemModel>
#include <QStringList>

namespace kavro {

// The tiles of a touch list choice (department, discount rule, …): one tile
// per name, the chosen one marked in its own colours so that the finger
// sees what "Seç" will take.
class ChoiceTileModel : public QStandardItemModel
{
public:
    explicit ChoiceTileModel(const QStringList& names, QObject* parent = nullptr);

    // Moves the mark to `row` (-1, or a row that does not exist, marks
    // nothing) and returns the row now marked.
    int mark(int row);
    int marked() const { return m_marked; }

private:
    void paint(int row, bool marked);

    int m_marked = -1;
};

} // namespace kavro
