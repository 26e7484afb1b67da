#pragma once

#include <QList>
#include <QWidget>

namespace kavro {

// The pages of the terminal, one in front of the others. Every page stays
// shown and the one in front is raised: the pages are opaque, so those
// behind it are never painted, and turning a page neither hides nor shows a
// widget (showing a page of tiles again, or a stacked layout switching the
// updates of every widget below it off and on, costs more than the touch).
// What is "on the screen" is therefore what is in front: see isInFront().
class PageStack : public QWidget
{
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent = nullptr);

    int addPage(QWidget* page);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    QWidget* currentWidget() const;
    int count() const { return int(m_pages.size()); }
    // True when `widget` is on the page in front (or on none of the pages).
    bool isInFront(const QWidget* widget) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_pages;
    int m_current = -1;
};

} // namespace kavro
