// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include "area_messages.h"
#include "instruction_overlay.h"
#include "instruction_picture.h"
#include "message_overlay.h"
#include "paintable_picture.h"
#include "zoom_text.h"

// Runs the picture area from input to screen. Events pass through the gestures first; what they
// take comes back as an outcome that changes the view or the keyboard cross, and other presses go
// through the press tools to the signals. Changes to the picture, the view or the size end in an
// invalidation of the rendered layers and a repaint of the whole area, while marks, loupe and
// messages repaint only the rectangles they touch. For that, code that moves something takes the
// covered region before the change and compares it after. A filter on the application adds the
// keys and presses that go to other widgets of the window.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The filter sits on the application, not on this widget, because Space and the keys that
    // close the guide may go to whichever widget has the focus. eventFilter() therefore has to
    // sort out other windows itself.
    QCoreApplication::instance()->installEventFilter(this);
    layers_.setOnCopyReady([this] {
        // Set along with the update(), so that marks added before that paint do not work out
        // rectangles of their own.
        wholeAreaPending_ = true;
        update();
    });
    overlays_.add(makeScrollIndicatorOverlay());
    overlays_.add(makeKeyboardCrossOverlay());
    overlays_.add(makeLoupeOverlay());
    messages_ = new AreaMessages(*this);
    zoomChannel_ = messages_->addChannel(AreaMessages::Place::Corner);
    instructionsChannel_ = messages_->addChannel(AreaMessages::Place::Beside);
    auto messageOverlay = std::make_unique<MessageOverlay>(*messages_);
    // The plain pointer is taken before the move, which leaves the local unique_ptr empty;
    // overlays_ owns the object from then on. The guide's overlay below is handled the same way.
    messageOverlay_ = messageOverlay.get();
    overlays_.add(std::move(messageOverlay));
    connect(messages_, &AreaMessages::changed, this, [this](int, AreaMessages::Place place) {
        // Messages placed beside the picture cover no corner region, so a change to one needs no
        // repaint here.
        if (place == AreaMessages::Place::Corner) {
            repaintMessages();
        }
    });
    auto instructions = std::make_unique<InstructionOverlay>();
    instructions_ = instructions.get();
    overlays_.add(std::move(instructions));
    // Window-wide keys: a text box keeps the letters typed into it, since it
    // takes printable keys before shortcuts see them.
    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    // Zoom keys are turned into a gesture outcome and go through apply(), so they are clamped and
    // end the fitted state just as a wheel zoom does.
    const auto zoomKey = [this](int steps) {
        apply(PictureGestures::zoomKey(steps, view_, extent()));
    };
    shortcut(QKeySequence(Qt::Key_M), [this] { setLoupeShown(!loupeShown_); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), [zoomKey] { zoomKey(1); });
    // On many keyboards plus is Shift + equals, so Ctrl with the unshifted key zooms in too.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [zoomKey] { zoomKey(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [zoomKey] { zoomKey(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { showActualSize(); });
    shortcut(QKeySequence(Qt::Key_F), [this] { showFitted(); });
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QImage& picture) {
    // Kept in the form QPainter draws without converting; a picture that has
    // it already is shared, not copied.
    picture_ = paintablePicture(picture);
    // Must come before showNewPicture(): pictureSize() returns the guide's fixed size while this
    // is set, and the new view would be computed from it.
    instructionShown_ = false;
    showNewPicture();
}

// Expects picture_ and instructionShown_ to be final, since extent() reads both. The view is
// assigned directly and not through showView(), so a new picture posts no zoom message and emits
// no pointerMoved. It is set before clearDrawing(), which passes the new frame to the layers.
void PictureBox::showNewPicture() {
    const ViewExtent now = extent();
    fitted_ = minimumZoom(now) < 1;
    view_ = fitted_ ? fittedView(now) : PictureView{};
    layers_.forgetPicture();
    invalidateView();
    clearDrawing();
}

void PictureBox::setPictureFrom(const PictureBox& other) {
    // Images that share their data have the same cache key, so taking a picture already shown
    // keeps the rendered picture layer, and only the marks are cleared. This has to be compared
    // before picture_ is overwritten.
    const bool samePicture = instructionShown_ == other.instructionShown_ &&
                             picture_.cacheKey() == other.picture_.cacheKey();
    picture_ = other.picture_;
    instructionShown_ = other.instructionShown_;
    // extent() already describes the new picture here: a view scrolled far into a large picture is
    // pulled back if the new one is smaller.
    const PictureView kept = clampedView(view_, extent());
    if (!samePicture || kept != view_) {
        view_ = kept;
        invalidateView();
    }
    clearDrawing();
}

void PictureBox::showInstructionPicture() {
    // Left null on purpose: pictureSize() knows the guide's size without an image, and picture()
    // makes the image at the first call that needs the pixels.
    picture_ = QImage();
    instructionShown_ = true;
    showNewPicture();
}

// Makes the guide's image on first use and keeps it, which is why picture_ is mutable. Code that
// must not trigger this, such as the direct path in paintEvent(), reads picture_ itself and
// handles null.
const QImage& PictureBox::picture() const {
    if (instructionShown_ && picture_.isNull()) {
        picture_ = instructionPicture();
    }
    return picture_;
}

QSize PictureBox::pictureSize() const {
    return instructionShown_ ? kInstructionPictureSize : picture_.size();
}

void PictureBox::clearDrawing() {
    marks_.clear();
    layers_.clearMarks(frame());
    wholeAreaPending_ = true;
    update();
}

void PictureBox::setMarks(const Marks& marks) {
    // A copy, since `marks` may be the list the clearing empties.
    const Marks shown = marks;
    // Also marks the whole area as pending, so the marks appended next skip their single update()
    // calls.
    clearDrawing();
    appendMarks(shown);
}

void PictureBox::appendMarks(const Marks& marks) {
    for (const Mark& mark : marks) {
        addMark(mark);
    }
}

void PictureBox::addMark(const Mark& mark) {
    if (!wholeAreaPending_) {
        update(PictureLayers::markBounds(mark, view_, size(), font()));
    }
    // Stored before it is drawn: if the layer cannot take the single mark, renderLayers() draws
    // from marks_, which must already hold it.
    marks_.push_back(mark);
    // Drawn now rather than at the next paint, so that the work of drawing
    // stays with the command that draws (under its busy pointer).
    if (!layers_.drawMark(marks_.back(), frame(), markStyle())) {
        renderLayers();
    }
}

QPointF PictureBox::pictureAtScreen(QPointF area) const {
    const ViewPoint at = pointAt(view_, {area.x(), area.y()});
    return {at.x, at.y};
}

LayerFrame PictureBox::frame() const {
    return {view_, size(), devicePixelRatioF()};
}

MarkStyle PictureBox::markStyle() const {
    return {font(), palette().color(QPalette::WindowText)};
}

void PictureBox::invalidateView() {
    layers_.invalidate();
    wholeAreaPending_ = true;
    update();
}

// The returned images are dropped: the calls are made to fill the cache for the next paint.
void PictureBox::renderLayers() const {
    const LayerFrame now = frame();
    (void)layers_.picture(picture(), now, palette().color(QPalette::Window));
    (void)layers_.marks(marks_, now, markStyle());
}

// The copy gives the painter pixels of its own, so the marks are not drawn into the cached picture
// layer. Overlays are left out.
QImage PictureBox::composedImage() const {
    const LayerFrame now = frame();
    QImage image =
        layers_.picture(picture(), now, palette().color(QPalette::Window), true).copy();
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), layers_.marks(marks_, now, markStyle()));
    return image;
}

// Describes the current state for painting and for asking the overlays which region they cover, so
// both work from the same data. The layer pointers stay unset here; paintEvent() fills them in.
OverlayScene PictureBox::overlayScene() const {
    OverlayScene scene;
    scene.area = size();
    scene.view = view_;
    scene.picture = pictureSize();
    if (keyboardCrossShown_) {
        scene.cross = keyboardCross_;
    }
    QPointF at;
    if (trackedPosition(at)) {
        scene.tracked = at;
    }
    scene.loupeShown = loupeShown_;
    if (loupeShown_ && scene.tracked && loupeNotes_) {
        // Runs for region queries as well as for paints, so several times per pointer move. The
        // callback must not call updateLoupe(), which builds a scene again and would recurse
        // without end.
        scene.loupeNotes = loupeNotes_(pictureAtScreen(*scene.tracked));
    }
    scene.window = palette().color(QPalette::Window);
    scene.windowText = palette().color(QPalette::WindowText);
    return scene;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // Cleared at the start, so that a whole-area request arriving while the layers are drawn below
    // stays recorded.
    wholeAreaPending_ = false;
    const LayerFrame now = frame();
    OverlayScene scene = overlayScene();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const ViewPoint origin = view_.origin;
    // Without marks, at actual size from a whole pixel, the layer would be a
    // copy of the picture: it is painted straight from the picture, and no
    // layer is made for an empty area or a picture just shown.
    const bool direct = marks_.empty() && view_.zoom == 1 && now.ratio == 1 &&
                        origin.x == std::floor(origin.x) && origin.y == std::floor(origin.y) &&
                        !picture_.hasAlphaChannel();
    if (direct) {
        // The whole-pixel origin makes the casts exact: origin (10, 20) puts the picture's corner
        // at (-10, -20). A null picture gives an empty rectangle, so the loop below fills the
        // entire region with the window colour.
        const QRect shown(QPoint(int(-origin.x), int(-origin.y)), pictureSize());
        for (const QRect& part : event->region() - QRegion(shown)) {
            painter.fillRect(part, scene.window);
        }
        // The guide is painted from its compact form until something has asked picture() for the
        // image; after that the image is drawn like any other picture.
        if (instructionShown_ && picture_.isNull()) {
            paintInstructionPicture(painter, shown.topLeft(), event->region());
        } else if (!picture_.isNull()) {
            painter.drawImage(shown.topLeft(), picture_);
        }
        // The loupe magnifies from the layer, so even the direct path renders it, but only when
        // there is a position to look at.
        if (scene.loupeShown && scene.tracked) {
            scene.pictureLayer = &layers_.picture(picture(), now, scene.window);
        }
    } else {
        scene.pictureLayer = &layers_.picture(picture(), now, scene.window);
        painter.drawImage(QPointF(0, 0), *scene.pictureLayer);
        if (!marks_.empty()) {
            scene.marksLayer = &layers_.marks(marks_, now, markStyle());
            painter.drawImage(QPointF(0, 0), *scene.marksLayer);
        }
    }
    overlays_.paint(painter, scene);
    // Remembered for later partial repaints: updateLoupe() and repaintMessages() must erase what
    // is really on the screen, which they could not work out once the state has changed.
    trackedPainted_ = overlays_.pointerRegion(scene);
    messagesPainted_ = messages_->cornerEmpty() ? QRegion() : messageOverlay_->region(scene);
}

// The keyboard cross wins over the pointer while it shows. On false, `at` is left untouched.
bool PictureBox::trackedPosition(QPointF& at) const {
    if (keyboardCrossShown_) {
        at = keyboardCross_;
        return true;
    }
    if (pointerInside_) {
        at = pointer_;
        return true;
    }
    return false;
}

QRegion PictureBox::trackedRegion() const {
    return overlays_.pointerRegion(overlayScene());
}

// `before` must be taken before the state changes; old and new regions are joined, so the old
// place is erased and the new one drawn. Nothing is asked for while a whole-area repaint is
// pending.
void PictureBox::repaintTracked(const QRegion& before) {
    QRegion changed = before + trackedRegion();
    // The corner messages move only when the pointer crosses into their half.
    if (!messages_->cornerEmpty()) {
        const QRegion now = messagesRegion();
        if (now != messagesPainted_) {
            changed += now + messagesPainted_;
        }
    }
    if (!changed.isEmpty() && !wholeAreaPending_) {
        update(changed);
    }
}

void PictureBox::setLoupeShown(bool shown) {
    const QRegion before = trackedRegion();
    loupeShown_ = shown;
    repaintTracked(before);
}

void PictureBox::setLoupeNotes(std::function<QStringList(QPointF)> notes) {
    loupeNotes_ = std::move(notes);
    updateLoupe();
}

void PictureBox::updateLoupe() {
    if (loupeShown_) {
        // The notes may already read otherwise, so the old region can no longer be computed; the
        // one recorded at the last paint is used instead.
        repaintTracked(trackedPainted_);
    }
}

int PictureBox::addPressTool(PressTool tool) {
    // Counts up before use, so the first handle is 1 and a removed tool's handle is not given out
    // again. The order in the vector is the order in which tools see a press.
    pressTools_.emplace_back(++nextPressTool_, std::move(tool));
    return nextPressTool_;
}

void PictureBox::removePressTool(int handle) {
    std::erase_if(pressTools_, [handle](const auto& tool) { return tool.first == handle; });
}

void PictureBox::addOverlay(std::unique_ptr<PictureOverlay> overlay, PictureOverlays::Place place) {
    overlays_.add(std::move(overlay), place);
    update();
}

ViewExtent PictureBox::extent() const {
    const QSize picture = pictureSize();
    return {double(picture.width()), double(picture.height()), double(width()), double(height())};
}

void PictureBox::setView(const PictureView& view) {
    const PictureView clamped = clampedView(view, extent());
    // A view that changes nothing after clamping, such as a scroll against the edge, leaves
    // fitted_ as it is, so a fitted picture still follows resizes.
    if (clamped == view_) {
        return;
    }
    fitted_ = false;
    showView(clamped);
}

void PictureBox::showFitted() {
    // Set before showView(), which returns early if the fitted view is already the one shown.
    fitted_ = true;
    showView(fittedView(extent()));
}

void PictureBox::showView(const PictureView& view) {
    if (view == view_) {
        return;
    }
    // Compared before view_ is overwritten; scrolling alone posts no zoom message.
    const bool zoomed = view.zoom != view_.zoom;
    view_ = view;
    if (zoomed) {
        messages_->post(zoomChannel_, zoomText(view_.zoom), AreaMessages::Priority::Passing, 2000);
    }
    invalidateView();
    // The picture moved under a resting pointer: its readout follows.
    QPointF at;
    if (trackedPosition(at)) {
        // No mouse event is at hand here, so the buttons and modifiers are asked from the
        // application.
        emit pointerMoved(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                          pictureAtScreen(at));
    }
}

void PictureBox::zoomAround(int steps, QPointF fixed) {
    setView(zoomedAround(view_, zoomLevel(view_.zoom, steps), {fixed.x(), fixed.y()}, extent()));
}

void PictureBox::showActualSize() {
    setView(PictureView{});
}

void PictureBox::repaintMessages() {
    if (!wholeAreaPending_) {
        update(messagesPainted_ + messagesRegion());
    }
}

QRegion PictureBox::messagesRegion() const {
    return messageOverlay_->region(overlayScene());
}

void PictureBox::showInstructions() {
    // Shown first, then the region is taken; hideInstructions() does it the other way round, as
    // the region has to be that of the visible guide.
    instructions_->setShown(true);
    update(instructions_->region(overlayScene()));
    messages_->post(instructionsChannel_,
                    QCoreApplication::translate(
                        "vardelk",
                        "The instructions are shown over the picture: how to load a graph, set "
                        "the axes, sample the curves and save. A key or a click closes them."),
                    AreaMessages::Priority::Note);
}

void PictureBox::hideInstructions() {
    if (!instructions_->shown()) {
        return;
    }
    update(instructions_->region(overlayScene()));
    instructions_->setShown(false);
    messages_->withdraw(instructionsChannel_);
}

bool PictureBox::instructionsShown() const {
    return instructions_->shown();
}

void PictureBox::setPointerShape(Qt::CursorShape shape) {
    // Stored even while Space shows a hand, so the shape comes back when Space is released.
    pointerShape_ = shape;
    applyPointer();
}

void PictureBox::applyPointer() {
    if (gestures_.spaceHeld()) {
        setCursor(gestures_.panning() ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    } else {
        setCursor(pointerShape_);
    }
}

bool PictureBox::event(QEvent* event) {
    const QEvent::Type type = event->type();
    QRegion before;
    if (type == QEvent::MouseMove) {
        // Taken before pointer_ moves, and while the keyboard cross may still show, so the repaint
        // further down erases the loupe or cross from its old place.
        before = trackedRegion();
        pointer_ = static_cast<QMouseEvent*>(event)->position();
        pointerSeen_ = true;
        pointerInside_ = true;
    }
    // Events taken here do not reach QWidget::event(). Those left over that are not mouse presses,
    // moves or releases do, and from there the paint, resize and leave handlers.
    const GestureOutcome outcome = gestures_.offer(*event, view_, extent());
    if (outcome.kind != GestureOutcome::Kind::NotMine) {
        event->accept();
        apply(outcome);
        return true;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a double click only as its own event.
        case QEvent::MouseButtonDblClick: {
            const auto* press = static_cast<QMouseEvent*>(event);
            reportPress(press->button(), press->modifiers(), press->position());
            return true;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Moving the mouse takes over from the keyboard cross: from here on the tracked
            // position is the pointer's.
            keyboardCrossShown_ = false;
            emit pointerMoved(move->buttons(), move->modifiers(),
                              pictureAtScreen(move->position()));
            repaintTracked(before);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            emit buttonUp(release->button(), release->modifiers(),
                          pictureAtScreen(release->position()));
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

void PictureBox::apply(const GestureOutcome& outcome) {
    switch (outcome.kind) {
        case GestureOutcome::Kind::NotMine:
            break;
        case GestureOutcome::Kind::Taken:
            applyPointer();
            break;
        case GestureOutcome::Kind::View:
            setView(outcome.view);
            break;
        case GestureOutcome::Kind::MoveCross:
            moveKeyboardCross(outcome.by, outcome.modifiers);
            break;
        case GestureOutcome::Kind::PressCross:
            if (!keyboardCrossShown_) {
                // A move by nothing places the cross and reports its position, so Enter without a
                // visible cross still presses at a defined point.
                moveKeyboardCross({0, 0}, outcome.modifiers);
            }
            reportPress(Qt::LeftButton, outcome.modifiers, keyboardCross_);
            break;
    }
}

void PictureBox::reportPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             QPointF area) {
    PicturePress press{button, modifiers, area, pictureAtScreen(area)};
    // A tool may add or remove tools while it looks at the press.
    const auto tools = pressTools_;
    for (const auto& tool : tools) {
        // All tools share one press: a position changed by one that lets it pass is what the next
        // tool and buttonDown get. The first to return true ends the round.
        if (tool.second(press)) {
            return;
        }
    }
    emit buttonDown(press.button, press.modifiers, press.position);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Set directly, so resizing a fitted picture changes its zoom without posting a zoom message
    // or emitting pointerMoved.
    view_ = fitted_ ? fittedView(extent()) : clampedView(view_, extent());
    invalidateView();
}

void PictureBox::leaveEvent(QEvent* event) {
    const QRegion before = trackedRegion();
    pointerInside_ = false;
    repaintTracked(before);
    QWidget::leaveEvent(event);
}

void PictureBox::moveKeyboardCross(QPointF by, Qt::KeyboardModifiers modifiers) {
    const QRegion before = trackedRegion();
    if (!keyboardCrossShown_) {
        // Starts at the last pointer position, even if the pointer has left the area since, or at
        // the middle if it was never over it.
        keyboardCross_ = pointerSeen_ ? pointer_ : QPointF(width() / 2, height() / 2);
        keyboardCrossShown_ = true;
    }
    keyboardCross_ += by;
    // Keeps the cross on a pixel of the area: at width 400, a cross at 395 moved by 10 would be at
    // 405 and stops at 399.
    keyboardCross_ = QPointF(std::clamp(keyboardCross_.x(), 0.0, width() - 1.0),
                             std::clamp(keyboardCross_.y(), 0.0, height() - 1.0));
    emit pointerMoved(Qt::NoButton, modifiers, pictureAtScreen(keyboardCross_));
    repaintTracked(before);
}

bool PictureBox::endInstructionsAt(const QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // Qt sends ShortcutOverride ahead of a key press, and a key that triggers a shortcut brings no
    // KeyPress, so both types are watched.
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    const auto* target = qobject_cast<const QWidget*>(watched);
    // The application filter also sees events sent to objects that are not widgets, such as the
    // native window, for which the cast gives null; those and other windows' events leave the
    // guide open.
    if ((!press && !key) || !instructions_->shown() || target == nullptr ||
        target->window() != window()) {
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        const auto* shortcut = static_cast<QKeyEvent*>(event);
        // H as a shortcut ends the guide itself; Escape ends it and does nothing more.
        if (shortcut->key() == Qt::Key_H && shortcut->modifiers() == Qt::NoModifier) {
            return false;
        }
        hideInstructions();
        if (shortcut->key() == Qt::Key_Escape) {
            // An accepted override keeps Qt from running a shortcut bound to Escape.
            event->accept();
            return true;
        }
        return false;
    }
    hideInstructions();
    // Only a press on the area itself is used up. A press on a button elsewhere in the window
    // closes the guide and still works the button, and keys go on to their target.
    return press && watched == this;
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    if (endInstructionsAt(watched, event)) {
        return true;
    }
    const QEvent::Type type = event->type();
    // Without this the area would stay in its Space state, with the hand pointer, after switching
    // windows while Space is down.
    if (type == QEvent::WindowDeactivate && watched == window()) {
        // The release of Space goes to another window now.
        setSpaceHeld(false);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    const auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != window() || !isVisible()) {
        return false;
    }
    if (type == QEvent::KeyPress) {
        // Space is the area's while it has the focus, and while the pointer
        // rests over it and the focus is not in a box that takes text: a
        // button or a check box with the focus would otherwise take the press.
        const bool ours =
            target == this || (pointerInside_ && !target->testAttribute(Qt::WA_InputMethodEnabled));
        if (!ours) {
            return false;
        }
        // Repeats change nothing but are still used up below, so a focused button does not react
        // to them.
        if (!key->isAutoRepeat()) {
            setSpaceHeld(true);
        }
        return true;
    }
    // A release is used up only if the press was taken here; otherwise the widget that got the
    // press needs its release too.
    if (!gestures_.spaceHeld()) {
        return false;
    }
    // Some platforms send a release with each auto-repeat while the key is held; acting on it
    // would end the drag early.
    if (!key->isAutoRepeat()) {
        setSpaceHeld(false);
    }
    return true;
}

void PictureBox::setSpaceHeld(bool held) {
    if (gestures_.setSpaceHeld(held)) {
        applyPointer();
    }
}
