/*
 * Lays every page over the stack's whole rectangle and keeps them all shown, so turning a page is
 * only a raise of the chosen one. addPage parents, sizes and shows each page, resizeEvent keeps
 * every page at the full rectangle, and the size hints take the largest width and height found
 * over all pages.
 */
#include "ui/terminal/pagestack.h"

namespace kavro {

PageStack::PageStack(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int PageStack::addPage(QWidget* page)
{
    page->setParent(this);
    // Opaque, so that the pages behind the one in front are left unpainted.
    page->setAutoFillBackground(true);
    page->setGeometry(rect());
    page->show();
    m_pages << page;
    // The first page added becomes current and stays on top; each later page is lowered beneath
    // it, so adding a page never changes the page in front.
    if (m_current < 0)
        m_current = 0;
    else
        page->lower();
    updateGeometry();
    return int(m_pages.size()) - 1;
}

void PageStack::setCurrentIndex(int index)
{
    if (index == m_current || index < 0 || index >= m_pages.size())
        return;
    m_current = index;
    m_pages.at(index)->raise();
}

QWidget* PageStack::currentWidget() const
{
    return m_current >= 0 ? m_pages.at(m_current) : nullptr;
}

bool PageStack::isInFront(const QWidget* widget) const
{
    for (const QWidget* page : m_pages) {
        if (page == widget || page->isAncestorOf(widget))
            return page == currentWidget();
    }
    return true;
}

QSize PageStack::sizeHint() const
{
    QSize size;
    for (const QWidget* page : m_pages)
        size = size.expandedTo(page->sizeHint());
    return size;
}

QSize PageStack::minimumSizeHint() const
{
    QSize size;
    for (const QWidget* page : m_pages)
        size = size.expandedTo(page->minimumSizeHint());
    return size;
}

void PageStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* page : std::as_const(m_pages))
        page->setGeometry(rect());
}

} // namespace kavro
