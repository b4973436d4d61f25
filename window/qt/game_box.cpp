// SPDX-License-Identifier: MIT
#include "qt/game_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpacerItem>

#include "qt/centring.h"
#include "qt/qt_keys.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// The width the box needs for a window manager to show its caption in full
// beside the buttons of its title bar: the caption in bold, as most title
// bars set it, and room for an icon and three buttons.
int CaptionRoom(const QWidget& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
}

// The application's style, but for the icons of a dialog's buttons: the
// box's OK button has none, so Qt need not read the icon theme for one
// (about 0.8 MB).
class NoButtonIcons final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

GameBox::GameBox(BoxKind kind, const QString& text, QWidget* owner, std::function<void(BoxAnswer)> answer,
                 std::function<bool(std::uint16_t)> replayKey)
    : QMessageBox(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromUtf8(ApplicationTitle), text, QMessageBox::NoButton, owner),
      answer_(std::move(answer)), replayKey_(std::move(replayKey))
{
    // The button box asks its own style whether buttons get icons; the button
    // itself is drawn in the application's style, as before. Its OK would
    // close the box at once: it goes to the core instead.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        auto* style = new NoButtonIcons(QApplication::style()->name());
        style->setParent(this);
        buttons->setStyle(style);
        buttons->disconnect(this);
        connect(buttons, &QDialogButtonBox::clicked, this, [this] { answer_(BoxAnswer::Ok); });
    }
    setStandardButtons(QMessageBox::Ok);
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->installEventFilter(this);
    // Modal over its owner and, through it, over the game window and every
    // older box: only the newest box takes input.
    setWindowModality(Qt::WindowModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setTextFormat(Qt::PlainText);
    // Qt names the box by its caption and gives its message as its value
    // only: as its description too, a screen reader reads it out with the
    // caption, as it does a system's own box.
    setAccessibleDescription(text);
    // The box sizes itself to its layout: a strut across the bottom keeps it
    // wide enough for its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(CaptionRoom(*this), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void GameBox::SetHeld(bool held)
{
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setEnabled(!held);
}

void GameBox::Close()
{
    closing_ = true;
    QMessageBox::done(QMessageBox::Ok);
    deleteLater();
}

// Whatever else would finish the box (QDialog's own Esc) goes to the core.
void GameBox::done(int result)
{
    if (closing_) {
        QMessageBox::done(result);
        return;
    }
    answer_(BoxAnswer::Ok);
}

bool GameBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && TakenByReplay(*static_cast<QKeyEvent*>(event)))
        return true;
    return QMessageBox::eventFilter(watched, event);
}

bool GameBox::TakenByReplay(const QKeyEvent& event) const
{
    return replayKey_(VirtualKeyFromQt(event.key(), event.modifiers()));
}

// Esc is the box's cancel, whatever QMessageBox would make of it.
void GameBox::keyPressEvent(QKeyEvent* event)
{
    if (TakenByReplay(*event))
        return;
    if (event->key() == Qt::Key_Escape) {
        answer_(BoxAnswer::Cancel);
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void GameBox::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        QMessageBox::closeEvent(event);
        return;
    }
    event->ignore();
    answer_(BoxAnswer::Cancel);
}

void GameBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setFocus();  // so that Space presses it as well as Enter
    CentreWithFrame(*this, parentWidget() ? parentWidget()->screen() : screen());
}

}  // namespace tamblo::window
