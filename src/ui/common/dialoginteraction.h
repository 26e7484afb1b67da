/*
 * Declares the dialog-backed Interaction, whose parent widget and status bar can be replaced after
 * it is built.
 */
#pragma once

#include "data/interaction.h"

class QWidget;
class QStatusBar;

namespace kavro::ui {

// Interaction with real dialogs, for the windows of the programme.
class DialogInteraction : public Interaction
{
public:
    explicit DialogInteraction(QWidget* parent = nullptr);

    // Takes effect from the next box; a box that is already open keeps its old parent.
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    void setStatusBar(QStatusBar* bar) { m_statusBar = bar; }

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askConfirm(const QString& caption, const QString& text) override;
    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    bool showNotice(const Notice& notice) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                  int current) override;
    std::optional<int> chooseButton(const QString& caption, const QString& text,
                                    const QStringList& buttons) override;
    void showStatus(const QString& text, int panel) override;
    void setBusy(bool busy) override;

private:
    // Parent of every box; when it is null, each box is a top-level window.
    QWidget* m_parent;
    // Optional; showStatus does nothing while it is null.
    QStatusBar* m_statusBar = nullptr;
    // Count of setBusy(true) calls not yet released; it never goes below zero.
    int m_busyDepth = 0;
};

} // namespace kavro::ui
