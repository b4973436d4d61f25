// SPDX-License-Identifier: MIT
#include "qt/main.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "qt/game_box.h"
#include "qt/qt_keys.h"
#include "core/window_definition.h"

using namespace tamblo;
using namespace tamblo::window;

namespace {

QColor Colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QRect QRectOf(Rect rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

bool LeftHeld(const QMouseEvent* event)
{
    return event->buttons() & Qt::LeftButton;
}

// What a screen reader says of the window: the game's own name (its caption
// carries the maker's as well) and how it plays without a mouse, since the
// playfield is one picture with nothing in it to read.
constexpr const char* AccessibleDescription =
    "A small arcade game: bounce the ball at the skull and dodge the flames it drops. "
    "Steer the paddle with the mouse or the arrow keys; Enter launches the ball, "
    "and Enter, Space or Esc closes a message.";

// The window is a frame to a screen reader, as a top-level window is, not
// the filler a plain widget would be, so that its name and description are
// read as the window's.
QAccessibleInterface* AccessibleFrame(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

TForm1::TForm1(QWidget* parent, EventTap* tap)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      pictures_(Pictures::Load())
{
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(Pictures::ApplicationIcon());
    static const bool framed = (QAccessible::installFactory(&AccessibleFrame), true);
    (void)framed;
    setAccessibleName(QString::fromUtf8(Caption));
    setAccessibleDescription(QString::fromUtf8(AccessibleDescription));
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QString::fromUtf8(FontFamily));
    font.setPixelSize(FontPixelHeight);
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted below
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);

    // A coarse timer may ring 5 % late: a 20 ms tick would come a
    // millisecond after it fell due, each time.
    alarm_.setTimerType(Qt::PreciseTimer);
    alarm_.setSingleShot(true);
    QObject::connect(&alarm_, &QTimer::timeout, this, [this] { core_->AlarmRang(NowMs()); });
    clock_.start();
    core_.emplace(*this, tap);
    core_->Start();  // FormCreate may call back already: core_ holds the core by now
}

// The game goes before the alarm it sets.
TForm1::~TForm1()
{
    core_.reset();
}

FormCore& TForm1::NewGame(EventTap* tap)
{
    setWindowTitle(QString::fromUtf8(Caption));
    core_.reset();
    alarm_.stop();
    core_.emplace(*this, tap);
    core_->Start();
    update();
    return *core_;
}

namespace {

// The first file a drag carries, on this machine; empty for anything else.
QString DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit FileDropped(path.toStdString());
}

void TForm1::Invalidate(Rect box)
{
    update(QRectOf(box));
}

std::int64_t TForm1::NowMs() const
{
    return clock_.elapsed();
}

bool TForm1::SetAlarm(std::int64_t atMs)
{
    alarm_.start(static_cast<int>(std::clamp<std::int64_t>(atMs - NowMs(), 0, INT32_MAX)));
    return alarm_.isActive();
}

void TForm1::CancelAlarm()
{
    alarm_.stop();
}

void TForm1::Ticked(int n)
{
    emit TimerFired(n);
}

void TForm1::SetPointer(CursorRules::Shape shape)
{
    setCursor(shape == CursorRules::Shape::Hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

void TForm1::LetGoOfMouse()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TForm1::HoldMouse()
{
    grabMouse();
}

bool TForm1::LeftButtonDown() const
{
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

// Each box is owned by the box opened before it, so that it sits over it
// and is modal over it as well as over the window.
void TForm1::OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held)
{
    QWidget* owner = boxes_.empty() ? static_cast<QWidget*>(this) : boxes_.back().second;
    auto* box = new GameBox(
        kind, FromUtf8(text), owner, [this, id](BoxAnswer answer) { core_->AnswerBox(id, answer); },
        [this](std::uint16_t virtualKey) { return core_->ReplayKey(virtualKey); });
    box->SetHeld(held);
    boxes_.emplace_back(id, box);
    box->show();
}

void TForm1::CloseBox(BoxId id)
{
    const auto open = std::find_if(boxes_.begin(), boxes_.end(), [id](const auto& box) { return box.first == id; });
    if (open == boxes_.end())
        return;
    GameBox* box = open->second;
    boxes_.erase(open);
    box->Close();
}

void TForm1::SetBoxHeld(BoxId id, bool held)
{
    if (GameBox* box = BoxWidget(id))
        box->SetHeld(held);
}

void TForm1::ShowReplay(const ReplayView& view)
{
    setWindowTitle(QString::fromStdString(ReplayTitle(view)));
    // A screen reader follows the replay through the description: Qt tells
    // it of each change (DescriptionChanged, object:property-change on AT-SPI).
    setAccessibleDescription(view.replaying ? QString::fromStdString(ReplayDescription(view))
                                            : QString::fromUtf8(AccessibleDescription));
}

GameBox* TForm1::BoxWidget(BoxId id) const
{
    for (const auto& [openId, box] : boxes_)
        if (openId == id)
            return box;
    return nullptr;
}

// A window closed while boxes are open (by the program; the window manager
// cannot reach it behind a modal box) ends the program all the same.
void TForm1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && !boxes_.empty())
        Leave();
}

void TForm1::Leave()
{
    emit Leaving();
    QCoreApplication::exit(0);
}

// The core's frame, step by step, clipped to what Qt asks to repaint.
void TForm1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const DrawStep& step : core_->NextFrame())
        if (event->region().intersects(QRectOf(step.rect)))
            Draw(painter, step);
}

void TForm1::Draw(QPainter& painter, const DrawStep& step) const
{
    switch (step.kind) {
    case DrawStep::Fill: painter.fillRect(QRectOf(step.rect), Colour(step.colour)); return;
    case DrawStep::Image: painter.drawPixmap(step.rect.left, step.rect.top, pictures_.Of(step.picture)); return;
    case DrawStep::Text: DrawTextStep(painter, step); return;
    }
}

void TForm1::DrawTextStep(QPainter& painter, const DrawStep& step) const
{
    QFont font(QString::fromUtf8(step.fontFamily));
    font.setPixelSize(step.fontPixelHeight);
    painter.save();
    painter.setClipRect(QRectOf(step.clip), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(Colour(step.colour));
    painter.drawText(QRectOf(step.rect), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromUtf8(step.text));
    painter.restore();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    core_->KeyDown(VirtualKeyFromQt(event->key(), event->modifiers()));
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    core_->MousePress(ButtonOf(event->button()), point.x(), point.y(), LeftHeld(event));
}

// The second press of a double-click is a press like any other.
void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    core_->MouseMove(point.x(), point.y(), LeftHeld(event));
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    core_->MouseRelease(ButtonOf(event->button()), LeftHeld(event));
}

// Switching to another window takes the mouse away, as a message box does.
void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        core_->ActivationLost();
}
