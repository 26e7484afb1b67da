#pragma once

namespace kavro {

// Told about every change of a dataset's rows, before and after, so that an
// item model can keep its views in step.
class DDSetObserver
{
public:
    virtual ~DDSetObserver() = default;
    virtual void beginReset() {}
    virtual void endReset() {}
    virtual void beginInsertRow(int row) {}
    virtual void endInsertRow() {}
    virtual void beginRemoveRow(int row) {}
    virtual void endRemoveRow() {}
    virtual void rowChanged(int row) {}
    // The dataset is being destroyed; forget it.
    virtual void datasetDestroyed() {}
};

} // namespace kavro
