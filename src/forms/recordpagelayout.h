#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kavro {

// The record page a plain-grid form builds from its fields when it has none
// of its own: a label and an editor per field, two fields to a row.
class RecordPageLayout
{
public:
    enum class Editor { Edit, Lookup, Check };

    struct Field
    {
        QString name;
        QString label;
        int tag = 0; // 99: left out; 98: starts a new group
        Editor editor = Editor::Edit;
    };

    struct Placed
    {
        QString name;
        QString caption; // the label's text: the display label and a blank
        QRect label;
        QRect editor;
        Editor kind = Editor::Edit;
    };

    struct Result
    {
        // False: the form keeps its own record page (it has controls of its
        // own) or, with 4 fields or fewer, edits in the list and has none.
        bool built = false;
        bool removePage = false;
        QList<Placed> fields;
    };

    // `ownControls`: the names of the controls already on the record page's
    // panel; the sample controls every such page carries do not count.
    static Result build(const QList<Field>& fields, const QStringList& ownControls = {});

    static constexpr int kLabelWidth = 110;
    static constexpr int kLabelHeight = 17;
    static constexpr int kEditorWidth = 250;
    static constexpr int kCheckWidth = 100;
    static constexpr int kEditorHeight = 21;
};

} // namespace kavro
