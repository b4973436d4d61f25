// SPDX-License-Identifier: MIT
#include "notice_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpacerItem>

#include "centring.h"
#include "window_definition.h"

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

NoticeBox::NoticeBox(const QString& text, QWidget* owner, std::function<bool(BoxAnswer)> answer)
    : QMessageBox(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle), text, QMessageBox::NoButton, owner),
      answer_(std::move(answer))
{
    // The button box asks its own style whether buttons get icons; the button
    // itself is drawn in the application's style, as before.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        auto* style = new NoButtonIcons(QApplication::style()->name());
        style->setParent(this);
        buttons->setStyle(style);
    }
    setStandardButtons(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setTextFormat(Qt::PlainText);
    // The box sizes itself to its layout: a strut across the bottom keeps it
    // wide enough for its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(CaptionRoom(*this), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void NoticeBox::SetHeld(bool held)
{
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setEnabled(!held);
}

void NoticeBox::Dismiss()
{
    done(QMessageBox::Ok);
}

// Held, the box takes no key but Esc, and that only as the core says; its
// OK is disabled meanwhile. Any other key is put to the core as OK, which
// changes nothing there: the answer says whether the box is held.
void NoticeBox::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    if (!answer_(escape ? BoxAnswer::Cancel : BoxAnswer::Ok))
        return;
    QMessageBox::keyPressEvent(event);
}

void NoticeBox::closeEvent(QCloseEvent* event)
{
    if (!answer_(BoxAnswer::Cancel)) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

void NoticeBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setFocus();  // so that Space presses it as well as Enter
    CentreWithFrame(*this, parentWidget() ? parentWidget()->screen() : screen());
}

}  // namespace tamblo::window
