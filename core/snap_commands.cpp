// SPDX-License-Identifier: MIT
#include "snap_commands.h"

#include <QCoreApplication>
#include <QPainter>

#include <memory>

#include "area_messages.h"
#include "main_window.h"
#include "mode_table.h"
#include "picture_box.h"
#include "pixel_view.h"
#include "snap_overlay.h"

namespace {

// How long the note of a press that was not snapped stays.
constexpr int kNoteMilliseconds = 1500;

QString noteDescription() {
    return QCoreApplication::translate("vardelk",
                                       "Not snapped: the point was taken where it was pressed.");
}

// The view borrows the image's memory, so the image must outlive it and stay unchanged while it is
// read. The row length is given in pixels, hence the division by 4, which holds only for 32-bit
// formats; `snapAt` passes nothing else.
PixelView pixelsOf(const QImage& picture) {
    return {picture.width(), picture.height(), picture.bytesPerLine() / 4,
            reinterpret_cast<const std::uint32_t*>(picture.constBits())};
}

}  // namespace

PressSnapping::PressSnapping(PictureBox& area, const Document& document)
    : area_(area), document_(document) {
    auto overlay = std::make_unique<SnapOverlay>(
        QCoreApplication::translate("vardelk", "snap"),
        QCoreApplication::translate("vardelk", "not snapped"), area.font());
    overlay_ = overlay.get();
    // Ownership moves to the area here, which is why the plain pointer was taken first for the
    // later calls.
    area.addOverlay(std::move(overlay), PictureOverlays::Place::OnTop);
    noteChannel_ = area.messages().addChannel(AreaMessages::Place::Beside);
    // When the message goes, for instance because its time is up, the note drawn on the picture
    // goes with it.
    connect(&area.messages(), &AreaMessages::changed, this, [this](int channel, AreaMessages::Place) {
        if (channel == noteChannel_ && !area_.messages().shows(channel)) {
            hideNote();
        }
    });
    connect(&area, &PictureBox::pointerMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
                pointerMoved(position);
            });
}

PressSnapping::~PressSnapping() {
    // The press tool's callback holds `this`, so it must leave the area before this object is
    // gone.
    setOn(false);
}

void PressSnapping::setOn(bool on) {
    // Switching on twice would add a second tool and lose the handle of the first, which could
    // then not be removed.
    if (on == this->on()) {
        return;
    }
    if (on) {
        tool_ = area_.addPressTool([this](PicturePress& press) { return movePress(press); });
    } else {
        area_.removePressTool(tool_);
        tool_ = 0;
        hideNote();
        overlay_->setLanding(std::nullopt);
    }
    overlay_->setOn(on);
    area_.update();
}

SnappedPress PressSnapping::snapAt(QPointF position, SnapFor what) {
    const QImage& picture = document_.picture;
    const ViewPoint at{position.x(), position.y()};
    if (picture.isNull()) {
        return {SnappedPress::Feature::None, at};
    }
    const QImage* pixels = &picture;
    if (picture.format() != QImage::Format_RGB32) {
        // Transparent parts count as the white they are read on.
        if (convertedFrom_ != picture.cacheKey() || converted_.isNull()) {
            // Kept until the picture's cache key changes, because pointer moves call this often
            // and a conversion each time would cost a full redraw.
            converted_ = QImage(picture.size(), QImage::Format_RGB32);
            converted_.fill(Qt::white);
            QPainter painter(&converted_);
            painter.drawImage(0, 0, picture);
            convertedFrom_ = picture.cacheKey();
        }
        pixels = &converted_;
    }
    return snapPress(pixelsOf(*pixels), at, snapReach(area_.view().zoom), what);
}

std::optional<SnapFor> PressSnapping::modeSnapsFor() const {
    const PressTakes takes = pressMeaning(document_.state.interactionMode).takes;
    if (takes == PressTakes::Nothing) {
        return std::nullopt;
    }
    // A perspective point is a known place of the plot, as a reference point is.
    return takes == PressTakes::Sample ? SnapFor::Sample : SnapFor::ReferencePoint;
}

bool PressSnapping::movePress(PicturePress& press) {
    if (const std::optional<SnapFor> what = modeSnapsFor()) {
        press.position = landing(press.position, *what, press.area);
    }
    // The press goes on to its usual handling, now with the moved position.
    return false;
}

QPointF PressSnapping::landing(QPointF position, SnapFor what, QPointF area) {
    if (!on()) {
        return position;
    }
    const SnappedPress snap = snapAt(position, what);
    if (!snap.snapped()) {
        showNote(area);
        return position;
    }
    hideNote();
    return {snap.at.x, snap.at.y};
}

// The connection stays while snapping is off, so `on()` is tested here. It calls `snapAt` and not
// `landing`, so that merely moving the pointer brings up no note; an empty result clears the mark.
void PressSnapping::pointerMoved(QPointF position) {
    std::optional<QPointF> landing;
    if (on() && area_.loupeShown()) {
        if (const std::optional<SnapFor> what = modeSnapsFor()) {
            if (const SnappedPress snap = snapAt(position, *what); snap.snapped()) {
                landing = QPointF(snap.at.x, snap.at.y);
            }
        }
    }
    overlay_->setLanding(landing);
}

void PressSnapping::showNote(QPointF at) {
    // The old note's rectangle must be repainted before `noteShown_` is overwritten, or its traces
    // could stay on the picture.
    hideNote();
    overlay_->setNote(at);
    noteShown_ = overlay_->noteRect(at, area_.size());
    area_.update(*noteShown_);
    area_.messages().post(noteChannel_, noteDescription(), AreaMessages::Priority::Note,
                          kNoteMilliseconds);
}

void PressSnapping::hideNote() {
    if (!noteShown_) {
        return;
    }
    overlay_->setNote(std::nullopt);
    area_.update(*noteShown_);
    // Emptied before the message is withdrawn: if the withdrawal signals a change and leads back
    // here, the nested call returns at the first test.
    noteShown_.reset();
    area_.messages().withdraw(noteChannel_);
}

void MainWindow::switchSnapping() {
    if (!snapping_) {
        snapping_ = std::make_unique<PressSnapping>(*design_.picture1, document_);
    }
    // A new object starts switched off, so the first call creates it and turns it on.
    snapping_->setOn(!snapping_->on());
}
